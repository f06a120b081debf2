#include "common/Json.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <type_traits>

#include <nlohmann/json.hpp>

std::string jsonQuote(std::string_view s) {
    // Bytes that are not UTF-8 become U+FFFD, so that every line is valid JSON whatever the store, a
    // script or a log line holds.
    return nlohmann::json(std::string(s)).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

namespace {
// The shortest text that reads back as the same value.
template <class T>
std::string shortest(T v) {
    char buf[64];
#if defined(__cpp_lib_to_chars)
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
#else
    // Libraries without floating-point to_chars (WebAssembly's): the fewest digits that round-trip.
    for (int digits = 1; digits <= 17; ++digits) {
        std::snprintf(buf, sizeof buf, "%.*g", digits, static_cast<double>(v));
        T back;
        if constexpr (std::is_same_v<T, float>)
            back = std::strtof(buf, nullptr);
        else
            back = std::strtod(buf, nullptr);
        if (back == v) break;
    }
    // Whole numbers read shorter without an exponent (640, not 6.4e+02), as to_chars writes them.
    if (std::strchr(buf, 'e') && std::fabs(v) < 1e15 && static_cast<T>(std::trunc(v)) == v) {
        char whole[64];
        std::snprintf(whole, sizeof whole, "%.0f", static_cast<double>(v));
        if (std::strlen(whole) <= std::strlen(buf)) return whole;
    }
    return buf;
#endif
}
} // namespace

std::string jsonNumber(float v) {
    if (!std::isfinite(v)) return "null";
    return shortest(v);
}

std::string jsonNumber(double v) {
    if (!std::isfinite(v)) return "null";
    // A value that came from a float prints as that float.
    if (static_cast<double>(static_cast<float>(v)) == v) return jsonNumber(static_cast<float>(v));
    return shortest(v);
}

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
JsonWriter& JsonWriter::value(long long v) {
    separate();
    out_ += std::to_string(v);
    return *this;
}
JsonWriter& JsonWriter::value(unsigned long long v) {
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
JsonWriter& JsonWriter::raw(std::string_view json) {
    separate();
    out_ += json;
    return *this;
}
