#pragma once
// One line of an automation script, read and checked without a game: the command and its arguments in
// their types, or what is wrong with the line. The runner carries out what this reads; on its own it
// serves the fuzzing of the reader.
#include <string>
#include <vector>

struct ScriptLine {
    std::string command;             // empty for a blank line or a comment
    std::vector<std::string> words;  // the arguments as written
    double x = 0, y = 0;             // device W H; tap, down, move, up X Y; wait S (in x)
    long long n = 1;                 // seed N, clock MS, tappic K (1 when not given), look ID
    bool yes = false;                // online, iconad
    std::string value;               // set: the value (for text, the rest of the line as written)
    std::string text;                // the whole line as read, without its line end
};

// Bounds of what a script may ask for, so that every value fits the types it becomes and no command
// runs without end.
namespace script_limits {
inline constexpr double kMaxWaitSeconds = 86400;       // one simulated day per `wait`
inline constexpr double kMaxCoordinate = 1e6;          // |X| and |Y| of a point, in world units
inline constexpr double kMinDevicePixels = 64;         // each side of the device frame
inline constexpr double kMaxDevicePixels = 8192;
// The wall clock, in milliseconds since the epoch: the game counts its seconds in 32-bit ints.
inline constexpr long long kMaxClockMs = 2147483647LL * 1000;
inline constexpr long long kMaxNodeCount = 1000000;   // tappic K
} // namespace script_limits

// A whole number within [lo, hi] (a value past the 64-bit range is refused, not saturated).
bool toInt64(const std::string& s, long long lo, long long hi, long long* out);

// Checks the words of a command's line, filling in `line`'s values; false with the reason.
using ScriptWordsReader = bool (*)(ScriptLine& line, std::string* error);
// The reader of a built-in command, nullptr for a name that is none.
ScriptWordsReader builtInWordsReader(const std::string& command);

// False with the reason when the command is unknown or its arguments have the wrong number or form.
// `lookup` finds each command's reader (the built-in commands' by default).
bool readScriptLine(const std::string& line, ScriptLine* out, std::string* error,
                    ScriptWordsReader (*lookup)(const std::string&) = builtInWordsReader);
