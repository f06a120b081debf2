#pragma once
// Files the player owns that cannot be used are moved aside intact, never deleted or rewritten: the
// settings store and the lookbook share these two steps.
#include <string>

namespace stage {

// True for an absent or empty file and for one that starts with SQLite's magic; checked by hand so that
// SQLite never gets to touch a file that is not a database.
bool hasDatabaseMagic(const std::string& path);

// Renames `path` and its write-ahead companions ("-wal", "-shm") aside under one timestamped name,
// "<file>.damaged-<UTC time>" (with "-N" when taken). Returns the new name, empty when the file could
// not be moved.
std::string keepAside(const std::string& path);

} // namespace stage
