/*
 * Prints, saves, wears, exports and deletes looks of the lookbook, for scripts beside a running
 * game and for the `looks` command line without one. Both routes share the JSON writers and
 * listLooks. Script commands use the lookbook that lookbookFor keeps open, while the command line
 * opens its own, read-only. Failures come back as a message in `error`, and a result is handed out
 * only on success.
 */
#include "automation/LookCommands.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <iostream>

#include "common/Json.h"
#include "looks/Lookbook.h"
#include "platform/Settings.h"
#include "stage.h"

namespace {

void writeLook(JsonWriter& j, const looks::Look& l) {
    j.beginObject();
    // The cast picks the writer's int64_t overload, whatever integer type the field has.
    j.key("id").value(int64_t(l.id));
    j.key("mode").value(looks::modeName(l.mode));
    j.key("items").beginArray();
    // Categories count from 1, so slot 0 of the array is not printed and the first number in the
    // list is category 1.
    for (int c = 1; c <= looks::kCategories; ++c) j.value(l.items[c]);
    j.endArray();
    j.key("background").value(l.background);
    j.key("colours").beginArray();
    for (int c = 1; c <= looks::kCategories; ++c) j.value(l.colours[c]);
    j.endArray();
    j.key("skin").value(l.skin);
    j.key("score");
    // Unset optionals are written as null and not left out, so each look has the same keys.
    if (l.score) j.value(*l.score); else j.null();
    j.key("won");
    if (l.won) j.value(*l.won); else j.null();
    // A look saved after a challenge's show: its brief, stars and ribbon (null otherwise).
    j.key("brief");
    if (l.brief) j.value(*l.brief); else j.null();
    j.key("stars");
    if (l.stars) j.value(*l.stars); else j.null();
    j.key("ribbon").textOrNull(looks::ribbonName(l.ribbon));
    j.key("saved").value(int64_t(l.savedMs));
    j.key("card").beginArray().value(l.cardWidth).value(l.cardHeight).endArray();
    j.endObject();
}

std::string exportedJson(const std::string& file, const looks::Look& l) {
    JsonWriter j;
    j.beginObject().key("exported").value(file).key("width").value(l.cardWidth).key("height").value(l.cardHeight);
    return j.endObject().str();
}

// On failure `json` is left untouched. runLooksCommandLine depends on that, since it takes an
// empty string as the sign of an error.
bool listLooks(looks::Lookbook& book, std::string* json, std::string* error) {
    looks::StoreError err;
    auto all = book.store().list(&err);
    if (err) {
        *error = err.message;
        return false;
    }
    *json = looksJson(all);
    return true;
}

} // namespace

std::string lookJson(const looks::Look& look) {
    JsonWriter j;
    writeLook(j, look);
    return j.str();
}

// An empty lookbook gives {"looks": []}, which is not an empty string and so still counts as
// success on the command line.
std::string looksJson(const std::vector<looks::Look>& all) {
    JsonWriter j;
    j.beginObject().key("looks").beginArray();
    for (const auto& l : all) writeLook(j, l);
    return j.endArray().endObject().str();
}

// Kept open from one command to the next (opening checks the whole file). Another copy of the game may
// write to it meanwhile: every command reads anew.
looks::Lookbook& lookbookFor(const std::string& dataDir) {
    static std::string openFor;
    static std::unique_ptr<looks::Lookbook> book;
    if (!book || openFor != dataDir) {
        // The old lookbook is closed before the one for the other folder is opened. References
        // returned earlier end here, so callers should fetch the lookbook for each command and not
        // store it.
        book.reset();
        book = std::make_unique<looks::Lookbook>(dataDir);
        openFor = dataDir;
    }
    return *book;
}

