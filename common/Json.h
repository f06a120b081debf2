#pragma once
// The JSON writer of the automation's output (and of the desktop's analytics lines): objects and arrays nest, commas come by themselves.
// Text is quoted by the JSON library (escapes, and U+FFFD for bytes that are not UTF-8). The structure
// and numbers are written here, because the output's form is part of the contract and the library's
// own differs: ", " and ": " between items, whole floats without ".0", and floats in their shortest
// float form (0.3f prints 0.3, not 0.30000001192092896); NaN and infinities print null.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class JsonWriter {
public:
    JsonWriter& beginObject();
    JsonWriter& endObject();
    JsonWriter& beginArray();
    JsonWriter& endArray();
    JsonWriter& key(std::string_view k);
    JsonWriter& value(std::string_view v);
    JsonWriter& value(const char* v) { return value(std::string_view(v)); }
    JsonWriter& value(const std::string& v) { return value(std::string_view(v)); }
    JsonWriter& value(bool v);
    // By fundamental type: int64_t is long on some targets and long long on others (WebAssembly).
    JsonWriter& value(int v) { return value(static_cast<long long>(v)); }
    JsonWriter& value(long v) { return value(static_cast<long long>(v)); }
    JsonWriter& value(long long v);
    JsonWriter& value(unsigned v) { return value(static_cast<long long>(v)); }
    JsonWriter& value(unsigned long v) { return value(static_cast<unsigned long long>(v)); }
    JsonWriter& value(unsigned long long v);
    JsonWriter& value(float v);
    JsonWriter& value(double v);
    JsonWriter& null();
    // Text or null when empty.
    JsonWriter& textOrNull(const std::string& v) { return v.empty() ? null() : value(v); }
    // Already-formed JSON.
    JsonWriter& raw(std::string_view json);
    const std::string& str() const { return out_; }

private:
    void separate();
    std::string out_;
    std::vector<bool> first_;
    bool afterKey_ = false;
};

std::string jsonQuote(std::string_view s);
std::string jsonNumber(double v);
std::string jsonNumber(float v);
