/*
 * Lists the challenge briefs and the closet as JSON, and starts, submits and reports style
 * challenges from a script. readChallenge checks the words and leaves the brief number in the
 * line's `n`, where start picks it up. A challenge lives in a panel of the open atelier: start
 * creates it, submit finds it again through the current atelier scene, and the finished show is
 * printed from what the panel returns. Both apply the pending scene change at once, so that the
 * next command meets the new scene.
 */
#include "automation/ChallengeCommands.h"

#include "app/GameState.h"
#include "atelier/AtelierScene.h"
#include "common/Json.h"
#include "automation/LookCommands.h"
#include "challenge/ChallengePanel.h"
#include "challenge/Runway.h"
#include "looks/Atelier.h"
#include "model/ItemStyles.h"
#include "model/Wardrobe.h"

namespace {

bool fail(std::string* error, std::string why) {
    *error = std::move(why);
    return false;
}

// The set is a bit mask: one bit per style index, written as names in index order. A set with no
// bits gives an empty array, not null.
void writeStyles(JsonWriter& j, catalogue::StyleSet set) {
    j.beginArray();
    for (int s = 0; s < catalogue::kStyleCount; ++s)
        if (set & catalogue::styleBit(s)) j.value(catalogue::kStyleNames[s]);
    j.endArray();
}

void writeBrief(JsonWriter& j, const challenge::Brief& b) {
    using Kind = challenge::Requirement::Kind;
    j.beginObject().key("id").value(b.id).key("title").value(b.title).key("text").value(b.text);
    j.key("code").beginArray();
    for (const auto& r : b.code) {
        j.beginObject();
        // Each requirement becomes an object with a single key that tells its kind: a category is
        // written as its number, a family or style as its name.
        if (r.kind == Kind::Category) j.key("category").value(r.category);
        else j.key(r.kind == Kind::Family ? "family" : "style").value(r.name);
        j.endObject();
    }
    j.endArray().key("seconds").value(b.seconds).key("styles");
    writeStyles(j, b.theme);
    j.endObject();
}

std::string briefsJson() {
    JsonWriter j;
    j.beginObject().key("briefs").beginArray();
    for (const auto& b : challenge::briefs()) writeBrief(j, b);
    return j.endArray().endObject().str();
}

// Every item of every item category: whether the player owns it (free, or unlocked in the dressing
// room) and what the dress codes read of it.
std::string closetJson() {
    // Read once before the loops, so the whole list describes the same state of the wardrobe.
    const model::Wardrobe owned = wardrobe();
    JsonWriter j;
    j.beginObject().key("closet").beginArray();
    // Categories and items are numbered from 1, hence the inclusive bounds. Categories that hold
    // no items are skipped before kItemCount is used.
    for (int c = 1; c <= catalogue::kCategories; ++c) {
        if (!catalogue::isItemCategory(c)) continue;
        for (int i = 1; i <= catalogue::kItemCount[c]; ++i) {
            j.beginObject().key("category").value(c).key("item").value(i);
            j.key("owned").value(owned.owns(c, i)).key("styles");
            writeStyles(j, catalogue::stylesOf(c, i));
            j.key("family").value(challenge::familyOf(c, i)).endObject();
        }
    }
    return j.endArray().endObject().str();
}

// A show's look as a look of the lookbook not yet saved (no id, no date, no card).
std::string unsavedLookJson(const model::Look& worn) {
    looks::Look l;
    looks::setWorn(l, worn);
    return lookJson(l);
}

std::string showLine(const std::optional<challenge::Show>& show) {
    return "{\"show\": " + (show ? showJson(*show) : std::string("null")) + "}";
}

// challenge | challenge start B | challenge submit
bool readChallenge(ScriptLine& c, std::string* error) {
    const size_t argc = c.words.size();
    if (argc == 0) return true;
    // From here the sub-word decides the allowed count, which includes the sub-word itself:
    // `challenge submit` has one word, `challenge start 4` has two.
    const std::string& sub = c.words[0];
    if (sub == "submit") return argc == 1 || fail(error, "challenge submit takes no arguments");
    if (sub != "start") return fail(error, "challenge takes nothing, start B or submit");
    if (argc != 2) return fail(error, "challenge start needs a brief number");
    if (!toInt64(c.words[1], 1, 1000000, &c.n))
        return fail(error, "challenge start: " + stage::quoteForMessage(c.words[1]) + " is not a brief number");
    return true;
}

// Returns true when no show is running, and false with the message when one is, so callers go on
// only after true. A show is recognised by its Runway being the first child of the running scene.
bool showIsOn(std::string* error) {
    const stage::Scene* s = stage::Director::get().runningScene();
    if (s && !s->children().empty() && dynamic_cast<const challenge::Runway*>(s->children().front().get()))
        return fail(error, "the show is on: leave it (key back) first");
    return true;
}

bool start(ScriptCall& c, std::string* error) {
    // The lookup comes before anything touches the scenes, so a wrong number leaves the game where
    // it was.
    const challenge::Brief* brief = challenge::findBrief(int(c.line.n));
    if (!brief)
        return fail(error, stage::format("there is no brief %lld (briefs are 1 to %d)", c.line.n, int(challenge::briefs().size())));
    if (!showIsOn(error)) return false;
    atelier::AtelierScene* a = looks::openAtelier(lookbookFor(c.harness.dataDir()), std::nullopt, error);
    if (!a) return false;
    stage::Director::get().applySceneChange();
    // This can be asked only once the atelier is at hand, so a refusal here still leaves the
    // atelier open. The running challenge is kept and its brief named.
    if (const challenge::ChallengePanel* under = a->challenge())
        return fail(error, stage::format("a challenge is under way (brief %d): submit it first", under->challenge().brief().id));
    challenge::ChallengePanel* panel = a->startChallenge(*brief);
    JsonWriter j;
    // `ends` is on the harness's simulated clock, not a duration: at time 12.5 with 60 seconds
    // left it is 72.5. A script can compare it with the time it sees elsewhere.
    j.beginObject().key("brief").raw(briefJson(*brief)).key("ends").value(c.harness.time() + panel->challenge().secondsLeft());
    c.out.push_back(j.endObject().str());
    return true;
}

bool submit(ScriptCall& c, std::string* error) {
    atelier::AtelierScene* a = atelier::AtelierScene::current();
    // No open atelier and an atelier without a challenge are handled alike: both leave the panel
    // null.
    challenge::ChallengePanel* panel = a ? a->challenge() : nullptr;
    if (!panel) {
        // A running show gets its own message first; otherwise the text depends on whether there
        // is an earlier show to print.
        if (!showIsOn(error)) return false;
        return fail(error, challenge::lastShow() ? "no challenge is under way (challenge prints the last show)"
                                                 : "no challenge is under way: start one with challenge start B");
    }
    // The result is held by value, so printing the show below does not go back to the panel after
    // the scene change. Without a show the submission was refused, and `missing` supplies the
    // reason.
    const challenge::Challenge::Submitted s = panel->submit();
    if (!s.show) return fail(error, "refused: " + challenge::refusalText(s.missing));
    stage::Director::get().applySceneChange();
    c.out.push_back(showLine(*s.show));
    return true;
}

bool runChallenge(ScriptCall& c, std::string* error) {
    if (c.line.words.empty()) {
        c.out.push_back(showLine(challenge::lastShow()));
        return true;
    }
    // Whatever is not start goes to submit; readChallenge has turned away other words.
    return c.line.words[0] == "start" ? start(c, error) : submit(c, error);
}

} // namespace

