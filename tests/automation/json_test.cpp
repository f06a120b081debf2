// The automation's JSON writer: what every printed line is made of.
#include <gtest/gtest.h>

#include <limits>

#include <nlohmann/json.hpp>

#include "common/Json.h"

// Compares the writer's text with exact strings, spaces included, first for nested values built by
// chained calls, then for jsonQuote and jsonNumber by themselves. The writer keeps its place
// between statements: the second chain here continues the object the first left open, and the
// comma before "c" comes from the writer.
TEST(JsonWriter, NestingCommasAndSpacing) {
    JsonWriter w;
    w.beginObject().key("a").value(1).key("b").beginArray().value(true).null().value("x").endArray();
    w.key("c").beginObject().endObject().key("d").beginArray().endArray().endObject();
    EXPECT_EQ(w.str(), R"({"a": 1, "b": [true, null, "x"], "c": {}, "d": []})");
}

TEST(JsonWriter, TextIsEscaped) {
    struct Case {
        std::string in, out;
    } cases[] = {{"plain", R"("plain")"},
                 {"quote \" and \\ slash", R"("quote \" and \\ slash")"},
                 {"line\nbreak\ttab", R"("line\nbreak\ttab")"},
                 {std::string("bell\x07", 5), R"("bell\u0007")"},
                 {"caf\xc3\xa9", "\"caf\xc3\xa9\""},
                 // Bytes that are not UTF-8 (a lone byte, a cut sequence, an overlong form) become U+FFFD.
                 {"a\xff", "\"a\xef\xbf\xbd\""},
                 {"\xc3", "\"\xef\xbf\xbd\""},
                 {"\xc0\xaf!", "\"\xef\xbf\xbd\xef\xbf\xbd!\""}};
    for (const auto& c : cases) {
        EXPECT_EQ(jsonQuote(c.in), c.out);
        // Checks the expected text itself, so a wrong expectation cannot settle on something that
        // is not JSON.
        EXPECT_TRUE(nlohmann::json::accept(c.out)) << c.out;
    }
}

// 0.3f widened to double is about 0.3000000119, yet prints as 0.3 because that text reads back as
// the same float. 1.0 / 3.0 is no float's value and keeps its 16 digits. JSON has no NaN or
// infinity, so both become null.
TEST(JsonWriter, NumbersPrintShortAndNeverInvalid) {
    struct Case {
        double v;
        const char* out;
    } cases[] = {{0.3f, "0.3"},  // a float stored as double prints as the float
                 {0.1, "0.1"},
                 {1.0, "1"},
                 {-2.5, "-2.5"},
                 {1767225600.0, "1767225600"},
                 {1.0 / 3.0, "0.3333333333333333"},
                 {std::numeric_limits<double>::quiet_NaN(), "null"},
                 {std::numeric_limits<double>::infinity(), "null"}};
    for (const auto& c : cases) EXPECT_EQ(jsonNumber(c.v), c.out) << c.v;
    EXPECT_EQ(jsonNumber(125.33333f), "125.33333");
    JsonWriter w;
    // Integers keep every digit: 1767225600000 does not fit 32 bits.
    w.beginArray().value(int64_t(1767225600000)).value(uint64_t(7)).value(-3).endArray();
    EXPECT_EQ(w.str(), "[1767225600000, 7, -3]");
}
