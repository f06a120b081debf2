// The lookbook's commands as the outside uses them: the sample script through the real program, the same
// list and card from `lookbook looks` without a window, the failures of each command, and the real
// program killed in the middle of saving.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <nlohmann/json.hpp>
#include <random>
#include <regex>
#include <set>
#include <sstream>

#include "support/looks_support.h"
#include "automation/ScriptRunner.h"
#include "looks/LookStore.h"
#include "play/PlayArea.h"

using nlohmann::json;
using namespace lookstest;

namespace {

struct Ran {
    int rc = -1;
    std::vector<std::string> lines;
    std::string err;
};

// The real program with `args`, run to its end.
Ran runProgram(const TempDir& work, const std::vector<std::string>& args) {
    std::vector<std::string> argv = {LOOKBOOK_BIN};
    argv.insert(argv.end(), args.begin(), args.end());
    pid_t p = program::start(argv, {}, work.file("out.txt"), work.file("err.txt"));
    Ran r;
    r.rc = program::wait(p);
    std::istringstream in(readAll(work.file("out.txt")));
    for (std::string l; std::getline(in, l);) r.lines.push_back(l);
    r.err = readAll(work.file("err.txt"));
    return r;
}

std::vector<uint8_t> cardOf(const std::string& dataDir, int64_t id) {
    auto s = looks::LookStore::open(looks::looksPathIn(dataDir));
    looks::StoreError err;
    std::vector<uint8_t> png;
    EXPECT_TRUE(s->card(id, &png, &err)) << err.message;
    return png;
}

std::vector<uint8_t> bytesOf(const std::string& file) {
    const std::string s = readAll(file);
    return {s.begin(), s.end()};
}

} // namespace

TEST(LookCommands, TheSampleScriptAndTheCommandLineAgree) {
    TempDir work, data;
    const std::string card = work.file("card.png");
    // The sample exports into the working folder; here it goes to a file of the test's.
    std::string script = readAll(std::string(LOOKBOOK_SAMPLES) + "/lookbook.txt");
    const std::string from = "look export 3 lookbook-card.png";
    ASSERT_NE(script.find(from), std::string::npos);
    script.replace(script.find(from), from.size(), "look export 3 " + card);
    writeAll(work.file("script.txt"), script);
    Ran r = runProgram(work, {"--headless", "--script", work.file("script.txt"), "--data-dir", data.path()});
    ASSERT_EQ(r.rc, 0) << r.err;
    ASSERT_EQ(r.lines.size(), 8u);
    std::vector<json> v;
    for (const auto& l : r.lines) v.push_back(json::parse(l));

    const json& first = v[0]["look"];
    EXPECT_EQ(first["id"], 1);
    EXPECT_EQ(first["mode"], "single");
    ASSERT_EQ(first["items"].size(), 20u);
    EXPECT_EQ(first["items"][0], 2);
    EXPECT_EQ(first["items"][11], 3);
    EXPECT_EQ(first["background"], 1);
    EXPECT_EQ(first["colours"], json(std::vector<int>(20, 0))) << "saved in the dressing room: its own colours";
    EXPECT_EQ(first["skin"], 0);
    EXPECT_TRUE(first["score"].is_null());
    EXPECT_TRUE(first["won"].is_null());
    EXPECT_EQ(first["saved"].get<int64_t>() / 1000, 1767225600 + 30) << "the game's wall clock";
    EXPECT_EQ(first["card"], json::array({720, 1280}));
    // Worn again over other lips: the saved lips go back on.
    EXPECT_EQ(v[1]["worn"], json::array({1, 12}));
    EXPECT_EQ(v[1]["locked"], json::array());
    EXPECT_EQ(v[1]["background"], 1);
    EXPECT_TRUE(v[1]["note"].is_null()) << "nothing was left off";
    EXPECT_TRUE(v[1]["colours"].is_null()) << "a look in its own colours";
    EXPECT_EQ(v[2]["look"]["items"], first["items"]);
    // From the score board: its score.
    EXPECT_TRUE(v[3]["look"]["score"].is_number_integer());
    EXPECT_EQ(v[4]["looks"].size(), 3u);
    EXPECT_EQ(v[4]["looks"][0]["id"], 3) << "newest first";
    EXPECT_EQ(v[5]["exported"], card);
    EXPECT_EQ(v[5]["width"], 720);
    EXPECT_EQ(v[6]["deleted"], 2);
    EXPECT_EQ(bytesOf(card), cardOf(data.path(), 3)) << "the card as it was saved";

    // Without a window: the same list, and the same card.
    Ran list = runProgram(work, {"looks", "--data-dir", data.path()});
    ASSERT_EQ(list.rc, 0) << list.err;
    ASSERT_EQ(list.lines.size(), 1u);
    EXPECT_EQ(list.lines[0], r.lines[7]);
    const std::string again = work.file("again.png");
    Ran exported = runProgram(work, {"looks", "export", "1", again, "--data-dir", data.path()});
    ASSERT_EQ(exported.rc, 0) << exported.err;
    EXPECT_EQ(json::parse(exported.lines.at(0))["exported"], again);
    EXPECT_EQ(bytesOf(again), cardOf(data.path(), 1));

    // Mistakes: one line on standard error, status 2, nothing written.
    for (const auto& bad : std::vector<std::vector<std::string>>{{"looks", "export", "2", again},
                                                                 {"looks", "export", "one", again},
                                                                 {"looks", "print"}}) {
        std::vector<std::string> args = bad;
        args.insert(args.end(), {"--data-dir", data.path()});
        Ran f = runProgram(work, args);
        EXPECT_EQ(f.rc, 2) << bad[1];
        EXPECT_TRUE(f.lines.empty());
        EXPECT_FALSE(f.err.empty());
    }
    EXPECT_EQ(runProgram(work, {"looks", "export", "2", again, "--data-dir", data.path()}).err,
              "lookbook: There is no look number 2.\n");
    EXPECT_EQ(bytesOf(again), cardOf(data.path(), 1));
}

