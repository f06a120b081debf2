#include "automation/ScriptLine.h"

#include <cmath>
#include <cstdlib>
#include <sstream>

namespace {

std::vector<std::string> split(const std::string& line) {
    std::vector<std::string> words;
    std::istringstream in(line);
    std::string w;
    while (in >> w) words.push_back(w);
    return words;
}

bool toDouble(const std::string& s, double* out) {
    if (s.empty()) return false;
    char* end = nullptr;
    double v = std::strtod(s.c_str(), &end);
    // "inf" and "nan" parse, but no time, point or size is made of them ("wait inf" would never end).
    if (*end || !std::isfinite(v)) return false;
    *out = v;
    return true;
}

bool toInt64(const std::string& s, long long* out) {
    if (s.empty()) return false;
    char* end = nullptr;
    long long v = std::strtoll(s.c_str(), &end, 10);
    if (*end) return false;
    *out = v;
    return true;
}

// The rest of the line after the first `n` words (for text values that hold spaces).
std::string restAfterWords(const std::string& line, int n) {
    size_t i = 0;
    for (int k = 0; k < n; ++k) {
        i = line.find_first_not_of(" \t", i);
        if (i == std::string::npos) return {};
        i = line.find_first_of(" \t", i);
        if (i == std::string::npos) return {};
    }
    if (i < line.size()) ++i;  // the one separator; the rest is the text as written
    return line.substr(i);
}

bool isNoArgCommand(const std::string& c) {
    for (const char* k : {"launch", "background", "foreground", "restart", "nodes", "dump", "looks"})
        if (c == k) return true;
    return false;
}

} // namespace

bool readScriptLine(const std::string& rawLine, ScriptLine* out, std::string* error) {
    *out = ScriptLine{};
    std::string line = rawLine;
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.pop_back();
    auto words = split(line);
    if (words.empty() || words[0][0] == '#') return true;
    const std::string cmd = words[0];
    words.erase(words.begin());
    const size_t argc = words.size();
    auto fail = [&](const std::string& why) {
        *error = why;
        return false;
    };
    ScriptLine& c = *out;
    auto number = [&](size_t i, double* v) { return i < argc && toDouble(words[i], v); };

    if (cmd == "device") {
        if (argc != 2 || !number(0, &c.x) || !number(1, &c.y) || c.x <= 0 || c.y <= 0)
            return fail("device needs a width and a height in pixels");
    } else if (cmd == "seed") {
        if (argc != 1 || !toInt64(words[0], &c.n)) return fail("seed needs a whole number");
    } else if (cmd == "clock") {
        if (argc != 1 || !toInt64(words[0], &c.n)) return fail("clock needs milliseconds since the epoch");
    } else if (cmd == "wait") {
        if (argc != 1 || !number(0, &c.x) || c.x < 0) return fail("wait needs seconds (not negative)");
    } else if (cmd == "tap" || cmd == "down" || cmd == "move" || cmd == "up") {
        if (argc != 2 || !number(0, &c.x) || !number(1, &c.y)) return fail(cmd + " needs X Y");
    } else if (cmd == "tappic") {
        if (argc < 1 || argc > 2 || (argc == 2 && (!toInt64(words[1], &c.n) || c.n < 1)))
            return fail("tappic needs a picture name and an optional count from 1");
    } else if (cmd == "key") {
        if (argc != 1 || (words[0] != "back" && words[0] != "other")) return fail("key needs back or other");
    } else if (isNoArgCommand(cmd)) {
        if (argc != 0) return fail(cmd + " takes no arguments");
    } else if (cmd == "quit") {
    } else if (cmd == "online" || cmd == "iconad") {
        if (argc != 1 || (words[0] != "yes" && words[0] != "no")) return fail(cmd + " needs yes or no");
        c.yes = words[0] == "yes";
    } else if (cmd == "xpromo") {
        if (argc != 1) return fail("xpromo needs an event");
        if (words[0] != "reward-loaded" && words[0] != "reward-failed" && words[0] != "reward-earned")
            return fail("unknown xpromo event '" + words[0] + "'");
    } else if (cmd == "native") {
        if (argc < 1) return fail("native needs a callback name");
    } else if (cmd == "set") {
        if (argc < 2) return fail("set needs KEY TYPE VALUE");
        // A value that no type accepts stands in when the count is wrong, so the store refuses it.
        c.value = words[1] == "text" ? restAfterWords(line, 3) : (argc == 3 ? words[2] : std::string("\x01"));
    } else if (cmd == "get") {
        if (argc != 1) return fail("get needs a key");
    } else if (cmd == "screenshot") {
        if (argc != 1) return fail("screenshot needs a file name");
    } else if (cmd == "look") {
        // look save | look wear ID | look export ID FILE | look delete ID
        const std::string sub = argc > 0 ? words[0] : std::string();
        const size_t want = sub == "save" ? 1 : sub == "wear" || sub == "delete" ? 2 : sub == "export" ? 3 : 0;
        if (want == 0) return fail("look needs save, wear ID, export ID FILE or delete ID");
        if (argc != want)
            return fail("look " + sub + (want == 1 ? " takes no arguments" : want == 2 ? " needs a look number"
                                                                                    : " needs a look number and a file"));
        if (want > 1 && (!toInt64(words[1], &c.n) || c.n < 1))
            return fail("look " + sub + ": '" + words[1] + "' is not a look number");
    } else {
        return fail("unknown command '" + cmd + "'");
    }
    c.command = cmd;
    c.words = std::move(words);
    return true;
}
