#include "automation/AtelierCommands.h"

#include "automation/LookCommands.h"
#include "looks/Atelier.h"
#include "stage.h"

namespace {

bool fail(std::string* error, std::string why) {
    *error = std::move(why);
    return false;
}

// atelier | atelier wear C N
bool readAtelier(ScriptLine& c, std::string* error) {
    const auto& w = c.words;
    if (w.empty()) return true;
    long long v = 0;
    if (w[0] == "wear") {
        if (w.size() != 3) return fail(error, "atelier wear needs a category and an item");
        if (!toInt64(w[1], 0, 1000, &v)) return fail(error, "atelier wear: " + stage::quoteForMessage(w[1]) + " is not a category");
        if (!toInt64(w[2], 0, 1000, &v)) return fail(error, "atelier wear: " + stage::quoteForMessage(w[2]) + " is not an item number");
        return true;
    }
    return fail(error, "atelier takes nothing, or wear C N");
}

int wordAt(const ScriptLine& l, size_t i) { return std::stoi(l.words[i]); }

std::string lookLine(const char* key, const atelier::AtelierScene& a) {
    return std::string("{\"") + key + "\": " + lookJson(looks::restyledLook(a)) + "}";
}

bool runAtelier(ScriptCall& c, std::string* error) {
    if (c.line.words.empty()) {
        atelier::AtelierScene* a = looks::openAtelier(lookbookFor(c.harness.dataDir()), std::nullopt, error);
        if (!a) return false;
        // The atelier is what the next command sees.
        stage::Director::get().applySceneChange();
        c.out.push_back(lookLine("atelier", *a));
        return true;
    }
    atelier::AtelierScene* a = atelier::AtelierScene::current();
    if (!a) return fail(error, "the atelier is not open: open it with atelier");
    if (!a->wear(wordAt(c.line, 1), wordAt(c.line, 2), error)) return false;
    c.out.push_back(lookLine("look", *a));
    return true;
}

} // namespace

std::vector<ScriptCommand> atelierCommands() {
    return {{"atelier", ScriptCommand::Needs::Game, runAtelier, readAtelier}};
}
