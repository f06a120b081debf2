/*
 * Checks the base services: random numbers, clocks, text formatting, web addresses and file
 * access. The seed, the shared clock and the log sink are process-wide, so a test that swaps the
 * clock or the sink puts the usual one back before it ends. The file tests build their obstacles
 * in temporary folders and then count the entries, which would reveal a temporary file left behind
 * by a failed or finished write.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <map>

#include "stage.h"
#include "support/temp_dir.h"

namespace stage {
namespace {

TEST(Random, SeededSequencesRepeatAndRangesIncludeBothEnds) {
    seedRandom(42);
    std::vector<uint64_t> first;
    for (int i = 0; i < 5; ++i) first.push_back(randomBits());
    seedRandom(42);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(randomBits(), first[size_t(i)]);

    std::map<int, int> seen;
    // Each of the four values is expected 10000 times. The margin of 500 is more than five
    // standard deviations (about 87), and the fixed seed makes the outcome repeatable.
    for (int i = 0; i < 40000; ++i) ++seen[randomInt(1, 4)];
    ASSERT_EQ(seen.size(), 4u);
    for (auto [v, n] : seen) EXPECT_NEAR(n, 10000, 500) << v;
    EXPECT_EQ(randomInt(7, 7), 7);
    for (int i = 0; i < 100; ++i) {
        int v = randomInt(5, -5);  // swapped ends
        EXPECT_GE(v, -5);
        EXPECT_LE(v, 5);
        // The full range holds 2^32 values, a count that does not fit in 32 bits. The result needs
        // no check, as every int lies within the range; the call only has to return.
        int w = randomInt(INT32_MIN, INT32_MAX);
        (void)w;
        float f = random01(), g = randomMinus1To1();
        EXPECT_GE(f, 0.0f);
        EXPECT_LT(f, 1.0f);
        EXPECT_GE(g, -1.0f);
        EXPECT_LT(g, 1.0f);
    }
}

TEST(Clock, ManualClockAccumulatesFractionsAndSharedClockSwaps) {
    auto c = std::make_shared<ManualClock>(0);
    for (int i = 0; i < 60 * 60; ++i) c->advanceSeconds(1.0 / 60.0);
    // One step is 16.67 ms. If each step dropped its fraction, 3600 of them would add up to 57600
    // ms instead of 60000.
    EXPECT_EQ(c->nowMillis(), 60000);
    // Three times 0.4 ms: the clock still reads 60000 at 0.8 ms, so it does not round to nearest,
    // and moves on at 1.2 ms.
    c->advanceSeconds(0.0004);
    c->advanceSeconds(0.0004);
    EXPECT_EQ(c->nowMillis(), 60000);
    c->advanceSeconds(0.0004);
    EXPECT_EQ(c->nowMillis(), 60001);
    setClock(c);
    EXPECT_EQ(clock().nowMillis(), 60001);
    c->set(int64_t(86400) * 1000 * 365);
    std::tm t = clock().localTime();
    // The clock stands 365 days after the epoch, at the start of 1971 in UTC. West of Greenwich
    // the local date is still in 1970, so 70, counted from 1900, is the lowest valid year.
    EXPECT_GE(t.tm_year, 70);
    // Passing null brings back the real clock, whose time lies far beyond the 1971 of the manual
    // one.
    setClock(nullptr);
    EXPECT_GT(clock().nowMillis(), int64_t(1600000000) * 1000);
}

TEST(Format, PrintfIntoStrings) {
    EXPECT_EQ(format("DressupItem_%d_%d.png", 3, 12), "DressupItem_3_12.png");
    std::string longText(1000, 'x');
    // The result has to grow with its text: 1000 characters and the exclamation mark.
    EXPECT_EQ(format("%s!", longText.c_str()).size(), 1001u);
}

TEST(System, OnlyWebAddressesOpen) {
    struct Case {
        const char* url;
        bool safe;
    };
    // The scheme is matched without regard to case, something must follow the slashes, and a space
    // or line break refuses the address. The order matters, since the log lines are checked by
    // index: entry 3 is the first one refused.
    const Case cases[] = {
        {"https://example.org/app?id=1", true}, {"http://example.org", true}, {"HTTPS://example.org", true},
        {"file:///etc/passwd", false},         {"javascript:alert(1)", false}, {"https://", false},
        {"https://a b", false},                 {"https://a\nb", false},         {"market://details?id=x", false},
    };
    std::vector<std::string> lines;
    LogSink old = setLogSink([&](const std::string& l) { lines.push_back(l); });
    for (const auto& c : cases) {
        EXPECT_EQ(isSafeWebAddress(c.url), c.safe) << c.url;
        system().openURL(c.url);
    }
    system().messageBox("Title", "Body");
    setLogSink(old);
    // Every openURL call, accepted or refused, leaves exactly one line, and the message box adds
    // the last.
    ASSERT_EQ(lines.size(), std::size(cases) + 1);
    EXPECT_EQ(lines[0], "open address: https://example.org/app?id=1");
    EXPECT_EQ(lines[3], "open address refused: not an http(s) address");
}

// Whatever stands where a file of the player's should be (a FIFO that someone even reads, a link to a
// device, a folder), each way in refuses it at once with the same reason, and leaves it as it is.
TEST(Files, WhatIsNotARegularFileIsRefusedByEveryWayInAndLeftAsItIs) {
    namespace fs = std::filesystem;
    testsupport::TempDir dir;
    ASSERT_EQ(mkfifo(dir.file("fifo").c_str(), 0600), 0);
    // Held open by a reader, so that opening it to write would not fail by itself.
    const int reader = ::open(dir.file("fifo").c_str(), O_RDONLY | O_NONBLOCK);
    // O_NONBLOCK let the open above return although nobody has the FIFO open for writing; without
    // it the test would wait there forever.
    ASSERT_GE(reader, 0);
    fs::create_symlink("/dev/zero", dir.file("zero"));
    fs::create_symlink("/dev/null", dir.file("null"));
    fs::create_directory(dir.file("folder"));
    const struct {
        const char* name;
        const char* kind;
        // The type of the entry itself, not of what it points to: the two device links are refused
        // as devices, yet must still be links afterwards.
        fs::file_type type;
    } cases[] = {{"fifo", "a FIFO", fs::file_type::fifo},
                 {"zero", "a device", fs::file_type::symlink},
                 {"null", "a device", fs::file_type::symlink},
                 {"folder", "a folder", fs::file_type::directory}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = dir.file(c.name), refused = std::string("it is ") + c.kind + ", not a regular file";
        std::string text, why;
        EXPECT_EQ(readRegularFile(path, 1024, &text, &why), FileRead::Refused);
        EXPECT_EQ(why, refused);
        EXPECT_EQ(openRegularFile(path, &why), -1);
        EXPECT_EQ(why, refused);
        EXPECT_EQ(openForAppend(path, &why), -1);
        EXPECT_EQ(why, refused);
        // Replacing refuses for the same reason but words it differently, naming the path and
        // saying that the file was left alone.
        EXPECT_FALSE(writeFileReplacing(path, "x", 1, &why));
        EXPECT_EQ(why, path + " is " + c.kind + ", not a regular file; it was left as it is");
        EXPECT_EQ(fs::symlink_status(path).type(), c.type);
    }
    ::close(reader);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), {}), 4) << "no temporary file is left";
}

// Nothing planted beside a file is ever opened: the temporary name cannot be foreseen, a link at the
// path is replaced rather than written through, a log is never created where a dangling link points,
// and a file above its limit is not read.
TEST(Files, NothingPlantedBesideAFileIsWrittenThrough) {
    namespace fs = std::filesystem;
    testsupport::TempDir dir, elsewhere;
    // Returns the file's text or, if it cannot be read, the reason in brackets, so that a failed
    // comparison shows why.
    auto content = [](const std::string& p) {
        std::string text, why;
        return readRegularFile(p, 1 << 20, &text, &why) == FileRead::Ok ? text : "(" + why + ")";
    };
    ASSERT_TRUE(writeFileReplacing(elsewhere.file("victim"), "victim", 6, nullptr));
    for (const char* planted : {"card.png.part", "card.png.tmp", ".card.png.tmp", "card.png~"})
        fs::create_symlink(elsewhere.file("victim"), dir.file(planted));
    std::string why;
    ASSERT_TRUE(writeFileReplacing(dir.file("card.png"), "card", 4, &why)) << why;
    EXPECT_EQ(content(dir.file("card.png")), "card");
    fs::create_symlink(elsewhere.file("victim"), dir.file("linked.png"));
    ASSERT_TRUE(writeFileReplacing(dir.file("linked.png"), "new", 3, &why)) << why;
    EXPECT_FALSE(fs::is_symlink(dir.file("linked.png"))) << "the link itself is replaced";
    EXPECT_EQ(content(elsewhere.file("victim")), "victim");
    // Four planted links, card.png and linked.png make six.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), {}), 6) << "no temporary file is left";

    fs::create_symlink(elsewhere.file("made-there.jsonl"), dir.file("analytics.jsonl"));
    // A plain open for appending with creation would follow the link and make the file at its far
    // end, so the check below looks for it there.
    EXPECT_EQ(openForAppend(dir.file("analytics.jsonl"), &why), -1);
    EXPECT_EQ(why, "it is a link to nothing");
    EXPECT_FALSE(fs::exists(elsewhere.file("made-there.jsonl")));
    const int log = openForAppend(dir.file("log.jsonl"), &why);
    ASSERT_GE(log, 0) << why;
    ASSERT_EQ(::write(log, "{}\n", 3), 3);
    ::close(log);
    const int again = openForAppend(dir.file("log.jsonl"), &why);
    ASSERT_GE(again, 0) << why;
    ASSERT_EQ(::write(again, "[]\n", 3), 3);
    ::close(again);
    EXPECT_EQ(content(dir.file("log.jsonl")), "{}\n[]\n") << "appended, never truncated";

    const std::string big(2048, 'x');
    ASSERT_TRUE(writeFileReplacing(dir.file("big.ini"), big.data(), big.size(), &why));
    std::string text;
    // The file has 2048 bytes, twice the limit. It is refused as a whole, not cut to size, and a
    // file that does not exist gives Missing instead, so callers can tell the two apart.
    EXPECT_EQ(readRegularFile(dir.file("big.ini"), 1024, &text, &why), FileRead::Refused);
    EXPECT_EQ(why, "it is larger than 1024 bytes");
    EXPECT_EQ(openRegularFile(dir.file("big.ini"), &why, 1024), -1);
    EXPECT_EQ(readRegularFile(dir.file("none.ini"), 1024, &text, &why), FileRead::Missing);
}

} // namespace
} // namespace stage
