#pragma once
// Where the program finds its content pack when no --content is given: $LOOKBOOK_CONTENT, then the
// pack installed beside the program (PREFIX/share/lookbook/content for PREFIX/bin/lookbook,
// PREFIX/share/games/lookbook/content for PREFIX/games/lookbook, as Debian places a game), then the one
// the build generated (a program run from its build tree), then each folder of $XDG_DATA_DIRS
// (lookbook/content and games/lookbook/content under it). A program moved to another prefix with its
// share/ folder still works.
#include <string>
#include <vector>

namespace desktop {

// The folders tried, in order, for a program at `executable` (empty: the running one).
std::vector<std::string> contentCandidates(const std::string& executable = {});
// The first candidate that holds a content pack (its manifest); the build's default when none does,
// so that the error names a real place.
std::string locateContent();

} // namespace desktop
