#pragma once
// Judging a database file the player owns, shared by the settings store and the lookbook. Only damage
// justifies moving a file aside, and then it is moved intact, never deleted or rewritten; a file another
// program holds is waited for and then left alone; any other failure (a full disk, a read-only folder, an
// I/O error) leaves the file as it is.
#include <string>

namespace stage {

// What a SQLite result code (primary or extended) means for the file.
enum class StoreFault { None, Damage, Contention, Failure };
StoreFault classifySqliteError(int resultCode);

// True for an absent or empty file and for one that starts with SQLite's magic; checked by hand so that
// SQLite never gets to touch a file that is not a database. Never blocks: a FIFO, a device or a folder
// is no database.
bool hasDatabaseMagic(const std::string& path);

// A file URI for SQLite's URI opens ("immutable=1": read a file in a folder that cannot take its
// companions), the path percent-encoded.
std::string sqliteFileUri(const std::string& path, const char* query);

// Renames `path` and its companions ("-wal", "-shm", "-journal") aside under one timestamped name,
// "<file>.damaged-<UTC time>" (with "-N" when taken), exactly as they are. Returns the new name, empty
// when the file could not be moved.
std::string keepAside(const std::string& path);

} // namespace stage
