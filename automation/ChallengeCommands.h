#pragma once
// The style challenge's commands: `briefs`, `closet`, `challenge start B`, `challenge submit` and
// `challenge`.
#include <string>
#include <vector>

#include "automation/ScriptRunner.h"
#include "challenge/Brief.h"
#include "challenge/Show.h"

std::vector<ScriptCommand> challengeCommands();

// {"id": B, "title": ..., "text": ..., "code": [REQUIREMENT, ...], "seconds": S, "styles": [...]}
std::string briefJson(const challenge::Brief& brief);
// {"brief": B, "looks": [{"who", "look", "stars", "place"}, ...], "judges": [...], "ribbon": ...}
std::string showJson(const challenge::Show& show);
