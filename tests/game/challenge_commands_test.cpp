// The challenge's commands as a script uses them: the briefs and the closet as the contract prints
// them, read against the game's own tables and the player's store.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cmath>
#include <set>

#include "automation/ScriptRunner.h"
#include "challenge/Brief.h"
#include "challenge/Ribbons.h"
#include "model/ItemStyles.h"
#include "support/app_support.h"

using nlohmann::json;

namespace {

// Runs `lines` in one session; every printed line parsed, in order.
std::vector<json> run(ScriptSession& s, const std::vector<std::string>& lines) {
    // EXPECT rather than ASSERT, because gtest's ASSERT macros need a void function. A failed line
    // is recorded and the lines after it still run, so the result can be shorter than a caller
    // expects.
    std::vector<json> printed;
    for (const std::string& l : lines) {
        std::vector<std::string> out;
        std::string error;
        EXPECT_EQ(s.execute(l, out, error), ScriptSession::Result::Ok) << l << ": " << error;
        // A command may print nothing or several lines. The result is flat, so its size counts
        // printed lines, not commands.
        for (const auto& o : out) printed.push_back(json::parse(o));
    }
    return printed;
}

// Names go in by bit order, and JSON arrays compare in order. A command that printed the same
// styles in another order would fail against this.
json stylesJson(catalogue::StyleSet set) {
    json a = json::array();
    for (int s = 0; s < catalogue::kStyleCount; ++s)
        if (set & catalogue::styleBit(s)) a.push_back(catalogue::kStyleNames[s]);
    return a;
}

} // namespace

TEST(ChallengeCommands, BriefsListEveryBriefWithItsCode) {
    ScriptSession s;
    const auto printed = run(s, {"briefs"});
    // ASSERT, since `printed[0]` is read next. `briefs` prints one line holding the whole list.
    ASSERT_EQ(printed.size(), 1u);
    const json& all = printed[0]["briefs"];
    ASSERT_EQ(all.size(), challenge::briefs().size());
    // The printed list is matched to the table by position, so the command has to keep the table's
    // order as well as its contents.
    for (size_t k = 0; k < all.size(); ++k) {
        const challenge::Brief& b = challenge::briefs()[k];
        const json& j = all[k];
        EXPECT_EQ(j["id"], b.id);
        EXPECT_EQ(j["title"], std::string(b.title));
        EXPECT_EQ(j["text"], std::string(b.text));
        EXPECT_EQ(j["seconds"], b.seconds);
        EXPECT_EQ(j["styles"], stylesJson(b.theme));
        ASSERT_EQ(j["code"].size(), b.code.size());
        for (size_t r = 0; r < b.code.size(); ++r) {
            const json& req = j["code"][r];
            // A requirement prints as an object with a single key, and that key tells its kind:
            // `{"style": "sporty"}` or `{"category": 6}`. The switch then checks that the key fits
            // the kind in the table.
            ASSERT_EQ(req.size(), 1u) << req.dump();
            switch (b.code[r].kind) {
            case challenge::Requirement::Kind::Category: EXPECT_EQ(req["category"], b.code[r].category); break;
            case challenge::Requirement::Kind::Family: EXPECT_EQ(req["family"], std::string(b.code[r].name)); break;
            case challenge::Requirement::Kind::Style: EXPECT_EQ(req["style"], std::string(b.code[r].name)); break;
            }
        }
    }
}

TEST(ChallengeCommands, TheClosetIsWhatThePlayerOwnsWithStylesAndFamily) {
    ScriptSession s;
    // Shoes 8 bought in the dressing room; shoes 7 (a video's) still locked.
    const auto printed = run(s, {"launch", "set DressupCoin_6_8 bool true", "closet"});
    // Three commands ran but only `closet` prints; `launch` and `set` are silent.
    ASSERT_EQ(printed.size(), 1u);
    const json& closet = printed[0]["closet"];
    size_t items = 0;
    // Some category numbers have no items of their own and are skipped. The closet must list
    // locked items too, so the total is every item, not just the owned ones.
    for (int c = 1; c <= catalogue::kCategories; ++c) items += catalogue::isItemCategory(c) ? size_t(catalogue::kItemCount[c]) : 0;
    ASSERT_EQ(closet.size(), items);
    int owned = 0;
    for (const json& e : closet) {
        const int c = e["category"], i = e["item"];
        SCOPED_TRACE(std::to_string(c) + " " + std::to_string(i));
        ASSERT_TRUE(catalogue::isItemCategory(c));
        // The store key DressupCoin_6_8 unlocks category 6, item 8 alone, so shoes 7 has to read
        // false here.
        EXPECT_EQ(e["owned"], catalogue::isFreeItem(i) || (c == 6 && i == 8));
        EXPECT_EQ(e["styles"], stylesJson(catalogue::stylesOf(c, i)));
        EXPECT_EQ(e["family"], std::string(challenge::familyOf(c, i)));
        // The line above would pass if both sides were empty, so an item without a family is
        // caught separately.
        EXPECT_FALSE(e["family"].get<std::string>().empty());
        owned += e["owned"].get<bool>();
    }
    // 19 item categories with kFreeItems free in each, plus the one pair of shoes bought. The
    // extra 1 also shows that shoes 8 is not among the free items.
    EXPECT_EQ(owned, 19 * catalogue::kFreeItems + 1);
}