std::string briefJson(const challenge::Brief& brief) {
    JsonWriter j;
    writeBrief(j, brief);
    return j.str();
}

std::string showJson(const challenge::Show& show) {
    JsonWriter j;
    j.beginObject().key("brief").value(show.brief).key("looks").beginArray();
    for (const challenge::ShowLook& l : show.looks) {
        // lookJson already yields finished JSON, so it goes in through raw(); value() would quote
        // it as a string.
        j.beginObject().key("who").value(l.who).key("look").raw(unsavedLookJson(l.look));
        j.key("stars").value(l.stars).key("place").value(l.place).key("unmet").value(l.unmet).endObject();
    }
    j.endArray().key("judges").beginArray();
    for (const challenge::JudgeCard& card : show.judges) {
        j.beginObject().key("name").value(card.name).key("stars").beginArray();
        for (int s : card.stars) j.value(s);
        j.endArray().key("reasons").beginArray();
        for (const auto& r : card.reasons) j.value(r);
        j.endArray().endObject();
    }
    j.endArray().key("ribbon").textOrNull(challenge::ribbonName(show.ribbon));
    return j.endObject().str();
}

std::vector<ScriptCommand> challengeCommands() {
    using Needs = ScriptCommand::Needs;
    // Shared by the two commands without operands; the message takes the name from the line
    // itself.
    auto noWords = [](ScriptLine& c, std::string* error) {
        return c.words.empty() || fail(error, c.command + " takes no arguments");
    };
    return {
        {"briefs", Needs::World,
         [](ScriptCall& c, std::string*) {
             c.out.push_back(briefsJson());
             return true;
         },
         noWords},
        {"closet", Needs::Game,
         [](ScriptCall& c, std::string*) {
             c.out.push_back(closetJson());
             return true;
         },
         noWords},
        {"challenge", Needs::Game, runChallenge, readChallenge},
    };
}