// What a look can be coloured with, in the contract's form, before the game is launched.
TEST(PaletteCommands, ListTheSwatchesAndTheSkinTones) {
    TempDir data;
    HarnessOptions o;
    o.dataDir = data.path();
    ScriptSession s(o);
    auto run = [&](const std::string& line) {
        std::vector<std::string> out;
        std::string error;
        EXPECT_EQ(s.execute(line, out, error), ScriptSession::Result::Ok) << error;
        return out.size() == 1 ? json::parse(out[0]) : json();
    };
    const json swatches = run("swatches")["swatches"];
    ASSERT_GE(swatches.size(), 25u);
    EXPECT_EQ(swatches[0], json::parse(R"({"id": 0, "name": "own colours", "rgb": "#ffffff", "family": "own"})"));
    std::set<std::string> families;
    for (size_t i = 0; i < swatches.size(); ++i) {
        const json& w = swatches[i];
        EXPECT_EQ(w["id"], int(i));
        EXPECT_EQ(w.size(), 4u);
        EXPECT_TRUE(std::regex_match(w["rgb"].get<std::string>(), std::regex("#[0-9a-f]{6}"))) << w;
        if (i > 0) families.insert(w["family"].get<std::string>());
    }
    EXPECT_EQ(families, (std::set<std::string>{"reds", "pinks", "oranges", "yellows", "greens", "blues", "purples",
                                               "neutrals", "metallics"}));
    const json skins = run("skins")["skins"];
    ASSERT_GE(skins.size(), 8u);
    EXPECT_EQ(skins[0], json::parse(R"({"id": 0, "name": "porcelain", "rgb": "#f9d9c6"})")) << "the default tone";
    for (size_t i = 0; i < skins.size(); ++i) EXPECT_EQ(skins[i]["id"], int(i));

    std::vector<std::string> out;
    std::string error;
    EXPECT_EQ(s.execute("skins 2", out, error), ScriptSession::Result::Error);
    EXPECT_EQ(error, "skins takes no arguments");
}

// Each command's failures, through the script runner in-process: the game's own dressing room first.
TEST(LookCommands, FailuresSayWhatWentWrong) {
    TempDir data;
    HarnessOptions o;
    o.dataDir = data.path();
    o.firstScene = [] { return PlayArea::createScene(); };
    ScriptSession s(o);
    struct Case {
        const char* line;
        const char* error;  // empty: succeeds
    };
    const std::vector<Case> cases = {
        {"look", "look needs save, wear ID, export ID FILE or delete ID"},
        {"look open 1", "look needs save, wear ID, export ID FILE or delete ID"},
        {"look save now", "look save takes no arguments"},
        {"look wear", "look wear needs a look number"},
        {"look wear first", "look wear: 'first' is not a look number"},
        {"look delete 0", "look delete: '0' is not a look number"},
        {"look export 1", "look export needs a look number and a file"},
        {"looks all", "looks takes no arguments"},
        {"look wear 1", "There is no look number 1."},
        {"look export 1 x.png", "There is no look number 1."},
        {"look delete 1", "There is no look number 1."},
        {"wait 1.5", ""},
        {"look save", "close the popup first"},
        {"wait 1.5", ""},
        {"tappic InfoCloseBtn.png", ""},
        {"wait 0.5", ""},
        {"look save", ""},
        {"look wear 1", "the dressing room is busy; try again when it is free"},
        {"wait 4", ""},
        {"look wear 1", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        std::vector<std::string> out;
        std::string error;
        auto result = s.execute(c.line, out, error);
        if (*c.error) {
            EXPECT_EQ(result, ScriptSession::Result::Error);
            EXPECT_EQ(error, c.error);
            EXPECT_TRUE(out.empty());
        } else {
            EXPECT_EQ(result, ScriptSession::Result::Ok) << error;
        }
    }
    std::vector<std::string> out;
    std::string error;
    EXPECT_EQ(s.execute("look export 1 " + data.file("no-such-folder/card.png"), out, error),
              ScriptSession::Result::Error);
    EXPECT_NE(error.find("cannot write"), std::string::npos) << error;

    // A restyled look goes on in the dressing room's own colours, and the line says where its colours are.
    looks::Look restyled;
    restyled.items[4] = 2;
    restyled.colours[4] = 9;
    restyled.skin = 3;
    {
        auto store = looks::LookStore::open(looks::looksPathIn(data.path()));
        looks::StoreError err;
        ASSERT_TRUE(store->save(restyled, smallPng(), &err)) << err.message;
    }
    out.clear();
    ASSERT_EQ(s.execute("wait 4", out, error), ScriptSession::Result::Ok);
    ASSERT_EQ(s.execute("look wear 2", out, error), ScriptSession::Result::Ok) << error;
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(json::parse(out[0]), json::parse(R"({"worn": [4], "locked": [], "background": 1, "note": null,
                                                   "colours": "kept in the atelier"})"));
}

// An export pointed at something that is not a file (a FIFO, a link to a device, a folder) refuses it
// with one line and status 2, from the command line and from a script alike, and leaves it as it is; a
// link planted beside the file under a temporary-looking name is never written through.
TEST(LookCommands, AnExportNeverReplacesWhatIsNotAFileNorWritesThroughALink) {
    TempDir work, data, elsewhere;
    {
        auto store = looks::LookStore::open(looks::looksPathIn(data.path()));
        looks::StoreError err;
        ASSERT_TRUE(store->save(sampleLook(), smallPng(), &err)) << err.message;
    }
    ASSERT_EQ(mkfifo(work.file("fifo.png").c_str(), 0600), 0);
    fs::create_symlink("/dev/null", work.file("null.png"));
    fs::create_symlink(work.file("fifo.png"), work.file("to-fifo.png"));
    fs::create_directory(work.file("folder.png"));
    const struct {
        const char* name;
        const char* kind;
        fs::file_type type;
    } targets[] = {{"fifo.png", "a FIFO", fs::file_type::fifo},
                   {"null.png", "a device", fs::file_type::symlink},
                   {"to-fifo.png", "a FIFO", fs::file_type::symlink},
                   {"folder.png", "a folder", fs::file_type::directory}};
    writeAll(work.file("script.txt"), "");
    for (const auto& t : targets) {
        SCOPED_TRACE(t.name);
        const std::string file = work.file(t.name);
        const std::string refused = file + " is " + t.kind + ", not a regular file; it was left as it is\n";
        Ran line = runProgram(work, {"looks", "export", "1", file, "--data-dir", data.path()});
        EXPECT_EQ(line.rc, 2);
        EXPECT_TRUE(line.lines.empty());
        EXPECT_EQ(line.err, "lookbook: " + refused);
        writeAll(work.file("script.txt"), "look export 1 " + file + "\n");
        Ran script = runProgram(work, {"--headless", "--script", work.file("script.txt"), "--data-dir", data.path()});
        EXPECT_EQ(script.rc, 2);
        EXPECT_TRUE(script.lines.empty());
        EXPECT_EQ(script.err, "line 1: " + refused);
        EXPECT_EQ(fs::symlink_status(file).type(), t.type);
    }
    EXPECT_EQ(fs::status(work.file("null.png")).type(), fs::file_type::character);

    // Links planted where a writer might put its temporary file: the card goes to the file named, and
    // what the links point at is untouched.
    writeAll(elsewhere.file("victim"), "victim");
    for (const char* planted : {"card.png.part", "card.png.tmp", ".card.png.tmp"})
        fs::create_symlink(elsewhere.file("victim"), work.file(planted));
    Ran ok = runProgram(work, {"looks", "export", "1", work.file("card.png"), "--data-dir", data.path()});
    ASSERT_EQ(ok.rc, 0) << ok.err;
    EXPECT_EQ(bytesOf(work.file("card.png")), smallPng());
    EXPECT_EQ(readAll(elsewhere.file("victim")), "victim");
    for (const char* planted : {"card.png.part", "card.png.tmp", ".card.png.tmp"})
        EXPECT_TRUE(fs::is_symlink(work.file(planted))) << planted;
}

// A card damaged in the database (one byte changed) is never exported as if it were whole: the export
// says so with status 2 and writes nothing, while the look is still listed and still goes on.
TEST(LookCommands, ADamagedCardIsReportedAndItsLookStaysListedAndWearable) {
    TempDir work, data;
    HarnessOptions o;
    o.dataDir = data.path();
    o.firstScene = [] { return PlayArea::createScene(); };
    ScriptSession s(o);
    auto run = [&](const std::string& line, std::string* error = nullptr) {
        std::vector<std::string> out;
        std::string e;
        auto result = s.execute(line, out, e);
        if (error) *error = e;
        return result == ScriptSession::Result::Ok;
    };
    for (const char* line : {"wait 3", "tappic InfoCloseBtn.png", "wait 0.5", "look save"}) ASSERT_TRUE(run(line)) << line;
    std::vector<uint8_t> card = cardOf(data.path(), 1);
    card[card.size() / 2] ^= 0x10;
    ASSERT_TRUE(Sql(looks::looksPathIn(data.path())).setCard(1, card));

    const std::string damaged =
        "The card of look 1 is damaged (a checksum does not match its data); the look can still be worn.";
    std::string error;
    EXPECT_FALSE(run("look export 1 " + work.file("card.png"), &error));
    EXPECT_EQ(error, damaged);
    Ran line = runProgram(work, {"looks", "export", "1", work.file("card.png"), "--data-dir", data.path()});
    EXPECT_EQ(line.rc, 2);
    EXPECT_EQ(line.err, "lookbook: " + damaged + "\n");
    EXPECT_FALSE(fs::exists(work.file("card.png")));
    EXPECT_EQ(std::distance(fs::directory_iterator(work.path()), {}), 2) << "only the run's own output files";

    Ran list = runProgram(work, {"looks", "--data-dir", data.path()});
    ASSERT_EQ(list.rc, 0) << list.err;
    EXPECT_EQ(json::parse(list.lines.at(0))["looks"].size(), 1u);
    ASSERT_TRUE(run("wait 4"));
    EXPECT_TRUE(run("look wear 1", &error)) << error;
}

// Killed at random moments while it saves look after look, the program leaves a lookbook that opens as
// it is (nothing kept aside), with every look whole and its card a picture.
TEST(LookCommands, AKillDuringASaveLeavesTheLookbookWhole) {
    TempDir work, data;
    std::string script = readAll(std::string(LOOKBOOK_SAMPLES) + "/lookbook.txt");
    script = script.substr(0, script.find("\nlook save\n") + 1);
    for (int i = 0; i < 400; ++i) script += "look save\n";
    writeAll(work.file("saves.txt"), script);
    std::mt19937 rng(20260101);
    size_t before = 0;
    int64_t checked = 0;  // cards up to this number were decoded after an earlier kill
    int kills = 0;
    for (int run = 0; run < 12; ++run) {
        fs::remove(work.file("out.txt"));
        pid_t p = program::start(
            {LOOKBOOK_BIN, "--headless", "--script", work.file("saves.txt"), "--data-dir", data.path()}, {},
            work.file("out.txt"), work.file("err.txt"));
        // Once the first save of the run is reported, the kill comes at a random moment of the ones after.
        auto reported = [&] {
            std::error_code ec;
            const auto n = fs::file_size(work.file("out.txt"), ec);
            return !ec && n > 0;
        };
        for (int waited = 0; waited < 60000 && !reported(); waited += 5) usleep(5000);
        usleep(useconds_t(std::uniform_int_distribution<int>(0, 1500)(rng)) * 1000);
        if (kill(p, SIGKILL) == 0) ++kills;
        program::wait(p);
        auto s = looks::LookStore::open(looks::looksPathIn(data.path()));
        ASSERT_TRUE(s->isOpen()) << s->openError().message;
        EXPECT_TRUE(s->keptAside().empty()) << "run " << run;
        looks::StoreError err;
        auto all = s->list(&err);
        ASSERT_FALSE(err) << err.message;
        EXPECT_EQ(int(all.size()), s->count(&err)) << "no row is left out as damaged";
        EXPECT_GE(all.size(), before);
        before = all.size();
        for (const auto& l : all) {
            if (l.id <= checked) continue;
            std::vector<uint8_t> png;
            ASSERT_TRUE(s->card(l.id, &png, &err));
            stage::Image img;
            ASSERT_TRUE(stage::decodePngData(png, &img)) << "look " << l.id;
            ASSERT_EQ(img.width, 720);
        }
        if (!all.empty()) checked = all.front().id;
    }
    EXPECT_GT(kills, 5);
    EXPECT_GT(before, 0u) << "some saves landed between the kills";
    EXPECT_TRUE(quality::filesStartingWith(data.path(), "looks.sqlite.damaged").empty());
}
