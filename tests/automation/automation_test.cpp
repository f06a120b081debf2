// The `lookbook --headless` runner as a program: what it prints, its exit codes, and a driver talking to
// it through pipes.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/mount.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "support/temp_dir.h"

namespace fs = std::filesystem;

namespace {
// What one run of the program left behind. `rc` starts at -1, a value no exit code can take, and
// stays there when the pipes could not be made or the program died by a signal, so neither passes
// for the 0 or 2 the tests expect.
struct RunResult {
    int rc = -1;
    std::string out, err;
    // Splits `out` at its newlines. The newline that ends the last line adds no empty entry, so
    // "a\nb\n" gives two lines, and a run that printed nothing gives none.
    std::vector<std::string> lines() const {
        std::vector<std::string> v;
        std::istringstream in(out);
        std::string l;
        while (std::getline(in, l)) v.push_back(l);
        return v;
    }
};

using testsupport::TempDir;

// The parent's side of a started program: `in` is the write end of its standard input, `out` and
// `err` the read ends of its output. The caller owns all three: close `in`, drain the other two
// with readAll (which closes them), then call finish.
struct Child {
    pid_t pid = -1;
    int in = -1, out = -1, err = -1;
};

// Starts args[0] with its three standard streams on pipes. execv does not search PATH, so args[0]
// has to be a path to the binary.
Child spawn(const std::vector<std::string>& args) {
    int i[2], o[2], e[2];
    if (pipe(i) || pipe(o) || pipe(e)) return {};
    Child c;
    c.pid = fork();
    if (c.pid == 0) {
        dup2(i[0], 0);
        dup2(o[1], 1);
        dup2(e[1], 2);
        // The copies on 0, 1 and 2 stay open. The originals must go, above all i[1]: a child
        // holding the write end of its own standard input would never see it end.
        for (int fd : {i[0], i[1], o[0], o[1], e[0], e[1]}) close(fd);
        std::vector<char*> argv;
        // execv takes pointers to non-const char. The strings they point into belong to `args`,
        // which lives until the new program replaces this one.
        for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        // Reached only when execv failed. _exit leaves out the exit handlers and the buffered
        // output the fork copied from the test program, and 127 cannot be mistaken for the
        // runner's own 0 or 2.
        _exit(127);
    }
    // The child's ends are closed here too. While the parent still held o[1] or e[1], readAll
    // would wait for an end of file that could not come.
    close(i[0]);
    close(o[1]);
    close(e[1]);
    c.in = i[1];
    c.out = o[0];
    c.err = e[0];
    return c;
}

// Reads until every write end of the pipe is closed, so it normally returns when the child exits,
// then closes `fd`. Bytes are appended by count, so zero bytes in the output are kept.
std::string readAll(int fd) {
    std::string s;
    char buf[65536];
    ssize_t n;
    while ((n = read(fd, buf, sizeof buf)) > 0) s.append(buf, n);
    close(fd);
    return s;
}

// Waits for the child and collects its exit code, or -1 when a signal ended it. Call it after the
// output has been read: a child blocked on a full pipe would never exit.
int finish(Child& c) {
    int status = 0;
    waitpid(c.pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Runs a script given as text on standard input.
RunResult runScript(const std::string& script, const fs::path& dataDir, std::vector<std::string> extra = {}) {
    // The "-" makes the runner read its script from standard input, and the `extra` arguments
    // follow the fixed ones.
    std::vector<std::string> args = {LOOKBOOK_BIN, "--headless", "--script", "-", "--data-dir", dataDir.string()};
    args.insert(args.end(), extra.begin(), extra.end());
    Child c = spawn(args);
    (void)!write(c.in, script.data(), script.size());
    // Closing the pipe is what ends a script that has no `quit`; without it the runner would go on
    // waiting for another line while readAll waits for the runner.
    close(c.in);
    RunResult r;
    r.out = readAll(c.out);
    r.err = readAll(c.err);
    r.rc = finish(c);
    return r;
}

// Every line must be one valid JSON value in valid UTF-8 (the reader refuses anything else).
nlohmann::json parsed(const std::string& line) {
    // A line that does not parse is recorded as a failure with its first 200 bytes, and null is
    // returned in its place, so the exception does not hide which line was at fault.
    try {
        return nlohmann::json::parse(line);
    } catch (const nlohmann::json::exception& e) {
        ADD_FAILURE() << e.what() << ": " << line.substr(0, 200);
        return nullptr;
    }
}
} // namespace

// Runs one long script and checks its two dumps, one before and one after `restart`. The line
// after `quit` is no command and would end the run with 2, so exit code 0 also proves that reading
// stopped at `quit`.
TEST(Automation, EveryCommandOnAFreshDataFolder) {
    TempDir data;
    const std::string script = R"(# every command
device 720 1280
seed 3
clock 1767225600000

launch
wait 0.5
tap 320 568
down 100 100
move 120 140
up 120 140
key back
key other
background
foreground
online no
iconad yes
xpromo reward-failed
xpromo reward-earned
xpromo reward-loaded
native soundOff
native bannerAdScaleGet 1 100
native admobAdReceive 1
set CustomInt int 5
set CustomBool bool true
set CustomFloat float 0.25
set CustomText text two  words
get CustomInt
get CustomBool
get CustomFloat
get CustomText
get NoSuchKey
nodes
dump
wait 2
restart
dump
quit
this line is never read
)";
    RunResult r = runScript(script, data.path());
    ASSERT_EQ(r.rc, 0) << r.err;
    auto lines = r.lines();
    // Only five `get`, one `nodes` and two `dump` print anything, which makes eight lines; the
    // commands that set, tap or wait are silent. The indexes below rely on this order.
    ASSERT_EQ(lines.size(), 8u) << r.out.substr(0, 500);
    for (const auto& l : lines) parsed(l);

    EXPECT_EQ(parsed(lines[0])["value"].get<double>(), 5);
    EXPECT_EQ(parsed(lines[0])["key"].get<std::string>(), "CustomInt");
    EXPECT_TRUE(parsed(lines[1])["value"].get<bool>());
    EXPECT_EQ(parsed(lines[2])["value"].get<double>(), 0.25);
    EXPECT_EQ(parsed(lines[3])["value"].get<std::string>(), "two  words");
    EXPECT_TRUE(parsed(lines[4])["value"].is_null());
    EXPECT_TRUE(parsed(lines[5])["nodes"].is_array());

    // The first dump. Of the commands before it only `wait 0.5` moves time, so `t` is 0.5 however
    // many taps and keys came between.
    auto d = parsed(lines[6]);
    EXPECT_NEAR(d["t"].get<double>(), 0.5, 1e-9);
    // Which scene runs is the game's business (the back key may even end it); the keys are the runner's.
    EXPECT_TRUE(d.contains("scene"));
    EXPECT_TRUE(d["stack"].is_array());
    auto& g = d["globals"];
    EXPECT_EQ(g["TotalCoin"].get<double>(), 1000);
    EXPECT_EQ(g["CurrentLevel"].get<double>(), 1);
    EXPECT_NEAR(g["MusicSound"].get<double>(), 0.3, 1e-9);
    EXPECT_TRUE(g["LockManage"].get<bool>());
    EXPECT_EQ(g["DressupSetItem"].size(), 25u);
    EXPECT_EQ(g["ViewResolutionSize"][0].get<double>(), 640);
    EXPECT_TRUE(g["ExitName"].is_string());
    EXPECT_EQ(g["CurscreenSize"][0].get<double>(), 720);
    EXPECT_NEAR(g["GameLayerPositionY"].get<double>(), 0.8889, 1e-3);
    auto& s = d["store"];
    EXPECT_TRUE(s["isGameLaunchFirstTime1"].get<bool>());
    EXPECT_TRUE(s["DressupCoin_20_5"].get<bool>());
    EXPECT_FALSE(s["DressupCoin_20_6"].get<bool>());
    // The script's clock is in milliseconds and this value in seconds: 1767225600000 becomes
    // 1767225600, and 60 less is 1767225540.
    EXPECT_EQ(s["AdCounter"].get<double>(), 1767225600 - 60);
    // The 100 is the second argument of `native bannerAdScaleGet 1 100` and 1280 the height given
    // to `device`, so the scale is 1 - 0.078125 = 0.921875.
    EXPECT_NEAR(s["AdScale"].get<double>(), 1.0 - 100.0 / 1280, 1e-6);
    // `native soundOff` silences the music and the effects, while the MusicSound global checked
    // above keeps its 0.3.
    EXPECT_EQ(d["music"]["volume"].get<double>(), 0);
    EXPECT_EQ(d["effectsVolume"].get<double>(), 0);
    EXPECT_TRUE(d["music"].contains("file"));
    EXPECT_TRUE(d["music"]["playing"].is_boolean());
    bool sawNetwork = false;
    for (const auto& c : d["host"]) sawNetwork |= c["method"].get<std::string>() == "NetworkisConnected";
    EXPECT_FALSE(sawNetwork);
    // Counts the log lines that are exactly the first text or begin with the second; rfind with
    // position 0 matches only at the start. The sum must be two.
    int squeezeLines = 0;
    for (const auto& l : d["logs"]) squeezeLines += l.get<std::string>() == "Cur View Scale 1.000000" || l.get<std::string>().rfind("set View Scale ", 0) == 0;
    EXPECT_EQ(squeezeLines, 2);
    for (const char* k : {"sounds", "stops", "analytics", "host", "xpromo", "messages", "urls", "logs"})
        EXPECT_TRUE(d[k].is_array()) << k;
    EXPECT_TRUE(d["quit"].is_boolean());

    // The second dump, after `wait 2` and `restart`. Time runs on across the restart, 0.5 + 2 =
    // 2.5, and LockManage, true in the first dump, is false again.
    auto after = parsed(lines[7]);
    EXPECT_NEAR(after["t"].get<double>(), 2.5, 1e-9) << "time counts from the first launch";
    EXPECT_FALSE(after["globals"]["LockManage"].get<bool>()) << "restart resets the globals";
    EXPECT_EQ(after["globals"]["UserUd"].get<double>(), g["UserUd"].get<double>()) << "and keeps the store";
    EXPECT_EQ(after["store"]["CustomInt"].get<double>(), 5);
    // CustomInt shows that stored values outlive a restart, but AdScale does not keep its
    // 0.921875: it is back at 1.
    EXPECT_NEAR(after["store"]["AdScale"].get<double>(), 1.0, 1e-9);
    for (const auto& l : after["logs"])
        EXPECT_NE(l.get<std::string>(), "Cur View Scale 1.000000") << "the lists hold only what came since the previous dump";
    EXPECT_TRUE(fs::exists(fs::path(data.path()) / "settings.sqlite"));
}

// `dump` does not start the game, so it has to cope with there being none: a null scene, an empty
// stack and time 0. at(0) throws when nothing was printed, which fails the test instead of reading
// past the end.
TEST(Automation, DumpBeforeLaunchHasNoScene) {
    TempDir data;
    RunResult r = runScript("dump\n", data.path());
    ASSERT_EQ(r.rc, 0) << r.err;
    auto d = parsed(r.lines().at(0));
    EXPECT_TRUE(d["scene"].is_null());
    EXPECT_TRUE(d["stack"].empty());
    EXPECT_EQ(d["t"].get<double>(), 0);
}

TEST(Automation, FailuresNameTheLineAndExitTwo) {
    struct Case {
        const char* script;
        int line;
        // An empty text is found in every message, so a case without `says` checks only the exit
        // code and the line number.
        const char* says = "";
    } cases[] = {
        {"bogus\n", 1},
        {"# comment\n\nwait\n", 3},
        {"wait soon\n", 1},
        {"launch\ndevice 100 200\n", 2},
        {"wait 1\nseed 4\n", 2},
        {"wait 1\nclock 5\n", 2},
        {"tap 1\n", 1},
        {"key up\n", 1},
        {"online maybe\n", 1},
        {"xpromo banner-loaded\n", 1},
        {"native noSuchCallback\n", 1},
        {"native bannerAdScaleGet 1\n", 1},
        {"set K int many\n", 1},
        {"set K bool yes\n", 1},
        {"set K list 1\n", 1},
        {"set K int 3000000000\n", 1},
        {"set K float nan\n", 1},
        {"wait inf\n", 1},
        {"wait nan\n", 1},
        {"tap nan 5\n", 1},
        {"device inf 100\n", 1},
        {"get\n", 1},
        {"launch\ntappic NoSuchPicture.png\n", 2},
        {"tappic X.png 0\n", 1},
        // Values beyond their bounds are refused with a line that says what fits.
        {"wait 1e12\n", 1, "wait needs seconds, from 0 to 86400"},
        {"wait 1e300\n", 1, "wait needs seconds"},
        {"wait 86400.5\n", 1, "wait needs seconds"},
        {"clock 9223372036854775807\nwait 1\n", 1, "clock needs milliseconds"},
        {"clock 99999999999999999999\n", 1, "clock needs milliseconds"},
        {"clock -1\n", 1, "clock needs milliseconds"},
        {"clock 2147483640000\nwait 60\n", 2, "wait would move the clock past"},
        {"seed 99999999999999999999\n", 1, "seed needs"},
        {"device 1e-30 1e-30\nscreenshot x.png\n", 1, "device needs a width and a height in pixels, each from 64"},
        {"device 640 9000\n", 1, "device needs"},
        {"tap 1e300 5\n", 1, "tap needs X Y"},
        {"down 5 -2000000\n", 1, "down needs X Y"},
        {"tappic X.png 99999999999\n", 1, "tappic needs"},
        {"native bannerAdScaleGet 1e300 5\n", 1, "bannerAdScaleGet: argument 1 does not fit an int: '1e300'"},
        {"native bannerAdScaleGet 1 1e300\n", 1, "argument 2 does not fit a float"},
        {"native admobAdReceive -1e39\n", 1, "argument 1 does not fit a float"},
        {"native bannerAdScaleGet nan 5\n", 1, "argument 1 does not fit an int: 'nan'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        // Each case gets its own folder, so nothing an earlier script stored can change the
        // outcome.
        TempDir data;
        RunResult r = runScript(c.script, data.path());
        EXPECT_EQ(r.rc, 2);
        EXPECT_EQ(r.err.rfind("line " + std::to_string(c.line) + ": ", 0), 0u) << r.err;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
    }
}

TEST(Automation, MissingScriptOrBadArgumentsExitTwo) {
    // Three ways to start it wrongly: no script named, a script that does not exist, and an
    // unknown option beside a valid script.
    for (std::vector<std::string> args : {std::vector<std::string>{LOOKBOOK_BIN, "--headless"},
                                          {LOOKBOOK_BIN, "--headless", "--script", "/no/such/file"},
                                          {LOOKBOOK_BIN, "--headless", "--script", "-", "--frobnicate"}}) {
        Child c = spawn(args);
        // Standard input ends at once, so a runner that accepted the arguments after all would
        // finish with an empty script instead of hanging the test.
        close(c.in);
        readAll(c.out);
        std::string err = readAll(c.err);
        EXPECT_EQ(finish(c), 2) << err;
        EXPECT_FALSE(err.empty());
    }
}

TEST(Automation, ADriverTalksThroughPipesLineByLine) {
    TempDir data;
    Child c = spawn({LOOKBOOK_BIN, "--headless", "--script", "-", "--data-dir", data.path()});
    // Sends one command and returns its answer without the newline. Standard input stays open
    // meanwhile, so the answer arrives only if the runner flushes each line as it prints it.
    auto ask = [&](const std::string& line) {
        std::string l = line + "\n";
        (void)!write(c.in, l.data(), l.size());
        // The answer must come before the next command is sent.
        std::string got;
        char ch;
        // Reading byte by byte takes nothing beyond the newline. Each byte may take up to 10
        // seconds; after that the loop gives up and `parsed` reports the empty or cut answer.
        pollfd p{c.out, POLLIN, 0};
        while (poll(&p, 1, 10000) > 0 && read(c.out, &ch, 1) == 1 && ch != '\n') got += ch;
        return got;
    };
    // `get` needs a running game, so the first one launches it.
    auto first = parsed(ask("get TotalCoin"));
    EXPECT_EQ(first["value"], 1000);
    (void)!write(c.in, "set TotalCoin int 7\n", 20);
    // `set` prints nothing, so the next line to arrive belongs to this `get`.
    auto second = parsed(ask("get TotalCoin"));
    EXPECT_EQ(second["value"], 7);
    (void)!write(c.in, "quit\n", 5);
    close(c.in);
    readAll(c.out);
    readAll(c.err);
    EXPECT_EQ(finish(c), 0);
}

TEST(Automation, ScreenshotWritesAPictureOrSaysRenderingIsUnavailable) {
    TempDir data;
    fs::path png = fs::path(data.path()) / "shot.png";
    RunResult r = runScript("launch\nscreenshot " + png.string() + "\n", data.path());
    // A machine without a renderer passes too, but only with this exact message; any other failure
    // that exits with 2 is still caught.
    if (r.rc == 2) {
        EXPECT_EQ(r.err, "line 2: rendering unavailable\n");
        return;
    }
    ASSERT_EQ(r.rc, 0) << r.err;
    auto v = parsed(r.lines().at(0));
    EXPECT_EQ(v["screenshot"].get<std::string>(), png.string());
    EXPECT_GT(v["width"].get<double>(), 0);
    EXPECT_GT(v["height"].get<double>(), 0);
    EXPECT_TRUE(fs::exists(png));
}

TEST(Automation, SampleScriptsRun) {
    for (const char* name : {"first-launch.txt", "banner-pause.txt"}) {
        SCOPED_TRACE(name);
        TempDir data;
        Child c = spawn({LOOKBOOK_BIN, "--headless", "--script", std::string(LOOKBOOK_SAMPLES) + "/" + name,
                         "--data-dir", data.path()});
        // These scripts come from files, so standard input is not needed.
        close(c.in);
        std::string out = readAll(c.out);
        std::string err = readAll(c.err);
        ASSERT_EQ(finish(c), 0) << err;
        std::istringstream in(out);
        std::string l;
        std::vector<nlohmann::json> values;
        while (std::getline(in, l)) values.push_back(parsed(l));
        ASSERT_FALSE(values.empty());
        // Values are checked by position, so adding or removing a printing command in a sample
        // script shifts the indexes here.
        if (std::string(name) == "banner-pause.txt") {
            ASSERT_EQ(values.size(), 5u);
            EXPECT_NEAR(values[0]["value"].get<double>(), 0.9, 1e-6);
            EXPECT_FALSE(values[1]["value"].get<bool>());
            EXPECT_EQ(values[2]["value"].get<std::string>(), "180000");
            EXPECT_TRUE(values[3]["value"].get<bool>());
            EXPECT_EQ(values[4]["value"].get<std::string>(), "0");
        } else {
            EXPECT_EQ(values[0]["value"].get<double>(), 1000);
            EXPECT_TRUE(values[1]["value"].get<bool>());
            EXPECT_FALSE(values[2]["value"].get<bool>());
            // values[3] is a dump and values[4] a single `get`; UserUd has no fixed expected
            // value, so the two are compared with each other.
            EXPECT_EQ(values[4]["value"].get<double>(), values[3]["globals"]["UserUd"].get<double>());
        }
    }
}

TEST(Automation, TheBoundsThemselvesAreAccepted) {
    TempDir data;
    RunResult r = runScript("device 64 8192\nclock 2147483000000\nwait 1\ntap -1000000 1000000\n"
                            "native bannerAdScaleGet -2147483648 3.4e38\ntappic MS_Play.png 1000000\n",
                            data.path());
    EXPECT_EQ(r.rc, 2);
    EXPECT_EQ(r.err.rfind("line 6: no visible node shows 'MS_Play.png' (#1000000)", 0), 0u) << r.err;
}

// The quoted word is cut, 40 characters in the first case, and its full size follows: 1 << 20 is
// 1048576 bytes. Control bytes and bytes that are not UTF-8 appear as \x and two hex digits, a
// backslash is doubled, and a valid accented letter stays as it is.
TEST(Automation, ErrorLinesQuoteAShortEscapedPrefixOfTheWord) {
    struct Case {
        std::string script, says;
    } cases[] = {
        {std::string(1 << 20, 'w') + "\n", "unknown command '" + std::string(40, 'w') + "'... (1048576 bytes)"},
        {"bo\x1b[2Jgus\x01\n", "unknown command 'bo\\x1B[2Jgus\\x01'"},
        {"xpromo \xff\xfe" + std::string(100, 'x') + "\n", "unknown xpromo event '\\xFF\\xFE"},
        {"native caf\xc3\xa9\\\x7f\n", "unknown native callback 'caf\xc3\xa9\\\\\\x7F'"},
        {"native admobAdReceive " + std::string(5000, '9') + "x\n", "not a number: '999"},
        {"launch\ntappic " + std::string(300, 'p') + ".png\n", "no visible node shows 'ppp"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.says);
        TempDir data;
        RunResult r = runScript(c.script, data.path());
        EXPECT_EQ(r.rc, 2);
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err.substr(0, 300);
        EXPECT_LT(r.err.size(), 200u);
        // Stops before the last byte, the newline that ends the message. The cast matters because
        // bytes from 0x80 up are negative in a signed char and would fail the comparison.
        for (size_t i = 0; i + 1 < r.err.size(); ++i)
            EXPECT_GE(static_cast<unsigned char>(r.err[i]), 0x20) << "a raw control byte at " << i;
    }
}

TEST(Automation, EveryLineIsValidUtf8JsonWhateverTheBytes) {
    TempDir data;
    const std::string bad = "caf\xe9 \xff\xfe \xc3\xa9 \xed\xa0\x80 \xf4\x90\x80\x80 \x01 end";
    // The literals are split after \xff because a hex escape takes every hex digit that follows,
    // so the 1 would become part of it.
    RunResult r = runScript("set K\xff" "1 text " + bad + "\nset Plain text " + bad + "\nget K\xff" "1\nget Plain\n"
                                "get \xc0\xaf\ndump\n",
                            data.path());
    ASSERT_EQ(r.rc, 0) << r.err;
    auto lines = r.lines();
    ASSERT_EQ(lines.size(), 4u);
    for (const auto& l : lines) parsed(l);  // the reader refuses anything that is not UTF-8
    const std::string replaced = "caf\xef\xbf\xbd \xef\xbf\xbd";  // U+FFFD for each byte that is not UTF-8
    // The same replacement must show in a key, in a value and in the dump's store, so that a
    // driver can look up in the dump the key it was given by `get`.
    auto first = parsed(lines[0]);
    EXPECT_EQ(first["key"], "K\xef\xbf\xbd" "1");
    EXPECT_EQ(first["value"].get<std::string>().rfind(replaced, 0), 0u) << lines[0];
    EXPECT_NE(first["value"].get<std::string>().find(" \xc3\xa9 "), std::string::npos) << "valid UTF-8 is kept";
    EXPECT_EQ(parsed(lines[1])["value"], first["value"]) << "the same way for every value";
    EXPECT_TRUE(parsed(lines[2])["value"].is_null());
    auto store = parsed(lines[3])["store"];
    EXPECT_EQ(store["K\xef\xbf\xbd" "1"], first["value"]);
    EXPECT_EQ(store["Plain"], first["value"]);
}

namespace {
// Runs a script with standard output sent to `fd` (closed here).
RunResult runWithStdout(const std::string& script, const fs::path& dataDir, int fd) {
    // Only standard input and standard error get pipes; standard output goes to the caller's `fd`,
    // so `out` stays empty in the result.
    int i[2], e[2];
    if (pipe(i) || pipe(e)) return {};
    pid_t pid = fork();
    if (pid == 0) {
        dup2(i[0], 0);
        dup2(fd, 1);
        dup2(e[1], 2);
        for (int f : {i[0], i[1], e[0], e[1], fd}) close(f);
        execl(LOOKBOOK_BIN, LOOKBOOK_BIN, "--headless", "--script", "-", "--data-dir", dataDir.c_str(), nullptr);
        _exit(127);
    }
    // The child has its own copy by now. The parent gives up `fd` here, so the caller must not use
    // or close it afterwards.
    close(fd);
    close(i[0]);
    close(e[1]);
    (void)!write(i[1], script.data(), script.size());
    close(i[1]);
    RunResult r;
    r.err = readAll(e[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    r.rc = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}
} // namespace

TEST(Automation, AFailedWriteOfStandardOutputEndsTheScriptWithTwo) {
    TempDir data;
    RunResult full = runWithStdout("launch\nget TotalCoin\nwait 1\n", data.path(), open("/dev/full", O_WRONLY));
    EXPECT_EQ(full.rc, 2);
    EXPECT_EQ(full.err, "line 2: cannot write standard output\n");

    // A reader that went away: the pipe's write fails instead of ending the program by a signal.
    int p[2];
    ASSERT_EQ(pipe(p), 0);
    // The read end is closed before the fork, so the child inherits no reader and its first write
    // fails. Death by SIGPIPE would give -1 here, not 2.
    close(p[0]);
    RunResult gone = runWithStdout("dump\n", data.path(), p[1]);
    EXPECT_EQ(gone.rc, 2);
    EXPECT_EQ(gone.err, "line 1: cannot write standard output\n");
}

TEST(Automation, AScreenshotThatCannotBeWrittenFailsAndLeavesNothing) {
    TempDir data;
    RunResult device = runScript("launch\nscreenshot /dev/full\n", data.path());
    if (device.rc == 2 && device.err == "line 2: rendering unavailable\n") GTEST_SKIP() << "no renderer";
    EXPECT_EQ(device.rc, 2);
    EXPECT_EQ(device.err, "line 2: /dev/full is a device, not a regular file; it was left as it is\n");
    EXPECT_TRUE(device.out.empty());

    RunResult nofolder = runScript("screenshot " + (fs::path(data.path()) / "no" / "shot.png").string() + "\n", data.path());
    EXPECT_EQ(nofolder.rc, 2);
    EXPECT_NE(nofolder.err.find("line 1: cannot write "), std::string::npos) << nofolder.err;

    // A full disk: a file system too small for the picture, where this test may mount one.
    fs::path small = fs::path(data.path()) / "small";
    fs::create_directories(small);
    if (mount("tmpfs", small.c_str(), "tmpfs", 0, "size=16k") != 0)
        GTEST_SKIP() << "cannot mount a small file system here (" << std::strerror(errno) << "); full disk untested";
    RunResult r = runScript("launch\nwait 1\nscreenshot " + (small / "shot.png").string() + "\n", data.path());
    // Looked at while the small file system is still mounted. Once it is gone, the path shows the
    // empty folder beneath it and the check would pass whatever had been left.
    const bool empty = fs::is_empty(small);
    // MNT_DETACH takes the mount out of the tree even if something still uses it, so the temporary
    // folder can be removed afterwards.
    umount2(small.c_str(), MNT_DETACH);
    EXPECT_EQ(r.rc, 2);
    EXPECT_EQ(r.err.rfind("line 3: cannot write " + (small / "shot.png").string() + ": No space left on device", 0), 0u)
        << r.err;
    EXPECT_TRUE(r.out.empty());
    EXPECT_TRUE(empty) << "no partial picture or temporary file is left";
}

TEST(Automation, EveryCommandThatNeedsAGameLaunchesItAndNoOtherDoes) {
    struct Case {
        const char* command;
        bool launches;
    } cases[] = {
        {"launch", true},           {"wait 0", true},         {"tap 1 1", true},          {"down 1 1", true},
        {"move 1 1", true},         {"up 1 1", true},         {"tappic MS_Play.png", true}, {"key back", true},
        {"key other", true},        {"background", true},     {"foreground", true},       {"restart", true},
        {"get TotalCoin", true},    {"nodes", true},          {"screenshot DATA/shot.png", true},
        {"online no", false},       {"iconad yes", false},    {"xpromo reward-loaded", false},
        {"native soundOn", false},  {"set K int 1", false},   {"dump", false},            {"briefs", false},
        {"closet", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        TempDir data;
        std::string command = c.command;
        // DATA stands for this case's temporary folder, whose path is not known when the table is
        // written.
        if (auto at = command.find("DATA"); at != std::string::npos) command.replace(at, 4, data.path());
        // `seed` is refused once the game runs (tappic finds nothing on the first frame, after launching).
        RunResult r = runScript(command + "\nseed 5\n", data.path());
        if (c.launches) {
            const std::string want = command.rfind("tappic", 0) == 0 ? "line 1: no visible node shows"
                                                                     : "line 2: seed must come before launch";
            EXPECT_EQ(r.err.rfind(want, 0), 0u) << r.err;
            EXPECT_TRUE(fs::exists(fs::path(data.path()) / "settings.sqlite"));
        } else {
            EXPECT_EQ(r.rc, 0) << r.err;
            // A second run on the same folder asks directly. `dump` starts nothing, so a null
            // scene means the command did not either; back() skips whatever the command itself
            // printed.
            RunResult d = runScript(command + "\ndump\n", data.path());
            EXPECT_TRUE(parsed(d.lines().back())["scene"].is_null());
        }
    }
}
