// The challenge's commands as a script uses them: the briefs and the closet as the contract prints
// them, read against the game's own tables and the player's store.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "automation/ScriptRunner.h"
#include "challenge/Brief.h"
#include "model/ItemStyles.h"

using nlohmann::json;

namespace {

// Runs `lines` in one session; every printed line parsed, in order.
std::vector<json> run(ScriptSession& s, const std::vector<std::string>& lines) {
    std::vector<json> printed;
    for (const std::string& l : lines) {
        std::vector<std::string> out;
        std::string error;
        EXPECT_EQ(s.execute(l, out, error), ScriptSession::Result::Ok) << l << ": " << error;
        for (const auto& o : out) printed.push_back(json::parse(o));
    }
    return printed;
}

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
    ASSERT_EQ(printed.size(), 1u);
    const json& all = printed[0]["briefs"];
    ASSERT_EQ(all.size(), challenge::briefs().size());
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
    ASSERT_EQ(printed.size(), 1u);
    const json& closet = printed[0]["closet"];
    size_t items = 0;
    for (int c = 1; c <= catalogue::kCategories; ++c) items += catalogue::isItemCategory(c) ? size_t(catalogue::kItemCount[c]) : 0;
    ASSERT_EQ(closet.size(), items);
    int owned = 0;
    for (const json& e : closet) {
        const int c = e["category"], i = e["item"];
        SCOPED_TRACE(std::to_string(c) + " " + std::to_string(i));
        ASSERT_TRUE(catalogue::isItemCategory(c));
        EXPECT_EQ(e["owned"], catalogue::isFreeItem(i) || (c == 6 && i == 8));
        EXPECT_EQ(e["styles"], stylesJson(catalogue::stylesOf(c, i)));
        EXPECT_EQ(e["family"], std::string(challenge::familyOf(c, i)));
        EXPECT_FALSE(e["family"].get<std::string>().empty());
        owned += e["owned"].get<bool>();
    }
    EXPECT_EQ(owned, 19 * catalogue::kFreeItems + 1);
}
