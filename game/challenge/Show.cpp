/*
 * Builds a line-up from a seed, then turns it into stars, places and a ribbon. stageShow adds the
 * player after the rivals and passes the show to judgeShow, which gathers every judge's stars
 * before it can place anyone. Index k means the same look in looks, measures, stars and reasons.
 */
#include "challenge/Show.h"

#include <algorithm>
#include <numeric>

#include "challenge/Stylist.h"

namespace challenge {

Show stageShow(const Brief& brief, const model::Look& player, uint64_t seed) {
    Show show;
    show.brief = brief.id;
    Dice dice(seed);
    const MayWear anything = [](int, int) { return true; };
    // The rivals share one Dice, so an extra draw for one changes all who follow.
    for (const Rival& r : kRivals) show.looks.push_back({std::string(r.name), dressFor(brief, r.stylist, anything, dice)});
    show.looks.push_back({std::string(kPlayer), player});
    judgeShow(brief, show);
    return show;
}

void judgeShow(const Brief& brief, Show& show) {
    std::vector<model::Look> looks;
    for (const ShowLook& s : show.looks) looks.push_back(s.look);
    std::vector<Measures> measures;
    for (size_t k = 0; k < looks.size(); ++k) measures.push_back(measure(looks[k], brief, looks, k));
    // Cleared so that judging the same show again doesn't append a second set of cards.
    show.judges.clear();
    for (const Judge& j : kJudges) {
        JudgeCard card{j.name, j.taste, {}, {}};
        for (size_t k = 0; k < looks.size(); ++k) {
            Verdict v = judge(j.taste, measures[k], looks[k], brief);
            card.stars.push_back(v.stars);
            card.reasons.push_back(std::move(v.reason));
        }
        show.judges.push_back(std::move(card));
    }
    for (size_t k = 0; k < looks.size(); ++k) {
        std::vector<int> stars;
        for (const JudgeCard& card : show.judges) stars.push_back(card.stars[k]);
        show.looks[k].unmet = int(unmet(looks[k], brief).size());
        show.looks[k].stars = overallStars(stars, show.looks[k].unmet);
    }
    // Places by stars; on a tie the look that walked later (the player last) places higher, so that
    // a tie never costs the player a ribbon.
    std::vector<size_t> order(looks.size());
    std::iota(order.begin(), order.end(), 0);
    // Stars 3, 4, 4, 2, 4 sort to indices 4, 2, 1, 0, 3, giving places 4, 3, 2, 5, 1.
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        if (show.looks[a].stars != show.looks[b].stars) return show.looks[a].stars > show.looks[b].stars;
        return a > b;
    });
    for (size_t p = 0; p < order.size(); ++p) show.looks[order[p]].place = int(p) + 1;
    // player() reads looks.back(), which is undefined on an empty vector.
    show.ribbon = show.looks.empty() ? Ribbon::None : ribbonFor(show.player().place);
}

} // namespace challenge