bool runLookCommand(GameHarness& h, const ScriptLine& line, std::vector<std::string>& out, std::string* error) {
    looks::Lookbook& book = lookbookFor(h.dataDir());
    if (line.command == "looks") {
        std::string json;
        if (!listLooks(book, &json, error)) return false;
        out.push_back(json);
        return true;
    }
    // Relies on a line that has already been checked: there is at least one word, `n` holds the
    // look number where one is needed, and export has its file as the third word.
    const std::string& sub = line.words[0];
    const int64_t id = line.n;
    if (sub == "save") {
        // Saving and wearing work on the running game, so they start it when needed. Listing,
        // exporting and deleting use the lookbook alone and leave the game as it is.
        h.launch();
        auto look = book.saveShown(error);
        if (!look) return false;
        out.push_back("{\"look\": " + lookJson(*look) + "}");
    } else if (sub == "wear") {
        h.launch();
        auto worn = book.wear(id, error);
        if (!worn) return false;
        JsonWriter j;
        j.beginObject().key("worn").beginArray();
        // The categories put on and those held back as locked are listed apart, so a script can
        // tell a partly worn look from a complete one.
        for (int c : worn->worn) j.value(c);
        j.endArray().key("locked").beginArray();
        for (int c : worn->locked) j.value(c);
        j.endArray().key("background").value(worn->background).key("note").textOrNull(worn->note);
        j.key("colours").textOrNull(worn->coloursKept ? "kept in the atelier" : "").endObject();
        out.push_back(j.str());
    } else if (sub == "export") {
        auto look = book.exportCard(id, line.words[2], error);
        if (!look) return false;
        out.push_back(exportedJson(line.words[2], *look));
    } else {
        // Whatever is not save, wear or export ends up deleting the look, so a new sub-command
        // needs its own branch above this one.
        looks::StoreError err;
        if (!book.store().remove(id, &err)) {
            *error = err.message;
            return false;
        }
        JsonWriter j;
        out.push_back(j.beginObject().key("deleted").value(int64_t(id)).endObject().str());
    }
    return true;
}

int runLooksCommandLine(int argc, char** argv) {
    // Every mistake is one line and status 2.
    auto mistake = [](const std::string& what) {
        std::cerr << "lookbook: " << what << " (usage: lookbook looks [export ID FILE] [--data-dir DIR])\n";
        return 2;
    };
    std::string dataDir;
    std::vector<std::string> args;
    // Starts after the program name and the `looks` word. --data-dir may stand anywhere among the
    // arguments, and the last one given counts.
    for (int i = 2; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--data-dir") {
            // An empty value (an unset variable in a caller's script) is not the player's own folder.
            if (i + 1 >= argc || !*argv[i + 1]) return mistake("--data-dir needs a folder");
            dataDir = argv[++i];
        } else {
            args.push_back(a);
        }
    }
    const bool exporting = !args.empty() && args[0] == "export";
    if (!args.empty() && !exporting) return mistake("unknown argument " + stage::quoteForMessage(args[0]));
    long long id = 0;
    if (exporting) {
        if (args.size() != 3 || args[2].empty()) return mistake("looks export needs a look number and a file");
        // Digits only, within range: "12x" or a number that would wrap is no look number.
        const std::string& n = args[1];
        char* end = nullptr;
        errno = 0;
        // The first character must be a digit because strtoll itself would accept leading spaces
        // or a sign. For "-5" or an empty word it is not called, `end` stays null and the test
        // below refuses the word.
        if (!n.empty() && n[0] >= '0' && n[0] <= '9') id = std::strtoll(n.c_str(), &end, 10);
        // ERANGE covers numbers too large, `*end` trailing text, and the last test refuses 0.
        if (errno || !end || *end || id < 1) return mistake(stage::quoteForMessage(n) + " is not a look number");
    }
    // Only reads the lookbook: nothing is created, moved or locked, and a game may be running on it.
    looks::Lookbook book(dataDir.empty() ? defaultDataDir() : dataDir, looks::LookStore::Access::ReadOnly);
    std::string json, error;
    if (exporting) {
        auto look = book.exportCard(id, args[2], &error);
        if (look) json = exportedJson(args[2], *look);
    } else {
        listLooks(book, &json, &error);
    }
    if (json.empty()) {
        std::cerr << "lookbook: " << error << '\n';
        return 2;
    }
    // The note goes to standard error, so standard output holds just the one JSON line for a
    // program that reads it.
    if (!book.store().readOnlyNote().empty()) std::cerr << "lookbook: " << book.store().readOnlyNote() << '\n';
    std::cout << json << '\n' << std::flush;
    return 0;
}
