// The `lookbook --headless` runner as a program: what it prints, its exit codes, and a driver talking to
// it through pipes.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "support/mini_json.h"
#include "support/temp_dir.h"

namespace fs = std::filesystem;

namespace {
struct RunResult {
    int rc = -1;
    std::string out, err;
    std::vector<std::string> lines() const {
        std::vector<std::string> v;
        std::istringstream in(out);
        std::string l;
        while (std::getline(in, l)) v.push_back(l);
        return v;
    }
};

using testsupport::TempDir;

struct Child {
    pid_t pid = -1;
    int in = -1, out = -1, err = -1;
};

Child spawn(const std::vector<std::string>& args) {
    int i[2], o[2], e[2];
    if (pipe(i) || pipe(o) || pipe(e)) return {};
    Child c;
    c.pid = fork();
    if (c.pid == 0) {
        dup2(i[0], 0);
        dup2(o[1], 1);
        dup2(e[1], 2);
        for (int fd : {i[0], i[1], o[0], o[1], e[0], e[1]}) close(fd);
        std::vector<char*> argv;
        for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    close(i[0]);
    close(o[1]);
    close(e[1]);
    c.in = i[1];
    c.out = o[0];
    c.err = e[0];
    return c;
}

std::string readAll(int fd) {
    std::string s;
    char buf[65536];
    ssize_t n;
    while ((n = read(fd, buf, sizeof buf)) > 0) s.append(buf, n);
    close(fd);
    return s;
}

int finish(Child& c) {
    int status = 0;
    waitpid(c.pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Runs a script given as text on standard input.
RunResult runScript(const std::string& script, const fs::path& dataDir, std::vector<std::string> extra = {}) {
    std::vector<std::string> args = {LOOKBOOK_BIN, "--headless", "--script", "-", "--data-dir", dataDir.string()};
    args.insert(args.end(), extra.begin(), extra.end());
    Child c = spawn(args);
    (void)!write(c.in, script.data(), script.size());
    close(c.in);
    RunResult r;
    r.out = readAll(c.out);
    r.err = readAll(c.err);
    r.rc = finish(c);
    return r;
}

minijson::Value parsed(const std::string& line) {
    minijson::Value v;
    EXPECT_TRUE(minijson::parse(line, &v)) << line.substr(0, 200);
    return v;
}
} // namespace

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
    ASSERT_EQ(lines.size(), 8u) << r.out.substr(0, 500);
    for (const auto& l : lines) parsed(l);

    EXPECT_EQ(parsed(lines[0])["value"].n, 5);
    EXPECT_EQ(parsed(lines[0])["key"].s, "CustomInt");
    EXPECT_TRUE(parsed(lines[1])["value"].b);
    EXPECT_EQ(parsed(lines[2])["value"].n, 0.25);
    EXPECT_EQ(parsed(lines[3])["value"].s, "two  words");
    EXPECT_EQ(parsed(lines[4])["value"].type, minijson::Value::Null);
    EXPECT_EQ(parsed(lines[5])["nodes"].type, minijson::Value::Array);

    auto d = parsed(lines[6]);
    EXPECT_NEAR(d["t"].n, 0.5, 1e-9);
    // Which scene runs is the game's business (the back key may even end it); the keys are the runner's.
    EXPECT_TRUE(d.has("scene"));
    EXPECT_EQ(d["stack"].type, minijson::Value::Array);
    const auto& g = d["globals"];
    EXPECT_EQ(g["TotalCoin"].n, 1000);
    EXPECT_EQ(g["CurrentLevel"].n, 1);
    EXPECT_NEAR(g["MusicSound"].n, 0.3, 1e-9);
    EXPECT_TRUE(g["LockManage"].b);
    EXPECT_EQ(g["DressupSetItem"].a.size(), 25u);
    EXPECT_EQ(g["ViewResolutionSize"][0].n, 640);
    EXPECT_EQ(g["ExitName"].type, minijson::Value::String);
    EXPECT_EQ(g["CurscreenSize"][0].n, 720);
    EXPECT_NEAR(g["GameLayerPositionY"].n, 0.8889, 1e-3);
    const auto& s = d["store"];
    EXPECT_TRUE(s["isGameLaunchFirstTime1"].b);
    EXPECT_TRUE(s["DressupCoin_20_5"].b);
    EXPECT_FALSE(s["DressupCoin_20_6"].b);
    EXPECT_EQ(s["AdCounter"].n, 1767225600 - 60);
    EXPECT_NEAR(s["AdScale"].n, 1.0 - 100.0 / 1280, 1e-6);
    EXPECT_EQ(d["music"]["volume"].n, 0);
    EXPECT_EQ(d["effectsVolume"].n, 0);
    EXPECT_TRUE(d["music"].has("file"));
    EXPECT_EQ(d["music"]["playing"].type, minijson::Value::Bool);
    bool sawNetwork = false;
    for (const auto& c : d["host"].a) sawNetwork |= c["method"].s == "NetworkisConnected";
    EXPECT_FALSE(sawNetwork);
    int squeezeLines = 0;
    for (const auto& l : d["logs"].a) squeezeLines += l.s == "Cur View Scale 1.000000" || l.s.rfind("set View Scale ", 0) == 0;
    EXPECT_EQ(squeezeLines, 2);
    for (const char* k : {"sounds", "stops", "analytics", "host", "xpromo", "messages", "urls", "logs"})
        EXPECT_EQ(d[k].type, minijson::Value::Array) << k;
    EXPECT_EQ(d["quit"].type, minijson::Value::Bool);

    auto after = parsed(lines[7]);
    EXPECT_NEAR(after["t"].n, 2.5, 1e-9) << "time counts from the first launch";
    EXPECT_FALSE(after["globals"]["LockManage"].b) << "restart resets the globals";
    EXPECT_EQ(after["globals"]["UserUd"].n, g["UserUd"].n) << "and keeps the store";
    EXPECT_EQ(after["store"]["CustomInt"].n, 5);
    EXPECT_NEAR(after["store"]["AdScale"].n, 1.0, 1e-9);
    for (const auto& l : after["logs"].a)
        EXPECT_NE(l.s, "Cur View Scale 1.000000") << "the lists hold only what came since the previous dump";
    EXPECT_TRUE(fs::exists(fs::path(data.path()) / "settings.sqlite"));
}

TEST(Automation, DumpBeforeLaunchHasNoScene) {
    TempDir data;
    RunResult r = runScript("dump\n", data.path());
    ASSERT_EQ(r.rc, 0) << r.err;
    auto d = parsed(r.lines().at(0));
    EXPECT_EQ(d["scene"].type, minijson::Value::Null);
    EXPECT_TRUE(d["stack"].a.empty());
    EXPECT_EQ(d["t"].n, 0);
}

TEST(Automation, FailuresNameTheLineAndExitTwo) {
    struct Case {
        const char* script;
        int line;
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
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        TempDir data;
        RunResult r = runScript(c.script, data.path());
        EXPECT_EQ(r.rc, 2);
        EXPECT_EQ(r.err.rfind("line " + std::to_string(c.line) + ": ", 0), 0u) << r.err;
    }
}

TEST(Automation, MissingScriptOrBadArgumentsExitTwo) {
    for (std::vector<std::string> args : {std::vector<std::string>{LOOKBOOK_BIN, "--headless"},
                                          {LOOKBOOK_BIN, "--headless", "--script", "/no/such/file"},
                                          {LOOKBOOK_BIN, "--headless", "--script", "-", "--frobnicate"}}) {
        Child c = spawn(args);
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
    auto ask = [&](const std::string& line) {
        std::string l = line + "\n";
        (void)!write(c.in, l.data(), l.size());
        // The answer must come before the next command is sent.
        std::string got;
        char ch;
        pollfd p{c.out, POLLIN, 0};
        while (poll(&p, 1, 10000) > 0 && read(c.out, &ch, 1) == 1 && ch != '\n') got += ch;
        return got;
    };
    auto first = parsed(ask("get TotalCoin"));
    EXPECT_EQ(first["value"].type, minijson::Value::Null) << "nothing written before launch";
    auto second = parsed(ask("get TotalCoin"));
    (void)second;
    (void)!write(c.in, "launch\n", 7);
    auto third = parsed(ask("get TotalCoin"));
    EXPECT_EQ(third["value"].n, 1000);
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
    if (r.rc == 2) {
        EXPECT_EQ(r.err, "line 2: rendering unavailable\n");
        return;
    }
    ASSERT_EQ(r.rc, 0) << r.err;
    auto v = parsed(r.lines().at(0));
    EXPECT_EQ(v["screenshot"].s, png.string());
    EXPECT_GT(v["width"].n, 0);
    EXPECT_GT(v["height"].n, 0);
    EXPECT_TRUE(fs::exists(png));
}

TEST(Automation, SampleScriptsRun) {
    for (const char* name : {"first-launch.txt", "banner-pause.txt"}) {
        SCOPED_TRACE(name);
        TempDir data;
        Child c = spawn({LOOKBOOK_BIN, "--headless", "--script", std::string(LOOKBOOK_SAMPLES) + "/" + name,
                         "--data-dir", data.path()});
        close(c.in);
        std::string out = readAll(c.out);
        std::string err = readAll(c.err);
        ASSERT_EQ(finish(c), 0) << err;
        std::istringstream in(out);
        std::string l;
        std::vector<minijson::Value> values;
        while (std::getline(in, l)) values.push_back(parsed(l));
        ASSERT_FALSE(values.empty());
        if (std::string(name) == "banner-pause.txt") {
            ASSERT_EQ(values.size(), 5u);
            EXPECT_NEAR(values[0]["value"].n, 0.9, 1e-6);
            EXPECT_FALSE(values[1]["value"].b);
            EXPECT_EQ(values[2]["value"].s, "180000");
            EXPECT_TRUE(values[3]["value"].b);
            EXPECT_EQ(values[4]["value"].s, "0");
        } else {
            EXPECT_EQ(values[0]["value"].n, 1000);
            EXPECT_TRUE(values[1]["value"].b);
            EXPECT_FALSE(values[2]["value"].b);
            EXPECT_EQ(values[4]["value"].n, values[3]["globals"]["UserUd"].n);
        }
    }
}
