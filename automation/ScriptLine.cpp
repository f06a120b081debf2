#include "automation/ScriptLine.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <map>
#include <sstream>

#include "base/Format.h"

bool toInt64(const std::string& s, long long lo, long long hi, long long* out) {
    // strtoll reads an empty string as 0 with nothing left over, which would pass the check below.
    if (s.empty()) return false;
    char* end = nullptr;
    // A successful strtoll leaves errno alone, so an ERANGE from an earlier call would refuse a
    // good number.
    errno = 0;
    long long v = std::strtoll(s.c_str(), &end, 10);
    // For "12x" `end` stops at the x. 9223372036854775808 comes back as the largest value, which a
    // `hi` of INT64_MAX would let through without the ERANGE test.
    if (*end || errno == ERANGE || v < lo || v > hi) return false;
    *out = v;
    return true;
}

namespace {
using namespace script_limits;

// Runs of blanks count as one separator and no word is ever empty; the original spacing is lost
// here.
std::vector<std::string> split(const std::string& line) {
    std::vector<std::string> words;
    std::istringstream in(line);
    std::string w;
    while (in >> w) words.push_back(w);
    return words;
}

// A decimal number within [lo, hi]. "inf" and "nan" parse, but no time, point or size is made of them.
bool toDouble(const std::string& s, double lo, double hi, double* out) {
    if (s.empty()) return false;
    char* end = nullptr;
    double v = std::strtod(s.c_str(), &end);
    // NaN compares false with both bounds, so only isfinite stops it; an overflow such as 1e999
    // becomes infinity and is refused here too.
    if (*end || !std::isfinite(v) || v < lo || v > hi) return false;
    *out = v;
    return true;
}

// The rest of the line after the first `n` words (for text values that hold spaces).
std::string restAfterWords(const std::string& line, int n) {
    // With n = 3, "set k text  a b" stops at the blank after "text", skips that one and returns "
    // a b", the second blank kept. A line that ends with its third word gives an empty string.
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

// Returns false so that a reader can refuse in a single expression, as in `check || fail(...)`.
bool fail(std::string* error, std::string why) {
    *error = std::move(why);
    return false;
}

bool noWords(ScriptLine& c, std::string* error) {
    return c.words.empty() || fail(error, c.command + " takes no arguments");
}

bool anyWords(ScriptLine&, std::string*) { return true; }

bool point(ScriptLine& c, std::string* error) {
    // A bad Y leaves x already filled in; readScriptLine clears the struct after a refusal.
    if (c.words.size() == 2 && toDouble(c.words[0], -kMaxCoordinate, kMaxCoordinate, &c.x) &&
        toDouble(c.words[1], -kMaxCoordinate, kMaxCoordinate, &c.y))
        return true;
    return fail(error, stage::format("%s needs X Y, each within +-%g", c.command.c_str(), kMaxCoordinate));
}

bool yesNo(ScriptLine& c, std::string* error) {
    if (c.words.size() != 1 || (c.words[0] != "yes" && c.words[0] != "no"))
        return fail(error, c.command + " needs yes or no");
    c.yes = c.words[0] == "yes";
    return true;
}

bool device(ScriptLine& c, std::string* error) {
    if (c.words.size() == 2 && toDouble(c.words[0], kMinDevicePixels, kMaxDevicePixels, &c.x) &&
        toDouble(c.words[1], kMinDevicePixels, kMaxDevicePixels, &c.y))
        return true;
    return fail(error, stage::format("device needs a width and a height in pixels, each from %g to %g",
                                     kMinDevicePixels, kMaxDevicePixels));
}

bool seed(ScriptLine& c, std::string* error) {
    if (c.words.size() == 1 && toInt64(c.words[0], 0, INT64_MAX, &c.n)) return true;
    return fail(error, "seed needs a whole number from 0");
}

bool clock(ScriptLine& c, std::string* error) {
    if (c.words.size() == 1 && toInt64(c.words[0], 0, kMaxClockMs, &c.n)) return true;
    return fail(error, stage::format("clock needs milliseconds since the epoch, from 0 to %lld", kMaxClockMs));
}

bool wait(ScriptLine& c, std::string* error) {
    if (c.words.size() == 1 && toDouble(c.words[0], 0, kMaxWaitSeconds, &c.x)) return true;
    return fail(error, stage::format("wait needs seconds, from 0 to %g", kMaxWaitSeconds));
}

bool tappic(ScriptLine& c, std::string* error) {
    const size_t argc = c.words.size();
    // Without a count, n keeps its default of 1. The upper limit also keeps n within the int the
    // runner casts it to.
    if (argc < 1 || argc > 2 || (argc == 2 && !toInt64(c.words[1], 1, kMaxNodeCount, &c.n)))
        return fail(error, stage::format("tappic needs a picture name and an optional count from 1 to %lld",
                                         kMaxNodeCount));
    return true;
}

bool key(ScriptLine& c, std::string* error) {
    if (c.words.size() == 1 && (c.words[0] == "back" || c.words[0] == "other")) return true;
    return fail(error, "key needs back or other");
}

bool xpromo(ScriptLine& c, std::string* error) {
    if (c.words.size() != 1) return fail(error, "xpromo needs an event");
    const std::string& e = c.words[0];
    // The runner takes whatever is not one of the first two events as reward-earned, so a new
    // event needs a branch there as well as a name here.
    if (e != "reward-loaded" && e != "reward-failed" && e != "reward-earned")
        return fail(error, "unknown xpromo event " + stage::quoteForMessage(e));
    return true;
}

bool native(ScriptLine& c, std::string* error) {
    // Only the callback name is required; the words after it go to the harness as its arguments.
    return !c.words.empty() || fail(error, "native needs a callback name");
}

bool set(ScriptLine& c, std::string* error) {
    // Two words are enough because `set KEY text` stores an empty text.
    if (c.words.size() < 2) return fail(error, "set needs KEY TYPE VALUE");
    // A value that no type accepts stands in when the count is wrong, so the store refuses it.
    c.value = c.words[1] == "text" ? restAfterWords(c.text, 3)
                                   : (c.words.size() == 3 ? c.words[2] : std::string("\x01"));
    return true;
}

// look save | look wear ID | look export ID FILE | look delete ID
bool look(ScriptLine& c, std::string* error) {
    const size_t argc = c.words.size();
    const std::string sub = argc > 0 ? c.words[0] : std::string();
    // The number of words including the subcommand: 2 for `look wear 7`, 3 for `look export 7
    // FILE`. 0 marks an unknown subcommand.
    const size_t want = sub == "save" ? 1 : sub == "wear" || sub == "delete" ? 2 : sub == "export" ? 3 : 0;
    if (want == 0) return fail(error, "look needs save, wear ID, export ID FILE or delete ID");
    if (argc != want)
        return fail(error, "look " + sub + (want == 1 ? " takes no arguments" : want == 2 ? " needs a look number"
                                                                                   : " needs a look number and a file"));
    // `save` has no ID to read, so n stays at 1 there and means nothing.
    if (want > 1 && !toInt64(c.words[1], 1, INT64_MAX, &c.n))
        return fail(error, "look " + sub + ": " + stage::quoteForMessage(c.words[1]) + " is not a look number");
    return true;
}

bool oneWord(ScriptLine& c, std::string* error) {
    if (c.words.size() == 1) return true;
    return fail(error, c.command == "get" ? "get needs a key" : c.command + " needs a file name");
}

} // namespace

ScriptWordsReader builtInWordsReader(const std::string& command) {
    // A runner command without a reader of its own is looked up here by name; if it is absent, its
    // lines are refused as unknown.
    static const std::map<std::string, ScriptWordsReader> readers = {
        {"device", device},   {"seed", seed},         {"clock", clock},           {"launch", noWords},
        {"wait", wait},       {"tap", point},         {"down", point},            {"move", point},
        {"up", point},        {"tappic", tappic},     {"key", key},               {"background", noWords},
        {"foreground", noWords}, {"restart", noWords}, {"quit", anyWords},        {"online", yesNo},
        {"iconad", yesNo},    {"xpromo", xpromo},     {"native", native},         {"set", set},
        {"get", oneWord},     {"nodes", noWords},     {"dump", noWords},          {"screenshot", oneWord},
        {"look", look},       {"looks", noWords},         {"swatches", noWords},      {"skins", noWords},
    };
    auto it = readers.find(command);
    return it == readers.end() ? nullptr : it->second;
}

bool readScriptLine(const std::string& rawLine, ScriptLine* out, std::string* error,
                    ScriptWordsReader (*lookup)(const std::string&)) {
    *out = ScriptLine{};
    std::string line = rawLine;
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.pop_back();
    auto words = split(line);
    // Success with an empty command tells the caller there is nothing to run. A # counts only at
    // the start of the first word: `tap 1 2 # x` is refused for having too many words.
    if (words.empty() || words[0][0] == '#') return true;
    ScriptWordsReader read = lookup ? lookup(words[0]) : nullptr;
    if (!read) return fail(error, "unknown command " + stage::quoteForMessage(words[0]));
    ScriptLine& c = *out;
    // The reader needs all three fields set before it runs: messages quote the command, words must
    // start at the first argument, and `set` cuts its text value out of the whole line.
    c.command = words[0];
    words.erase(words.begin());
    c.words = std::move(words);
    c.text = std::move(line);
    if (read(c, error)) return true;
    *out = ScriptLine{};
    return false;
}
