// The rules of a style challenge, without a scene: the items' styles, the briefs and their dress
// codes, the judges and their reasons, the rivals, and a show as a whole.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "challenge/Brief.h"
#include "challenge/Judges.h"
#include "challenge/Show.h"
#include "challenge/Stylist.h"
#include "model/ItemStyles.h"
#include "model/Palette.h"

namespace {

using challenge::Requirement;

// The filter given to `meetCode` and `dressFor` to say which items they may use. It takes a
// category to fit their signature, but whether an item is free depends on its number alone.
bool freeItem(int, int item) { return catalogue::isFreeItem(item); }

int styleCount(catalogue::StyleSet s) {
    int n = 0;
    for (int i = 0; i < catalogue::kStyleCount; ++i) n += (s & catalogue::styleBit(i)) ? 1 : 0;
    return n;
}

// Pieces go on in the order given, and the order matters: an outfit put on later can take off an
// earlier one.
model::Look lookOf(std::initializer_list<std::pair<int, int>> pieces) {
    model::Look look;
    for (const auto& [c, i] : pieces) look.wear(c, i);
    return look;
}

TEST(ChallengeData, EveryItemHasOneToThreeStylesAndEveryStyleSpansCategories) {
    // For each style, the categories with at least one item carrying it. A set, so ten dresses of
    // one style still count as one category.
    std::set<int> categoriesOf[catalogue::kStyleCount];
    for (int c = 1; c <= catalogue::kCategories; ++c) {
        if (!catalogue::isItemCategory(c)) continue;
        for (int i = 1; i <= catalogue::kItemCount[c]; ++i) {
            const int n = styleCount(catalogue::stylesOf(c, i));
            EXPECT_TRUE(n >= 1 && n <= 3) << "category " << c << " item " << i << " has " << n << " styles";
            for (int s = 0; s < catalogue::kStyleCount; ++s)
                if (catalogue::stylesOf(c, i) & catalogue::styleBit(s)) categoriesOf[s].insert(c);
        }
        // Nothing past the last item, and nothing for the bare item.
        EXPECT_EQ(catalogue::stylesOf(c, 0), 0);
        // Together with item 0, this pins both ends: a number outside the table gives an empty
        // style set rather than a neighbour's styles.
        EXPECT_EQ(catalogue::stylesOf(c, catalogue::kItemCount[c] + 1), 0);
    }
    for (int s = 0; s < catalogue::kStyleCount; ++s)
        EXPECT_GE(categoriesOf[s].size(), 5u) << catalogue::kStyleNames[s] << " is carried by too few categories";
    EXPECT_EQ(catalogue::styleNamed("boho"), catalogue::Boho);
    // Names are matched by case, and an unknown one gives 0. The brief check below uses that 0 to
    // catch a misspelt style in a dress code.
    EXPECT_EQ(catalogue::styleNamed("Boho"), 0);
}

TEST(ChallengeData, BriefsAreWellFormedAndEachIsMetFromTheFreeItemsAlone) {
    const auto& all = challenge::briefs();
    ASSERT_GE(all.size(), 30u);
    std::set<int> ids;
    std::set<std::string_view> titles;
    for (const challenge::Brief& b : all) {
        SCOPED_TRACE(std::string(b.title));
        // `insert` gives false in `second` when the id is already there, which is how a duplicate
        // shows.
        EXPECT_TRUE(ids.insert(b.id).second) << "id " << b.id << " twice";
        EXPECT_TRUE(titles.insert(b.title).second);
        EXPECT_FALSE(b.text.empty());
        EXPECT_NE(b.theme, 0);
        EXPECT_LE(b.code.size(), size_t(challenge::kMaxRequirements));
        EXPECT_GT(b.seconds, 0);
        for (const Requirement& r : b.code) {
            if (r.kind == Requirement::Kind::Category) { EXPECT_TRUE(catalogue::isItemCategory(r.category)) << r.category; }
            if (r.kind == Requirement::Kind::Style) { EXPECT_NE(catalogue::styleNamed(r.name), 0) << r.name; }
        }
        // Starts from a bare look and may add only free items, so a new player can meet every
        // brief. The result is empty when no such look exists, hence the ASSERT before it is
        // dereferenced.
        const auto look = challenge::meetCode(b, model::Look{}, freeItem);
        ASSERT_TRUE(look.has_value()) << "no look of free items meets the code";
        EXPECT_TRUE(challenge::unmet(*look, b).empty());
        // Goes over every category, the bare ones included, so `isFreeItem` has to accept item 0
        // too.
        for (int c = 1; c <= catalogue::kCategories; ++c) EXPECT_TRUE(catalogue::isFreeItem(look->item(c)));
    }
    EXPECT_EQ(challenge::findBrief(0), nullptr);
    EXPECT_EQ(challenge::findBrief(int(all.size()) + 1), nullptr);
    EXPECT_EQ(challenge::findBrief(1)->id, 1);
}

// The look is taken by value, so the caller's own look keeps its colours.
model::Look recoloured(model::Look look, int category, int swatch) {
    look.setColour(category, swatch);
    return look;
}

// The first dress whose own family is (or is not) `family`.
std::pair<int, int> dressWhere(bool in, std::string_view family) {
    for (int i = 1; i <= catalogue::kItemCount[1]; ++i)
        if ((challenge::familyOf(1, i) == family) == in) return {1, i};
    // Item 0 means no dress fits. Callers check for it, since wearing 0 would leave the dress slot
    // bare and test something else.
    return {1, 0};
}

int swatchNamed(std::string_view name) {
    for (const auto& sw : palette::kSwatches)
        if (sw.name == name) return sw.id;
    return 0;
}

TEST(ChallengeDressCode, MetAndUnmetByEveryKindOfRequirement) {
    // Shoes item 3 are sneakers: sporty and street.
    ASSERT_TRUE(catalogue::stylesOf(6, 3) & catalogue::Sporty);
    // The dresses are looked up by family instead of by fixed numbers, so the cases below still
    // hold if the catalogue's items are reordered.
    const auto ownBlue = dressWhere(true, "blues"), notBlue = dressWhere(false, "blues");
    ASSERT_NE(ownBlue.second, 0);
    ASSERT_NE(notBlue.second, 0);
    const int kRed = swatchNamed("cherry"), kCobalt = swatchNamed("cobalt");
    ASSERT_NE(kRed, 0);
    ASSERT_NE(kCobalt, 0);
    int blueEyes = 0;
    // Stops at the first blue pair of eyes. They are needed to show that a blue in category 11
    // does not count towards a colour family.
    for (int i = 1; i <= catalogue::kItemCount[11] && !blueEyes; ++i)
        if (challenge::familyOf(11, i) == "blues") blueEyes = i;
    ASSERT_NE(blueEyes, 0);
    struct Case {
        const char* name;
        model::Look look;
        Requirement r;
        bool met;
    };
    // In the exclusive case the gown goes on first and the dress then takes it off, leaving
    // category 3 bare. In the family cases the worn colour decides: a blue dress in cherry is no
    // longer blue, and another dress in cobalt becomes so.
    const Case cases[] = {
        {"a category worn", lookOf({{6, 3}}), Requirement::ofCategory(6), true},
        {"a category bare", lookOf({{1, 2}}), Requirement::ofCategory(6), false},
        {"a category taken off by an exclusive outfit", lookOf({{3, 2}, {1, 4}}), Requirement::ofCategory(3), false},
        {"a style worn", lookOf({{6, 3}}), Requirement::ofStyle("sporty"), true},
        {"a style not worn", lookOf({{6, 1}}), Requirement::ofStyle("sporty"), false},
        {"an unknown style is never met", lookOf({{6, 3}}), Requirement::ofStyle("spacesuit"), false},
        {"nothing worn meets no family", model::Look{}, Requirement::ofFamily("neutrals"), false},
        {"an item in its own family", lookOf({{1, ownBlue.second}}), Requirement::ofFamily("blues"), true},
        {"the same item coloured out of it", recoloured(lookOf({{1, ownBlue.second}}), 1, kRed), Requirement::ofFamily("blues"), false},
        {"an item coloured into a family", recoloured(lookOf({{1, notBlue.second}}), 1, kCobalt), Requirement::ofFamily("blues"), true},
        {"eye colour is no worn colour", lookOf({{11, blueEyes}}), Requirement::ofFamily("blues"), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(challenge::meets(c.look, c.r), c.met);
    }
    const challenge::Brief& office = *challenge::findBrief(1);
    // Sneakers alone meet everything brief 1 asks for except the office piece, so exactly one
    // requirement comes back.
    const auto missed = challenge::unmet(lookOf({{6, 3}}), office);
    ASSERT_EQ(missed.size(), 1u);
    // These words are set into longer sentences, such as "The dress code still asks for ...", so
    // `describe` supplies the article itself, or none for a plural like shoes.
    EXPECT_EQ(challenge::describe(missed[0]), "an office piece");
    EXPECT_EQ(challenge::describe(Requirement::ofCategory(6)), "shoes");
    EXPECT_EQ(challenge::describe(Requirement::ofCategory(3)), "a gown");
    EXPECT_EQ(challenge::describe(Requirement::ofFamily("blues")), "something in blues");
}

TEST(ChallengeJudges, EachUnmetRequirementCostsAStar) {
    struct Case {
        std::vector<int> stars;
        int unmet;
        double expected;
    };
    // Marks 5, 4, 4, 3, 5 add up to 21, a mean of 4.2; one unmet requirement leaves 3.2 and three
    // leave 1.2. The last case has a mean of 1.2 less 2, which stops at 0 instead of going
    // negative.
    const Case cases[] = {
        {{5, 5, 5, 5, 5}, 0, 5.0}, {{5, 4, 4, 3, 5}, 0, 4.2}, {{5, 4, 4, 3, 5}, 1, 3.2},
        {{5, 4, 4, 3, 5}, 3, 1.2}, {{1, 1, 1, 1, 2}, 2, 0.0},
    };
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(challenge::overallStars(c.stars, c.unmet), c.expected);
}

TEST(ChallengeJudges, ALookBuiltToTheBriefOutscoresABareOneOnEveryBrief) {
    for (const challenge::Brief& b : challenge::briefs()) {
        SCOPED_TRACE(std::string(b.title));
        // Seeded from the brief's id, so each brief gets the same look on every run and a failure
        // can be repeated.
        challenge::Dice dice(uint64_t(b.id));
        const model::Look built = challenge::dressFor(b, {1.0, 0}, freeItem, dice);
        EXPECT_TRUE(challenge::unmet(built, b).empty());
        // A show put together by hand with two looks, the bare one at 0 and the built one at 1.
        // `judgeShow` fills in the stars and the judges' cards.
        challenge::Show show{b.id, {{"a", model::Look{}}, {"player", built}}, {}, {}};
        challenge::judgeShow(b, show);
        EXPECT_GT(show.looks[1].stars, show.looks[0].stars);
        EXPECT_GE(show.looks[1].stars, 3.5);
        // Each judge gives a bare look 1, so its mean is 1.0, and it misses every requirement. A
        // brief with no code leaves 1.0; one requirement or more brings it to 0.
        EXPECT_EQ(show.looks[0].stars, std::max(0.0, 1.0 - double(b.code.size())));
        for (const challenge::JudgeCard& card : show.judges) {
            EXPECT_EQ(card.stars[0], 1) << card.name;
            EXPECT_EQ(card.reasons[0], "Nothing on to judge");
        }
    }
}

// Every reason of every judge is true of its look, checked against the look itself over many shows.
TEST(ChallengeJudges, EveryReasonMatchesItsLook) {
    int checked = 0;
    // Holds whole texts, so "Missed the dress code: " followed by different pieces counts as
    // different reasons.
    std::set<std::string> seen;
    for (uint64_t seed = 1; seed <= 40; ++seed) {
        const challenge::Brief& b = challenge::briefs()[seed % challenge::briefs().size()];
        challenge::Dice dice(seed * 7919);
        // A player somewhere between careless and careful.
        const model::Look player = challenge::dressFor(b, {dice.unit(), 0}, freeItem, dice);
        const challenge::Show show = challenge::stageShow(b, player, seed);
        ASSERT_EQ(show.looks.size(), 5u);
        ASSERT_EQ(show.judges.size(), 5u);
        for (const challenge::JudgeCard& card : show.judges) {
            ASSERT_EQ(card.stars.size(), 5u);
            for (size_t k = 0; k < 5; ++k) {
                const model::Look& look = show.looks[k].look;
                const std::string& why = card.reasons[k];
                SCOPED_TRACE(std::string(card.name) + ": " + why);
                seen.insert(why);
                ++checked;
                EXPECT_GE(card.stars[k], 1);
                EXPECT_LE(card.stars[k], 5);
                // These checks run one way only: a reason must be true of its look, but a look
                // without shoes need not be given this reason, as a judge states just one per
                // look.
                if (why == "Needs shoes") { EXPECT_EQ(look.item(6), 0); }
                if (why == "Needs a hairstyle") { EXPECT_EQ(look.item(4), 0); }
                if (why == "Needs an outfit") { EXPECT_EQ(look.exclusiveOutfit(), 0); }
                if (why == "Head to toe, nothing missing") {
                    EXPECT_TRUE(look.exclusiveOutfit() && look.item(6) && look.item(4));
                }
                // `rfind` from position 0 tests for a prefix. The prefix is 23 characters long, so
                // `substr(23)` is the piece named, which has to be the first unmet requirement.
                // Rewording the text means changing that number.
                if (why.rfind("Missed the dress code: ", 0) == 0) {
                    const auto missed = challenge::unmet(look, b);
                    ASSERT_FALSE(missed.empty());
                    EXPECT_EQ(why.substr(23), challenge::describe(missed.front()));
                } else if (card.taste == challenge::Taste::Theme) {
                    // Reached when the theme judge gave some other reason. That judge puts a
                    // missed code before anything else, so the code must be met here.
                    EXPECT_TRUE(challenge::unmet(look, b).empty());
                }
                if (why.rfind("Another look wore the same ", 0) == 0) {
                    // Works back from the piece's name, after the 27-character prefix, to its
                    // category; 0 means the name belongs to none.
                    int c = 0;
                    for (int d = 1; d <= catalogue::kCategories; ++d)
                        if (why.substr(27) == challenge::pieceName(d)) c = d;
                    ASSERT_NE(c, 0);
                    bool shared = false;
                    // The look itself is left out, and so is a bare category: two looks both
                    // without a bag would otherwise compare 0 with 0 and pass as sharing one.
                    for (size_t o = 0; o < 5; ++o) shared |= o != k && look.item(c) && show.looks[o].look.item(c) == look.item(c);
                    EXPECT_TRUE(shared);
                }
                if (why == "Nobody else wore any of it")
                    for (size_t o = 0; o < 5; ++o)
                        for (int c = 1; c <= catalogue::kCategories; ++c)
                            if (o != k && look.item(c)) { EXPECT_NE(show.looks[o].look.item(c), look.item(c)); }
                if (why == "The colours work together") {
                    std::set<std::string_view> families;
                    // Hair (4) and eyes (11) are not in the list, and neutrals and metallics go
                    // with anything. A blue dress with neutral shoes and a metallic necklace is
                    // one family; adding a second real colour would make two and fail.
                    for (int c : {1, 2, 3, 5, 6, 7, 8, 9})
                        if (look.item(c) && challenge::familyOf(look, c) != "neutrals" && challenge::familyOf(look, c) != "metallics")
                            families.insert(challenge::familyOf(look, c));
                    EXPECT_LE(families.size(), 1u);
                }
            }
        }
    }
    // 40 shows of 5 judges on 5 looks, 1000 reasons in all. It makes sure the loops above really
    // ran over all of them.
    EXPECT_EQ(checked, 40 * 25);
    // The shows between them use a fair part of what the judges can say.
    EXPECT_GE(seen.size(), 15u);
}

TEST(ChallengeShow, TheSameSeedAndLookGiveTheSameShow) {
    const challenge::Brief& b = *challenge::findBrief(8);
    const model::Look player = lookOf({{1, 4}, {6, 2}, {18, 1}});
    const challenge::Show one = challenge::stageShow(b, player, 42), two = challenge::stageShow(b, player, 42);
    const challenge::Show other = challenge::stageShow(b, player, 43);
    bool differs = false;
    for (size_t k = 0; k < 5; ++k) {
        EXPECT_EQ(one.looks[k].who, two.looks[k].who);
        EXPECT_EQ(one.looks[k].look, two.looks[k].look);
        EXPECT_EQ(one.looks[k].stars, two.looks[k].stars);
        EXPECT_EQ(one.looks[k].place, two.looks[k].place);
        // One look that differs is enough. The player's look is the same in both calls, so the
        // difference has to come from the rivals.
        differs |= !(one.looks[k].look == other.looks[k].look);
    }
    for (size_t j = 0; j < 5; ++j) EXPECT_EQ(one.judges[j].reasons, two.judges[j].reasons);
    EXPECT_EQ(one.ribbon, two.ribbon);
    EXPECT_TRUE(differs) << "another seed dresses the rivals otherwise";
    // The player walks last; places are 1..5 once each and follow the stars.
    EXPECT_EQ(one.player().who, "player");
    std::set<int> places;
    for (const auto& l : one.looks) places.insert(l.place);
    EXPECT_EQ(places, (std::set<int>{1, 2, 3, 4, 5}));
    // Equal stars are allowed between neighbouring places, hence GE; a better place must just
    // never have fewer stars.
    for (const auto& a : one.looks)
        for (const auto& c : one.looks)
            if (a.place < c.place) { EXPECT_GE(a.stars, c.stars); }
    EXPECT_EQ(one.ribbon, challenge::ribbonFor(one.player().place));
}

// Over many shows a careful player (on theme, head to toe, the code met, two colours) usually stands on
// the podium, and a careless one (a few pieces picked at random) seldom does.
TEST(ChallengeShow, ACarefulPlayerUsuallyPlacesAndACarelessOneDoesNot) {
    int careful = 0, careless = 0, shows = 0;
    for (uint64_t seed = 1; seed <= 120; ++seed) {
        const challenge::Brief& b = challenge::briefs()[seed % challenge::briefs().size()];
        challenge::Dice dice(seed * 31);
        const model::Look good = challenge::dressFor(b, {1.0, 0}, freeItem, dice);
        model::Look bad;
        // 2 to 5 pieces: a draw of 0.6 gives 2 + int(2.4) = 4. The look can end up with fewer,
        // since a category drawn twice only replaces its piece.
        const int pieces = 2 + int(dice.unit() * 4);
        for (int p = 0; p < pieces; ++p) {
            int c = 1 + int(dice.unit() * catalogue::kCategories);
            // A number that is no item category becomes a dress, so the draw is not wasted but
            // dresses come up more often.
            if (!catalogue::isItemCategory(c)) c = 1;
            bad.wear(c, 1 + int(dice.unit() * catalogue::kFreeItems));
        }
        // Both looks are shown with the same brief and seed, and the comparison adds 1 for a place
        // on the podium.
        careful += challenge::stageShow(b, good, seed).player().place <= 3;
        careless += challenge::stageShow(b, bad, seed).player().place <= 3;
        ++shows;
    }
    // Bounds in whole numbers: of 120 shows the careful player needs at least 84 podiums, and the
    // careless one may have at most 36. The wide gap leaves room for luck in single shows.
    EXPECT_GE(careful, shows * 7 / 10) << careful << " of " << shows;
    EXPECT_LE(careless, shows * 3 / 10) << careless << " of " << shows;
}

} // namespace
