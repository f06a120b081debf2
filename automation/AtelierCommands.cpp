/*
 * Checks and runs the `atelier` script command, which opens the atelier scene or changes an item,
 * a colour or the skin tone there. readAtelier tests the shape of the words but stores no numbers;
 * runAtelier converts the same words again, so it relies on a line that readAtelier has accepted.
 * A successful run adds one JSON line with the resulting look to the call's output.
 */
#include "automation/AtelierCommands.h"

#include "automation/LookCommands.h"
#include "looks/Atelier.h"
#include "stage.h"

namespace {

bool fail(std::string* error, std::string why) {
    *error = std::move(why);
    return false;
}

// atelier | atelier wear C N | atelier colour C S | atelier skin T. Numbers only here; what they may be
// is the atelier's to say.
bool readAtelier(ScriptLine& c, std::string* error) {
    const auto& w = c.words;
    if (w.empty()) return true;
    struct Form {
        const char* sub;
        std::vector<const char*> what;
    };
    static const Form forms[] = {{"wear", {"a category", "an item number"}},
                                 {"colour", {"a category", "a swatch"}},
                                 {"skin", {"a skin tone"}}};
    for (const Form& f : forms) {
        if (w[0] != f.sub) continue;
        const std::string sub = std::string("atelier ") + f.sub;
        // The sub-word counts too: wear has two operands, so `atelier wear 3 12` is three words,
        // while `atelier wear 3` is refused with both operands named.
        if (w.size() != f.what.size() + 1)
            return fail(error, sub + " needs " + (f.what.size() == 1 ? f.what[0] : std::string(f.what[0]) + " and " + f.what[1]));
        long long v = 0;
        for (size_t i = 0; i < f.what.size(); ++i)
            if (!toInt64(w[i + 1], 0, 1000, &v))
                return fail(error, sub + ": " + stage::quoteForMessage(w[i + 1]) + " is not " + f.what[i]);
        return true;
    }
    return fail(error, "atelier takes nothing, or wear C N, colour C S or skin T");
}

// std::stoi throws on text that is no number. readAtelier has already put these words through
// toInt64 with 1000 as the upper bound, which fits an int.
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
    const std::string& sub = c.line.words[0];
    // The last branch treats whatever is neither wear nor colour as skin, which holds because
    // readAtelier lets just those three through. A new form there needs a branch here.
    const bool done = sub == "wear"     ? a->wear(wordAt(c.line, 1), wordAt(c.line, 2), error)
                      : sub == "colour" ? a->colour(wordAt(c.line, 1), wordAt(c.line, 2), error)
                                        : a->skin(wordAt(c.line, 1), error);
    if (!done) return false;
    c.out.push_back(lookLine("look", *a));
    return true;
}

} // namespace

std::vector<ScriptCommand> atelierCommands() {
    return {{"atelier", ScriptCommand::Needs::Game, runAtelier, readAtelier}};
}
