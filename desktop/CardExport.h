#pragma once
// A look's card exported on the desktop: written as "Lookbook-DATE-N.png" into the player's pictures
// folder.
#include <string>

#include "frontend/LookbookOverlay.h"

namespace desktop {

// $XDG_PICTURES_DIR: from the environment, else from user-dirs.dirs in the config folder
// ($XDG_CONFIG_HOME, or ~/.config), else ~/Pictures.
std::string picturesFolder();
// Reads XDG_PICTURES_DIR from the text of a user-dirs.dirs file ("$HOME/..." or an absolute path);
// empty when it names none.
std::string picturesDirFromUserDirs(const std::string& text, const std::string& home);
// The first free "Lookbook-YYYY-MM-DD-N.png" in `folder` for a look saved on that date.
std::string exportPath(const std::string& folder, const looks::Look& look);

// The lookbook's export into `picturesDir` (empty: picturesFolder() at the moment of an export).
frontend::CardExporter exportToPictures(std::string picturesDir = {});

} // namespace desktop