namespace {

// For a command that prints exactly one line. If nothing is printed the failure is recorded and a
// null json comes back, so a caller's `["show"].is_null()` may still pass but the test fails
// anyway.
json one(ScriptSession& s, const std::string& line) {
    const auto printed = run(s, {line});
    EXPECT_EQ(printed.size(), 1u) << line;
    return printed.empty() ? json() : printed[0];
}

// The counterpart of `run`: the line has to end in an Error, and its message is handed back for
// the caller to compare.
std::string refusal(ScriptSession& s, const std::string& line) {
    std::vector<std::string> out;
    std::string error;
    EXPECT_EQ(s.execute(line, out, error), ScriptSession::Result::Error) << line;
    return error;
}

// An ASSERT in here returns only from this helper; the calling test goes on. Later checks in the
// callers rely on the player being at index 4.
void expectAWholeShow(const json& show, int brief) {
    EXPECT_EQ(show["brief"], brief);
    ASSERT_EQ(show["looks"].size(), 5u);
    EXPECT_EQ(show["looks"][4]["who"], "player");
    std::set<int> places;
    for (const json& l : show["looks"]) {
        places.insert(l["place"].get<int>());
        EXPECT_GE(l["stars"].get<double>(), 0.0);
        EXPECT_LE(l["stars"].get<double>(), 5.0);
        // One slot per category, counted from 0, so category c is at index c - 1: shoes, category
        // 6, are `items[5]`.
        EXPECT_EQ(l["look"]["items"].size(), 20u);
    }
    // Five looks filling a set of five places means none is shared, even when stars are equal.
    EXPECT_EQ(places, (std::set<int>{1, 2, 3, 4, 5}));
    ASSERT_EQ(show["judges"].size(), 5u);
    for (const json& j : show["judges"]) {
        EXPECT_EQ(j["stars"].size(), 5u);
        EXPECT_EQ(j["reasons"].size(), 5u);
    }
    const int place = show["looks"][4]["place"];
    // Indexed by place, so the entry for 0 only fills the gap: place 2 gives "silver". Places 4
    // and 5 print null instead of a name.
    const char* ribbons[] = {"", "gold", "silver", "bronze"};
    if (place <= 3) EXPECT_EQ(show["ribbon"], ribbons[place]);
    else EXPECT_TRUE(show["ribbon"].is_null());
}

} // namespace

// A brief started, refused while its code is unmet, met and submitted: the show runs on the runway,
// `challenge` prints it, and the look saved after it keeps its brief, stars and ribbon through a restart.
TEST(ChallengeCommands, StartRefuseSubmitShowAndKeepTheLook) {
    ScriptSession s;
    EXPECT_TRUE(one(s, "challenge")["show"].is_null());
    EXPECT_NE(refusal(s, "challenge submit").find("no challenge is under way"), std::string::npos);
    EXPECT_NE(refusal(s, "challenge start 99").find("there is no brief 99"), std::string::npos);
    // Moves the clock off zero, so that `ends` below is shown to be a time on the session's clock
    // (2 + 300) and not just the brief's length.
    run(s, {"wait 2"});
    const json started = one(s, "challenge start 30");
    EXPECT_EQ(started["brief"]["id"], 30);
    EXPECT_EQ(started["brief"]["code"], json::parse(R"([{"style": "sporty"}])"));
    EXPECT_NEAR(started["ends"].get<double>(), 2 + 300, 0.02);
    EXPECT_EQ(s.harness().sceneName(), "AtelierScene");
    EXPECT_NE(refusal(s, "challenge start 3").find("a challenge is under way (brief 30)"), std::string::npos);

    // Compared whole, unlike the refusals above, which are searched for a part of the text. The
    // refusal leaves the challenge running, so the pieces worn next still count.
    EXPECT_EQ(refusal(s, "challenge submit"), "refused: The dress code still asks for a sporty piece");
    EXPECT_EQ(s.harness().sceneName(), "AtelierScene");
    // Sneakers are sporty.
    run(s, {"atelier wear 6 3", "atelier wear 1 2", "atelier wear 4 4", "wait 1"});
    const json shown = one(s, "challenge submit");
    expectAWholeShow(shown["show"], 30);
    EXPECT_EQ(shown["show"]["looks"][4]["look"]["items"][5], 3);
    EXPECT_EQ(shown["show"]["looks"][4]["unmet"], 0);
    EXPECT_EQ(s.harness().sceneName(), "Runway");
    // `challenge` has to repeat exactly what `submit` printed, as both report the same show.
    EXPECT_EQ(one(s, "challenge"), shown);
    EXPECT_NE(refusal(s, "challenge submit").find("the show is on"), std::string::npos);

    run(s, {"key back", "wait 0.5"});
    EXPECT_EQ(s.harness().sceneName(), "AtelierScene");
    // Saved with nothing changed since the show, which is what lets the look carry the brief,
    // stars and ribbon.
    const json saved = one(s, "look save")["look"];
    EXPECT_EQ(saved["brief"], 30);
    EXPECT_EQ(saved["stars"], shown["show"]["looks"][4]["stars"]);
    EXPECT_EQ(saved["ribbon"], shown["show"]["ribbon"]);
    // A show may give no ribbon. The json is then null, while the store is expected to read as an
    // empty string.
    const std::string ribbon = shown["show"]["ribbon"].is_null() ? "" : shown["show"]["ribbon"].get<std::string>();
    EXPECT_EQ(s.harness().store().getString("ChallengeRibbon_30"), ribbon);

    run(s, {"restart"});
    // The last show does not outlive a restart; the saved look and the brief's ribbon do.
    EXPECT_TRUE(one(s, "challenge")["show"].is_null());
    const json kept = one(s, "looks")["looks"];
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0]["brief"], 30);
    EXPECT_EQ(kept[0]["stars"], saved["stars"]);
    EXPECT_EQ(kept[0]["ribbon"], saved["ribbon"]);
    EXPECT_EQ(s.harness().store().getString("ChallengeRibbon_30"), ribbon);
    // A look changed after its show is a new look of the atelier's: no brief.
    run(s, {"atelier", "atelier wear 6 1"});
    EXPECT_TRUE(one(s, "look save")["look"]["brief"].is_null());
}

