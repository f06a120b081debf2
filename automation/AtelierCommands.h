#pragma once
// The atelier's commands: `atelier`, `atelier wear C N`, `atelier colour C S`, `atelier skin T`; each
// prints the atelier's look.
#include <vector>

#include "automation/ScriptRunner.h"

std::vector<ScriptCommand> atelierCommands();
