// A lookbook the program cannot write, through the real program: a folder it may only read, a full disk
// and a journal left in the middle of a change by another program. What it holds is still listed and
// exported, saving says why it cannot, and nothing of the folder changes. Commands that only read
// create nothing and say an error once.
#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "support/child.h"
#include "support/looks_support.h"
#include "support/program.h"
#include "automation/Harness.h"
#include "looks/LookStore.h"

using nlohmann::json;
using namespace lookstest;

namespace {

// How the program is run: as the folder's owner, as a user who may only read it, or with a disk that
// takes no more than a kilobyte in any file.
enum class As { Owner, Reader, FullDisk };

struct Ran {
    int rc = -1;
    std::string out, err;
};

constexpr uid_t kNobody = 65534;

// A folder the reader may only read: as root the program runs as an unprivileged user (root writes
// anywhere), otherwise the folder and its files lose their write permission for as long as this lives.
class Readable {
public:
    explicit Readable(const std::string& dir) : dir_(dir) {
        if (geteuid() == 0) {
            chmod(dir.c_str(), 0755);
            return;
        }
        for (const auto& e : fs::directory_iterator(dir)) chmod(e.path().c_str(), 0444);
        chmod(dir.c_str(), 0555);
    }
    ~Readable() {
        if (geteuid() == 0) return;
        chmod(dir_.c_str(), 0755);
        for (const auto& e : fs::directory_iterator(dir_)) chmod(e.path().c_str(), 0644);
    }

private:
    std::string dir_;
};

Ran run(const TempDir& work, As as, const std::vector<std::string>& args, const std::string& script = {}) {
    const std::string out = work.file("out.txt"), err = work.file("err.txt"), in = work.file("script.txt");
    writeAll(in, script);
    pid_t p = fork();
    if (p == 0) {
        auto to = [](const std::string& file, int fd, int flags) {
            int f = open(file.c_str(), flags, 0644);
            if (f >= 0) dup2(f, fd), close(f);
        };
        to(in, 0, O_RDONLY);
        to(out, 1, O_WRONLY | O_CREAT | O_TRUNC);
        to(err, 2, O_WRONLY | O_CREAT | O_TRUNC);
        if (as == As::Reader && geteuid() == 0 && (setgroups(0, nullptr) != 0 || setgid(kNobody) != 0 || setuid(kNobody) != 0))
            _exit(126);
        if (as == As::FullDisk) {
            signal(SIGXFSZ, SIG_IGN);
            rlimit l{};
            getrlimit(RLIMIT_FSIZE, &l);
            l.rlim_cur = 1024;
            setrlimit(RLIMIT_FSIZE, &l);
        }
        std::vector<char*> argv = {const_cast<char*>(LOOKBOOK_BIN)};
        for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    Ran r;
    r.rc = program::wait(p);
    r.out = readAll(out);
    r.err = readAll(err);
    return r;
}

// A lookbook of two looks whose cards take many pages (a change to them spills out of any cache).
void twoLooks(const std::string& dataDir) {
    auto s = looks::LookStore::open(looks::looksPathIn(dataDir));
    // Noise does not compress: a picture of some 120 kB.
    stage::Image noise;
    noise.width = noise.height = 180;
    noise.rgba.resize(size_t(noise.width) * noise.height * 4);
    uint32_t x = 12345;
    for (auto& b : noise.rgba) b = uint8_t((x = x * 1103515245u + 12345u) >> 24);
    std::vector<uint8_t> card;
    ASSERT_TRUE(stage::encodePng(noise, &card));
    for (int v = 0; v < 2; ++v) {
        looks::StoreError err;
        ASSERT_TRUE(s->save(sampleLook(v), card, &err)) << err.message;
    }
}

// Another SQLite program that stops in the middle of a change to every card, its journal left behind.
void leaveHotJournal(const std::string& path) {
    testsupport::Child c([&](int) {
        Sql sql(path);
        sql.exec("PRAGMA journal_mode=DELETE; PRAGMA cache_size=1; BEGIN;"
                 "UPDATE looks SET card = card || zeroblob(65536);"
                 "INSERT INTO looks(saved, mode, items, background, card) SELECT saved, mode, items, background, card FROM looks;");
        _exit(0);  // gone before the connection could close and roll the change back
    });
    ASSERT_GT(c.pid(), 0);
    c.reap();
    ASSERT_GT(fs::file_size(path + "-journal"), 512u) << "the change was left in the middle";
}

// Every file of a folder with its bytes.
std::map<std::string, std::string> snapshot(const std::string& dir) {
    std::map<std::string, std::string> out;
    for (const auto& e : fs::directory_iterator(dir)) out[e.path().filename().string()] = readAll(e.path().string());
    return out;
}

int lookCount(const std::string& line) { return int(json::parse(line)["looks"].size()); }

} // namespace

TEST(UnwritableLookbook, WhatItHoldsIsListedAndExportedAndSavingSaysWhy) {
    if (geteuid() == 0 && access(LOOKBOOK_BIN, X_OK) == 0) {
        // The unprivileged user must reach the program (a build tree inside a private home cannot).
        TempDir probe;
        if (run(probe, As::Reader, {"--version"}).rc != 0) GTEST_SKIP() << "the program cannot run as an unprivileged user here";
    }
    struct Case {
        const char* name;
        As as;
        bool journal;     // another program left a change half done
        bool played;      // ...and the journal can be played back here
    } cases[] = {
        {"a folder it may only read", As::Reader, false, false},
        {"a full disk", As::FullDisk, false, false},
        {"a journal left half done", As::Owner, true, true},
        {"a journal left half done in a folder it may only read", As::Reader, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir work, data, exports;
        chmod(exports.path().c_str(), 0777);
        chmod(work.path().c_str(), 0755);
        twoLooks(data.path());
        const std::string path = looks::looksPathIn(data.path());
        std::vector<uint8_t> card;
        {
            auto s = looks::LookStore::open(path);
            looks::StoreError err;
            ASSERT_TRUE(s->card(1, &card, &err));
        }
        if (c.journal) leaveHotJournal(path);
        const auto before = snapshot(data.path());
        Readable readable(data.path());
        const bool cannotWrite = c.as != As::Owner;

        Ran list = run(work, c.as, {"looks", "--data-dir", data.path()});
        if (c.journal && !c.played) {
            // Nothing can be read as it was before the change: the player is told what to do, once.
            EXPECT_EQ(list.rc, 2);
            EXPECT_EQ(program::lineCount(list.err), 1) << list.err;
            EXPECT_NE(list.err.find("journal"), std::string::npos) << list.err;
            EXPECT_NE(list.err.find("Make the folder writable"), std::string::npos) << list.err;
            EXPECT_EQ(snapshot(data.path()), before);
            continue;
        }
        ASSERT_EQ(list.rc, 0) << list.err;
        EXPECT_EQ(lookCount(list.out), 2) << "the change left half done is undone";
        if (cannotWrite) {
            EXPECT_EQ(program::lineCount(list.err), 1) << list.err;
            EXPECT_NE(list.err.find("new looks cannot be saved"), std::string::npos) << list.err;
        } else {
            EXPECT_EQ(list.err, "");
            EXPECT_FALSE(fs::exists(path + "-journal"));
        }
        if (c.as != As::FullDisk) {
            const std::string file = exports.file("card.png");
            Ran exported = run(work, c.as, {"looks", "export", "1", file, "--data-dir", data.path()});
            EXPECT_EQ(exported.rc, 0) << exported.err;
            EXPECT_EQ(readAll(file), std::string(card.begin(), card.end())) << "the card as it was saved";
        }

        // The game itself: the looks are there, and a change says why it cannot be made.
        Ran game = run(work, c.as, {"--headless", "--script", "-", "--data-dir", data.path(), "--content", defaultContentDir()},
                       "looks\nlook delete 1\n");
        const std::string firstLine = game.out.substr(0, game.out.find('\n'));
        EXPECT_EQ(lookCount(firstLine), 2) << game.out << game.err;
        if (cannotWrite) {
            EXPECT_EQ(game.rc, 2);
            EXPECT_NE(game.err.find("cannot be written"), std::string::npos) << game.err;
            EXPECT_NE(game.err.find("Nothing was deleted"), std::string::npos) << game.err;
            if (c.as == As::Reader) {
                EXPECT_EQ(snapshot(data.path()), before) << "nothing in the folder changed";
            }
        } else {
            EXPECT_EQ(game.rc, 0) << game.err;
        }
        auto s = looks::LookStore::open(path, looks::LookStore::Access::ReadOnly);
        looks::StoreError err;
        EXPECT_EQ(s->count(&err), cannotWrite ? 2 : 1);
    }
}

// `lookbook looks` only reads: a folder that is not there stays so, a damaged file stays where and as
// it is, and each failure is one line.
TEST(UnwritableLookbook, CommandsThatOnlyReadCreateNothingAndSayAnErrorOnce) {
    TempDir work, data;
    const std::string missing = data.file("not/made");
    Ran empty = run(work, As::Owner, {"looks", "--data-dir", missing});
    EXPECT_EQ(empty.rc, 0) << empty.err;
    EXPECT_EQ(empty.out, "{\"looks\": []}\n");
    EXPECT_EQ(empty.err, "");
    Ran none = run(work, As::Owner, {"looks", "export", "1", work.file("card.png"), "--data-dir", missing});
    EXPECT_EQ(none.rc, 2);
    EXPECT_EQ(none.err, "lookbook: There is no look number 1.\n");
    EXPECT_FALSE(fs::exists(data.file("not")));
    EXPECT_FALSE(fs::exists(work.file("card.png")));

    // A lookbook in use by the game beside it reads as it is, and leaves none of SQLite's files behind.
    twoLooks(data.path());
    Ran listed = run(work, As::Owner, {"looks", "--data-dir", data.path()});
    EXPECT_EQ(listed.rc, 0) << listed.err;
    EXPECT_EQ(lookCount(listed.out), 2);
    EXPECT_EQ(snapshot(data.path()).size(), 1u) << "looks.sqlite alone";

    writeAll(looks::looksPathIn(data.path()), std::string(4096, 'x'));
    const auto before = snapshot(data.path());
    for (const auto& args : std::vector<std::vector<std::string>>{
             {"looks", "--data-dir", data.path()}, {"looks", "export", "1", work.file("card.png"), "--data-dir", data.path()}}) {
        Ran damaged = run(work, As::Owner, args);
        EXPECT_EQ(damaged.rc, 2);
        EXPECT_EQ(program::lineCount(damaged.err), 1) << damaged.err;
        EXPECT_NE(damaged.err.find("damaged"), std::string::npos) << damaged.err;
        EXPECT_EQ(damaged.out, "");
        EXPECT_EQ(snapshot(data.path()), before) << "nothing moved aside or made";
    }
}
