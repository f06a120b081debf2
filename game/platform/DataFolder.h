#pragma once
// One copy of the game per data folder: two copies on one folder would each save over what the other
// earned. Every front end that plays on a folder the player names holds its "lookbook.lock" for its whole
// run; commands that only read the folder take no lock and run beside a game.
#include <memory>
#include <string>

#include "base/FileLock.h"

// The lock file inside a data folder.
std::string lockPathIn(const std::string& dataDir);

// Takes the data folder's lock into `lock` for as long as it lives. False when another copy of the game
// holds it: `refusal` is the one sentence that says which process and what to do. A folder that cannot be
// written is played on without a lock (nothing can be saved there either); one where a lock cannot be
// taken for another reason (a FIFO where the file belongs) is played on without one, with a log line.
bool holdDataFolder(const std::string& dataDir, std::unique_ptr<stage::FileLock>* lock, std::string* refusal);
