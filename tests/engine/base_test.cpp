/*
 * Checks the engine's shared services: the random source, the replaceable clock, string formatting
 * and the system calls that open addresses or show messages. The seed, the clock and the log sink
 * are shared state, so the tests that swap the clock or the sink put one back before they end.
 * What `openURL` did is read from captured log lines.
 */
#include <gtest/gtest.h>

#include <map>

#include "stage.h"

namespace stage {
namespace {

TEST(Random, SeededSequencesRepeatAndRangesIncludeBothEnds) {
    seedRandom(42);
    std::vector<uint64_t> first;
    for (int i = 0; i < 5; ++i) first.push_back(randomBits());
    seedRandom(42);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(randomBits(), first[size_t(i)]);

    std::map<int, int> seen;
    for (int i = 0; i < 40000; ++i) ++seen[randomInt(1, 4)];
    ASSERT_EQ(seen.size(), 4u);
    // The spread of such a count is about 87 (the root of 40000 * 1/4 * 3/4), so 500 leaves wide
    // room.
    for (auto [v, n] : seen) EXPECT_NEAR(n, 10000, 500) << v;
    EXPECT_EQ(randomInt(7, 7), 7);
    for (int i = 0; i < 100; ++i) {
        int v = randomInt(5, -5);  // swapped ends
        EXPECT_GE(v, -5);
        EXPECT_LE(v, 5);
        // This range holds 2^32 values, a count that does not fit in 32 bits; any int is a valid
        // result.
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
    // Each step is 16.67 ms; dropping the fraction every time would end at 3600 * 16 = 57600
    // instead of 60000.
    for (int i = 0; i < 60 * 60; ++i) c->advanceSeconds(1.0 / 60.0);
    EXPECT_EQ(c->nowMillis(), 60000);
    c->advanceSeconds(0.0004);
    c->advanceSeconds(0.0004);
    EXPECT_EQ(c->nowMillis(), 60000);
    // 0.4 ms three times makes 1.2 ms, so the third step is the first to show a whole millisecond.
    c->advanceSeconds(0.0004);
    EXPECT_EQ(c->nowMillis(), 60001);
    setClock(c);
    EXPECT_EQ(clock().nowMillis(), 60001);
    c->set(int64_t(86400) * 1000 * 365);
    std::tm t = clock().localTime();
    EXPECT_GE(t.tm_year, 70);
    setClock(nullptr);
    EXPECT_GT(clock().nowMillis(), int64_t(1600000000) * 1000);
}

TEST(Format, PrintfIntoStrings) {
    EXPECT_EQ(format("DressupItem_%d_%d.png", 3, 12), "DressupItem_3_12.png");
    std::string longText(1000, 'x');
    EXPECT_EQ(format("%s!", longText.c_str()).size(), 1001u);
}

TEST(System, OnlyWebAddressesOpen) {
    struct Case {
        const char* url;
        bool safe;
    };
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
    // The sink writes into the local `lines`, so it must be replaced before that vector goes.
    setLogSink(old);
    ASSERT_EQ(lines.size(), std::size(cases) + 1);
    EXPECT_EQ(lines[0], "open address: https://example.org/app?id=1");
    EXPECT_EQ(lines[3], "open address refused: not an http(s) address");
}

} // namespace
} // namespace stage
