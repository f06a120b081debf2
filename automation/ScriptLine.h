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
};

// False with the reason when the command is unknown or its arguments have the wrong number or form.
bool readScriptLine(const std::string& line, ScriptLine* out, std::string* error);
