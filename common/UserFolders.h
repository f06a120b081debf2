#pragma once
// The user's folders under the XDG rules, each with the program's own folder in it: created only on
// request.
#include <string>

namespace common {

// $XDG_CONFIG_HOME/lookbook (or ~/.config/lookbook); not created.
std::string configFolder();
// $XDG_STATE_HOME/lookbook (or ~/.local/state/lookbook): what the program remembers for itself (the
// window's place); not created.
std::string stateFolder();
// Creates a folder and its parents; true when it exists afterwards.
bool makeFolders(const std::string& path);

} // namespace common
