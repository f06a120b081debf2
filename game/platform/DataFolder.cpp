/*
 * Claims a data folder for one running game through a lock file, refusing the start and filling
 * the refusal text only when another holder has it.
 */
#include "platform/DataFolder.h"

#include "stage.h"

std::string lockPathIn(const std::string& dataDir) { return dataDir + "/lookbook.lock"; }

bool holdDataFolder(const std::string& dataDir, std::unique_ptr<stage::FileLock>* lock, std::string* refusal) {
    // Stays 0 unless the lock reports its holder; a positive id is named in the refusal, otherwise
    // the text says "another process".
    pid_t holder = 0;
    std::string why;
    switch (stage::FileLock::take(lockPathIn(dataDir), lock, &holder, &why)) {
    case stage::FileLock::Result::Held:
    case stage::FileLock::Result::ReadOnly:  // two copies cannot save over each other where neither saves
        return true;
    case stage::FileLock::Result::Unavailable:
        stage::log("data folder %s cannot be locked (%s): another copy of the game on it would not be noticed",
                   dataDir.c_str(), why.c_str());
        return true;
    case stage::FileLock::Result::Busy:
        break;
    }
    *refusal = "Lookbook is already running on the data folder " + dataDir + " (" +
               (holder > 0 ? "process " + std::to_string(holder) : std::string("another process")) +
               "). Close that copy first, or start this one with another --data-dir.";
    return false;
}
