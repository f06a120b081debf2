#pragma once
// The content pack the build generated, for a program or test that is given no --content:
// $LOOKBOOK_CONTENT when set, else the build tree's pack.
#include <string>

namespace common {

std::string defaultContentDir();

} // namespace common
