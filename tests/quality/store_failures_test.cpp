// The settings store when the file is healthy but the world around it is not: another program holds it,
// the disk is full, the folder is read-only. The player's file is never moved aside nor rewritten, the
// game plays from what it read or refuses to start, and says so. Full disks and read-only folders are
// real mounts (tests run as root here); where mounting is not allowed the tests say so and skip.
#include <sqlite3.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "automation/ScriptRunner.h"
#include "support/program.h"
#include "support/quality_support.h"

using namespace quality;

namespace {

// A file system mounted for the length of a test: a small tmpfs, or a read-only view of a folder.
class Mount {
public:
    static std::unique_ptr<Mount> tmpfs(const std::string& at, const std::string& size) {
        fs::create_directories(at);
        if (::mount("tmpfs", at.c_str(), "tmpfs", 0, ("size=" + size).c_str()) != 0) return failed(at);
        return std::unique_ptr<Mount>(new Mount(at));
    }
    static std::unique_ptr<Mount> readOnly(const std::string& folder) {
        if (::mount(folder.c_str(), folder.c_str(), nullptr, MS_BIND, nullptr) != 0) return failed(folder);
        auto m = std::unique_ptr<Mount>(new Mount(folder));
        if (::mount(nullptr, folder.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0) return failed(folder);
        return m;
    }
    ~Mount() { ::umount2(at_.c_str(), MNT_DETACH); }
    static std::string& why() {
        static std::string w;
        return w;
    }

private:
    explicit Mount(std::string at) : at_(std::move(at)) {}
    static std::unique_ptr<Mount> failed(const std::string& at) {
        why() = "cannot mount at " + at + " (" + std::strerror(errno) + "); this check needs a machine that allows mounts";
        return nullptr;
    }
    std::string at_;
};

// Writes a filler file until the file system is full.
void fill(const std::string& folder) {
    FILE* f = std::fopen((folder + "/filler").c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::string block(4096, 'x');
    while (std::fwrite(block.data(), 1, block.size(), f) == block.size()) {
    }
    std::fclose(f);
}

// Another program holding the store: a child process with its own connection, so that this process
// may read the file freely (closing any descriptor of a file drops every lock the process holds on it).
// Made while this process has no connection open: a connection must not cross a fork.
class OtherProgram {
public:
    OtherProgram(const std::string& path, const char* statements) {
        int ready[2], done[2];
        if (pipe(ready) != 0 || pipe(done) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            close(ready[0]);
            close(done[1]);
            sqlite3* db = nullptr;
            char ok = sqlite3_open(path.c_str(), &db) == SQLITE_OK &&
                              sqlite3_exec(db, statements, nullptr, nullptr, nullptr) == SQLITE_OK
                          ? 1
                          : 0;
            (void)!write(ready[1], &ok, 1);
            char c;
            (void)!read(done[0], &c, 1); // until the test lets go
            _exit(0);
        }
        close(ready[1]);
        close(done[0]);
        release_ = done[1];
        char ok = 0;
        holding_ = read(ready[0], &ok, 1) == 1 && ok == 1;
        close(ready[0]);
    }
    ~OtherProgram() { release(); }
    bool holding() const { return holding_; }
    void release() {
        if (pid_ <= 0) return;
        close(release_);
        waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }

private:
    pid_t pid_ = -1;
    int release_ = -1;
    bool holding_ = false;
};

// A player's store after some play: 4321 coins, one item bought.
void savedGame(const std::string& dataDir) {
    HarnessOptions o;
    o.dataDir = dataDir;
    GameHarness h(o);
    ASSERT_TRUE(h.launch());
    h.wait(1);
    ASSERT_TRUE(h.store().setInt("TotalCoin", 4321));
    ASSERT_TRUE(h.store().setBool("DressupCoin_1_6", true));
}

std::vector<std::string> keptAside(const std::string& dataDir) {
    return filesStartingWith(dataDir, "settings.sqlite.damaged-");
}

// Runs the real program on a script; the result with its outputs.
program::Result runScript(const TempDir& dir, const std::string& dataDir, const std::string& script) {
    writeAll(dir.file("script.txt"), script);
    return program::run({LOOKBOOK_BIN, "--headless", "--script", dir.file("script.txt"), "--data-dir", dataDir}, {}, 60000);
}

// One launch on the folder: what the game shows and the one message it gave.
struct Played {
    int coins = 0;
    bool itemOwned = false;
    stage::StoreStatus status = stage::StoreStatus::Ready;
    std::vector<RecordingSystem::Message> messages;
};

Played playOn(const std::string& dataDir) {
    HarnessOptions o;
    o.dataDir = dataDir;
    GameHarness h(o);
    Played p;
    EXPECT_TRUE(h.launch());
    h.wait(8); // the publisher screen and on; every launch write is made
    p.coins = TotalCoin;
    p.itemOwned = h.store().getBool("DressupCoin_1_6");
    p.status = h.store().status();
    p.messages = h.system().messages;
    return p;
}

} // namespace

// Another program holds the store while the game starts: the game waits (several seconds), then stops
// with a clear line and status 2, and the file is exactly as it was; once free, everything is there.
TEST(StoreUnderLock, LockedAtStartStopsTheGameAndKeepsTheFile) {
    for (const char* lock : {"PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; SELECT count(*) FROM settings;",
                             "PRAGMA journal_mode=DELETE; BEGIN IMMEDIATE; UPDATE settings SET value = 1 WHERE key = 'TotalCoin';"}) {
        SCOPED_TRACE(lock);
        TempDir dir;
        const std::string data = dir.file("data"), store = storePathIn(data);
        savedGame(data);
        OtherProgram other(store, lock);
        ASSERT_TRUE(other.holding());
        const std::string before = readAll(store);
        program::Result r = runScript(dir, data, "launch\nget TotalCoin\n");
        EXPECT_EQ(r.status, 2) << r.err;
        EXPECT_EQ(r.err.rfind("line 1: Another program is using the saved game", 0), 0u) << r.err;
        EXPECT_EQ(r.out, "");
        EXPECT_GE(r.seconds, stage::kStoreBusyBudgetMs / 1000.0 * 0.9) << "the lock was not waited for";
        EXPECT_TRUE(readAll(store) == before) << "the held file was changed";
        EXPECT_TRUE(keptAside(data).empty()) << "a held file is not damage";
        other.release();

        r = runScript(dir, data, "get TotalCoin\nget DressupCoin_1_6\n");
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_NE(r.out.find("\"value\": 4321"), std::string::npos) << r.out;
        EXPECT_NE(r.out.find("\"value\": true"), std::string::npos) << r.out;
    }
}

// The window's game held by another program: after the wait a message box says so, and once it is
// dismissed the program ends (status 1) without having changed the file.
TEST(StoreUnderLock, TheWindowSaysSoAndDoesNotStart) {
    if (!program::haveXvfb()) GTEST_SKIP() << "needs Xvfb and xdotool";
    program::XServer x;
    ASSERT_TRUE(x.up());
    TempDir dir;
    const std::string data = dir.file("data"), store = storePathIn(data);
    savedGame(data);
    OtherProgram other(store, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; SELECT count(*) FROM settings;");
    ASSERT_TRUE(other.holding());
    const std::string before = readAll(store);
    const std::string xdo = "DISPLAY=" + x.display() + " xdotool ";
    pid_t game = program::start({LOOKBOOK_BIN, "--device", "360x780", "--data-dir", data, "--content", defaultContentDir()},
                                {"DISPLAY=" + x.display(), "SDL_VIDEODRIVER=x11", "XDG_STATE_HOME=" + dir.file("state"),
                                 program::windowSanitizerOptions()},
                                dir.file("out.txt"), dir.file("err.txt"));
    // The box is a top-level window titled like the program (found by its name in the window tree).
    std::string box;
    for (int i = 0; i < 150 && box.empty(); ++i) {
        program::pause(100);
        std::string tree = program::output("DISPLAY=" + x.display() + " xwininfo -root -tree 2>/dev/null");
        if (size_t at = tree.find(" \"Lookbook\""); at != std::string::npos) {
            size_t from = tree.rfind("0x", at);
            if (from != std::string::npos) box = tree.substr(from, at - from);
        }
    }
    EXPECT_FALSE(box.empty()) << "no message box";
    if (!box.empty()) program::output(xdo + "windowfocus " + box + " sleep 0.3 key Return 2>/dev/null");
    int status = program::waitFor(game, 10000);
    if (status == -1) program::stop(game);
    EXPECT_EQ(status, 1);
    EXPECT_NE(readAll(dir.file("err.txt")).find("Another program is using the saved game"), std::string::npos)
        << readAll(dir.file("err.txt"));
    EXPECT_TRUE(readAll(store) == before);
    EXPECT_TRUE(keptAside(data).empty());
}

// Taken while a script runs: the restart that opens the store again stops the script the same way.
TEST(StoreUnderLock, LockedAtARestartStopsTheScript) {
    TempDir dir;
    HarnessOptions o;
    o.dataDir = dir.file("data");
    ScriptSession session(o);
    std::vector<std::string> out;
    std::string error;
    ASSERT_EQ(session.execute("launch", out, error), ScriptSession::Result::Ok) << error;
    ASSERT_EQ(session.execute("set TotalCoin int 4321", out, error), ScriptSession::Result::Ok) << error;
    // A second connection of this process: SQLite keeps the locks of one process's connections apart.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(storePathIn(o.dataDir).c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE; UPDATE settings SET value = 1 WHERE key = 'TotalCoin';", nullptr,
                           nullptr, nullptr),
              SQLITE_OK);
    EXPECT_EQ(session.execute("restart", out, error), ScriptSession::Result::Error);
    EXPECT_EQ(error.rfind("Another program is using the saved game", 0), 0u) << error;
    EXPECT_EQ(session.execute("get TotalCoin", out, error), ScriptSession::Result::Error) << "nothing runs on it";
    sqlite3_close_v2(other);
    EXPECT_EQ(stage::SqliteStore::open(storePathIn(o.dataDir))->getInt("TotalCoin"), 4321);
}

// A full disk under a saved game: it is played from what it holds, with one warning, and not touched;
// `set` cannot be kept and says so; once there is room again nothing was lost.
TEST(StoreOnAFullDisk, ASavedGamePlaysFromWhatItHoldsAndIsKept) {
    TempDir dir;
    auto disk = Mount::tmpfs(dir.file("disk"), "4m");
    if (!disk) GTEST_SKIP() << Mount::why();
    const std::string data = dir.file("disk/data"), store = storePathIn(data);
    savedGame(data);
    fill(dir.file("disk"));
    const std::string before = readAll(store);

    Played p = playOn(data);
    EXPECT_EQ(p.coins, 4321);
    EXPECT_TRUE(p.itemOwned);
    EXPECT_EQ(p.status, stage::StoreStatus::NotSaved);
    ASSERT_EQ(p.messages.size(), 1u) << "warned once";
    EXPECT_NE(p.messages[0].text.find("will not be saved"), std::string::npos) << p.messages[0].text;
    EXPECT_TRUE(readAll(store) == before);
    EXPECT_TRUE(keptAside(data).empty()) << "a full disk is not damage";

    program::Result r = runScript(dir, data, "launch\nset TotalCoin int 5\nget TotalCoin\n");
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err.rfind("line 2: set: 'TotalCoin' could not be saved", 0), 0u) << r.err;

