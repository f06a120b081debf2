#pragma once
// The style challenge's commands: `briefs`, `closet`, `challenge start B`, `challenge submit` and
// `challenge`.
#include <string>
#include <vector>

#include "automation/Harness.h"
#include "automation/ScriptLine.h"
#include "challenge/Brief.h"
#include "challenge/Show.h"

// Carries out a `briefs`, `closet` or `challenge` line; false with the reason.
bool runChallengeCommand(GameHarness& h, const ScriptLine& line, std::vector<std::string>& out, std::string* error);

// {"id": B, "title": ..., "text": ..., "code": [REQUIREMENT, ...], "seconds": S, "styles": [...]}
std::string briefJson(const challenge::Brief& brief);
// {"brief": B, "looks": [...], "judges": [...], "ribbon": ...}
std::string showJson(const challenge::Show& show);
