/*
 * Turns text and numbers into JSON and builds nested documents piece by piece. Each JsonWriter
 * call that adds a key or value first passes through separate(), which decides on the comma from
 * two pieces of state: a flag for a key just written, and a stack with one entry per open object
 * or array. Callers must pair each begin with its end and write a value after each key; the writer
 * does not check this.
 */
#include "automation/Json.h"

#include <charconv>
#include <cmath>

std::string jsonQuote(std::string_view s) {
    std::string out = "\"";
    for (unsigned char c : s) {
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (c < 0x20) {
                char buf[8];
                std::snprintf(buf, sizeof buf, "\\u%04x", c);
                out += buf;
            } else {
                out += static_cast<char>(c);
            }
        }
    }
    return out + "\"";
}

std::string jsonNumber(float v) {
    // JSON has no infinity or NaN, so both become null. to_chars gives the shortest text that
    // reads back as the same float, whatever the locale.
    if (!std::isfinite(v)) return "null";
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

std::string jsonNumber(double v) {
    if (!std::isfinite(v)) return "null";
    // A value that came from a float prints as that float.
    if (static_cast<double>(static_cast<float>(v)) == v) return jsonNumber(static_cast<float>(v));
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

// For {"a": 1, "b": 2}: the first key finds `true` on the stack, writes no comma and clears it;
// its value only resets afterKey_; the second key finds `false` and writes the comma.
void JsonWriter::separate() {
    if (afterKey_) {
        afterKey_ = false;
        return;
    }
    if (!first_.empty()) {
        if (!first_.back()) out_ += ", ";
        first_.back() = false;
    }
}

JsonWriter& JsonWriter::beginObject() {
    separate();
    out_ += '{';
    first_.push_back(true);
    return *this;
}
JsonWriter& JsonWriter::endObject() {
    out_ += '}';
    first_.pop_back();
    return *this;
}
JsonWriter& JsonWriter::beginArray() {
    separate();
    out_ += '[';
    first_.push_back(true);
    return *this;
}
JsonWriter& JsonWriter::endArray() {
    out_ += ']';
    first_.pop_back();
    return *this;
}
JsonWriter& JsonWriter::key(std::string_view k) {
    separate();
    out_ += jsonQuote(k);
    out_ += ": ";
    afterKey_ = true;
    return *this;
}
JsonWriter& JsonWriter::value(std::string_view v) {
    separate();
    out_ += jsonQuote(v);
    return *this;
}
JsonWriter& JsonWriter::value(bool v) {
    separate();
    out_ += v ? "true" : "false";
    return *this;
}
JsonWriter& JsonWriter::value(int64_t v) {
    separate();
    out_ += std::to_string(v);
    return *this;
}
JsonWriter& JsonWriter::value(uint64_t v) {
    separate();
    out_ += std::to_string(v);
    return *this;
}
JsonWriter& JsonWriter::value(float v) {
    separate();
    out_ += jsonNumber(v);
    return *this;
}
JsonWriter& JsonWriter::value(double v) {
    separate();
    out_ += jsonNumber(v);
    return *this;
}
JsonWriter& JsonWriter::null() {
    separate();
    out_ += "null";
    return *this;
}
// The text goes in unquoted and unchecked, so it must be one complete JSON value.
JsonWriter& JsonWriter::raw(std::string_view json) {
    separate();
    out_ += json;
    return *this;
}