    fs::remove(dir.file("disk/filler"));
    p = playOn(data);
    EXPECT_EQ(p.status, stage::StoreStatus::Ready);
    EXPECT_EQ(p.coins, 4321);
    EXPECT_TRUE(p.messages.empty());
}

// A first launch on a full disk plays a fresh game in memory, says so, and leaves no file behind.
TEST(StoreOnAFullDisk, AFirstLaunchLeavesNothingBehind) {
    TempDir dir;
    auto disk = Mount::tmpfs(dir.file("disk"), "1m");
    if (!disk) GTEST_SKIP() << Mount::why();
    const std::string data = dir.file("disk/data");
    fs::create_directories(data);
    fill(dir.file("disk"));
    Played p = playOn(data);
    EXPECT_EQ(p.coins, 1000);
    EXPECT_EQ(p.status, stage::StoreStatus::NotSaved);
    EXPECT_EQ(p.messages.size(), 1u);
    std::vector<std::string> left;
    for (const auto& e : fs::directory_iterator(data)) left.push_back(e.path().filename().string());
    EXPECT_TRUE(left.empty()) << left.size() << " files left, the first " << (left.empty() ? "" : left[0]);
}

// A read-only data folder: the saved game is played, a warning says that nothing will be kept, and the
// file stays as it was.
TEST(StoreInAReadOnlyFolder, PlaysFromWhatItHoldsAndWarns) {
    TempDir dir;
    const std::string data = dir.file("data"), store = storePathIn(data);
    savedGame(data);
    const std::string before = readAll(store);
    {
        auto ro = Mount::readOnly(data);
        if (!ro) GTEST_SKIP() << Mount::why();
        Played p = playOn(data);
        EXPECT_EQ(p.coins, 4321);
        EXPECT_TRUE(p.itemOwned);
        EXPECT_EQ(p.status, stage::StoreStatus::NotSaved);
        ASSERT_EQ(p.messages.size(), 1u);
        EXPECT_NE(p.messages[0].text.find("will not be saved"), std::string::npos) << p.messages[0].text;
        program::Result r = runScript(dir, data, "set TotalCoin int 5\n");
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.err.rfind("line 1: set: 'TotalCoin' could not be saved", 0), 0u) << r.err;
    }
    EXPECT_TRUE(readAll(store) == before);
    EXPECT_TRUE(keptAside(data).empty());
}
