#pragma once
// The lookbook's database: "looks.sqlite" in the data folder, apart from the settings store. One row per
// look with its card as a PNG, each save one transaction. The file follows the settings store's rules:
// write-ahead logging, a damaged file kept aside byte for byte and a fresh one started, and a locked or
// full store reported and never overwritten. A file that cannot be written (a read-only folder, a full
// disk) is still read: its looks are listed, shown and exported, and saving says why it cannot.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "looks/Look.h"

namespace looks {

// What went wrong, in words a player can act on.
struct StoreError {
    enum class Kind {
        None,
        Locked,    // another program holds the file; nothing was changed
        Full,      // the disk took no more; nothing was changed
        Cap,       // the lookbook holds kMaxLooks looks
        NotFound,  // no look with that number
        ReadOnly,  // the file cannot be written now; nothing was changed
        Failed     // anything else (a file that cannot be opened, one made by a newer game)
    };
    Kind kind = Kind::None;
    std::string message;
    explicit operator bool() const { return kind != Kind::None; }
};

class LookStore {
public:
    // Enough for years of play; a card is a few hundred kilobytes.
    static constexpr int kMaxLooks = 500;
    // 2: each piece's colour, the skin tone, and a challenge's brief, stars and ribbon.
    static constexpr int kSchemaVersion = 2;

    enum class Access {
        ReadWrite,  // the game's: creates what is missing, sets a damaged file aside, logs what it did
        ReadOnly    // a command's that only reads: creates, moves and logs nothing (a missing file is empty)
    };
    // Opens the lookbook at `path` (ReadWrite: creating it and its folder when missing). Always returns a
    // store: when it could not be opened, isOpen() is false and every call fails with openError(). A
    // journal left half played by another program is played back first, as SQLite itself would. A
    // schema-1 file is brought up to date when opened ReadWrite (see upgradeCopyOf) and read as it is
    // otherwise; a damaged file whose upgrade copy is still there is set aside and the copy put back.
    static std::unique_ptr<LookStore> open(const std::string& path, Access access = Access::ReadWrite);
    ~LookStore();
    LookStore(const LookStore&) = delete;
    LookStore& operator=(const LookStore&) = delete;

    bool isOpen() const;
    const StoreError& openError() const { return openError_; }
    const std::string& path() const { return path_; }
    // Where a damaged file was moved at open, empty if none.
    const std::string& keptAside() const { return keptAside_; }
    // False when save() and remove() fail with ReadOnly: the file could not be written at open (or was
    // opened to read only).
    bool writable() const { return writable_; }
    // When the file cannot be written: one sentence for the player saying so and that new looks cannot
    // be saved; empty otherwise.
    const std::string& readOnlyNote() const { return readOnlyNote_; }
    // Why the file cannot be written, in a few words ("the disk is full"); empty when it can.
    const std::string& readOnlyReason() const { return readOnlyReason_; }

    // Saves the look with its card in one transaction and returns its new number (the look's own id is
    // ignored). Fails with Cap when the lookbook is full.
    std::optional<int64_t> save(const Look& look, const std::vector<uint8_t>& cardPng, StoreError* err);
    // Every showable look, newest first (rows edited out of range are left out, with a log line).
    std::vector<Look> list(StoreError* err) const;
    std::optional<Look> find(int64_t id, StoreError* err) const;
    // The card's PNG bytes as they were saved.
    bool card(int64_t id, std::vector<uint8_t>* png, StoreError* err) const;
    bool remove(int64_t id, StoreError* err);
    int count(StoreError* err) const;

private:
    LookStore() = default;
    // True when open; otherwise `err` says why not.
    bool ready(StoreError* err) const;
    struct Impl;
    std::unique_ptr<Impl> impl_;
    // Fails a write of a store that cannot be written; `outcome` says what that meant.
    bool writing(const std::string& outcome, StoreError* err) const;
    // Marks the store as one that takes no writes; `why` (empty: none known) is said to the player.
    void setReadOnly(const std::string& why);
    std::string path_, keptAside_;
    StoreError openError_;
    bool writable_ = true;
    bool tidyAtClose_ = false;
    std::string readOnlyReason_, readOnlyWhy_, readOnlyNote_;
};

// The lookbook's file in a data folder.
std::string looksPathIn(const std::string& dataDir);
// Where bringing a schema-1 lookbook up to date keeps a copy of it until the change commits.
std::string upgradeCopyOf(const std::string& looksPath);

} // namespace looks
