#include "automation/ChallengeCommands.h"

#include "automation/Json.h"
#include "challenge/Brief.h"
#include "model/ItemStyles.h"
#include "app/GameState.h"
#include "model/Wardrobe.h"

namespace {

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

// Every item of every item category: what the player owns (free, or unlocked in the dressing room)
// and what the dress codes read of it.
std::string closetJson() {
    const model::Wardrobe owned = wardrobe();
    JsonWriter j;
    j.beginObject().key("closet").beginArray();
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

} // namespace

std::string briefJson(const challenge::Brief& brief) {
    JsonWriter j;
    writeBrief(j, brief);
    return j.str();
}

bool runChallengeCommand(GameHarness& h, const ScriptLine& line, std::vector<std::string>& out, std::string* /*error*/) {
    if (line.command == "briefs") {
        out.push_back(briefsJson());
        return true;
    }
    h.launch();
    out.push_back(closetJson());
    return true;
}