// The clock runs out: the look goes as it is, and each unmet requirement costs a star; the same moves on
// the same clock give the same show.
TEST(ChallengeCommands, TimeRunningOutSubmitsAsItIsAndTheSameMovesGiveTheSameShow) {
    // Each call makes its own session, so the second show can't draw on anything left by the
    // first. Waiting 181 seconds runs past the end of brief 7.
    auto play = [] {
        ScriptSession s;
        run(s, {"challenge start 7", "atelier wear 1 1", "wait 181"});
        EXPECT_EQ(s.harness().sceneName(), "Runway");
        EXPECT_NE(refusal(s, "challenge submit").find("the show is on"), std::string::npos);
        return one(s, "challenge")["show"];
    };
    const json show = play();
    expectAWholeShow(show, 7);
    const json& me = show["looks"][4];
    EXPECT_EQ(me["unmet"], 2);  // no sporty piece, no shoes
    double mean = 0;
    for (const json& j : show["judges"]) mean += j["stars"][4].get<double>() / 5;
    // The judges' mean less one star for each of the 2 unmet requirements, to one decimal and not
    // below 0. Marks adding up to 17 give 3.4 - 2 = 1.4; marks adding up to 8 give 1.6 - 2, which
    // becomes 0.
    EXPECT_NEAR(me["stars"].get<double>(), std::max(0.0, std::round((mean - 2) * 10) / 10), 1e-9);
    // Two requirements are unmet, but the reason names only the first.
    EXPECT_EQ(show["judges"][0]["reasons"][4], "Missed the dress code: a sporty piece");
    EXPECT_EQ(show["judges"][2]["reasons"][4], "Needs shoes");
    EXPECT_EQ(play(), show);
}

// The best ribbon a brief has given is kept in the store: a lesser one never replaces it.
TEST(ChallengeCommands, TheBestRibbonOfABriefIsKept) {
    GameHarness h(testOptions());
    h.launch();
    using challenge::Ribbon;
    struct Step {
        Ribbon won;
        const char* kept;
    };
    const Step steps[] = {{Ribbon::Bronze, "bronze"}, {Ribbon::Gold, "gold"}, {Ribbon::Silver, "gold"}, {Ribbon::None, "gold"}};
    for (const Step& st : steps) {
        // True is expected at every step, also for Silver and None after Gold, where the kept
        // ribbon stays as it was. The result therefore does not tell whether the ribbon changed.
        EXPECT_TRUE(challenge::keepRibbon(h.store(), 12, st.won));
        EXPECT_EQ(h.store().getString(challenge::ribbonKey(12)), st.kept);
    }
    EXPECT_EQ(challenge::ribbonWon(h.store(), 12), Ribbon::Gold);
    // Ribbons are kept per brief: the gold of brief 12 does not show up under 13.
    EXPECT_EQ(challenge::ribbonWon(h.store(), 13), Ribbon::None);
}
