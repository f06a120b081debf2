#pragma once
// The lookbook's commands: `look save`, `looks`, `look wear ID`, `look export ID FILE`, `look delete ID`
// in scripts, and `lookbook looks [export ID FILE] [--data-dir DIR]` on the command line. Both print the
// same JSON for a look.
#include <string>
#include <vector>

#include "automation/Harness.h"
#include "automation/ScriptLine.h"
#include "looks/Look.h"
#include "looks/Lookbook.h"

// The lookbook of the data folder a script plays on.
looks::Lookbook& lookbookFor(const std::string& dataDir);

// Carries out a `look` or `looks` line on the harness's data folder (launching the game for the two
// that need it); false with the reason.
bool runLookCommand(GameHarness& h, const ScriptLine& line, std::vector<std::string>& out, std::string* error);

// {"id": N, "mode": ..., "items": [...], "background": B, "colours": [...], "skin": T, "score": S|null,
// "won": W|null, "brief": B|null, "stars": X.X|null, "ribbon": "gold"|"silver"|"bronze"|null, "saved": MS,
// "card": [w, h]}
std::string lookJson(const looks::Look& look);
// {"looks": [LOOK, ...]}, newest first.
std::string looksJson(const std::vector<looks::Look>& all);

// `lookbook looks ...` without a window; argv[1] is "looks". Returns the exit status.
int runLooksCommandLine(int argc, char** argv);
