// Read conversions shared by every store. Stored values may have been written under another type or
// edited by hand, so each reader accepts what it sensibly can and gives the default for the rest.
#include "SettingsStore.h"

#include <cerrno>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "../base/Format.h"

namespace stage {

namespace {

// Whole text as a number ("12", " 12.5 ", "-3e2"); false for anything else (empty, "12abc", "nan").
bool parseNumber(const std::string& s, double* out) {
    const char* begin = s.c_str();
    while (*begin == ' ' || *begin == '\t' || *begin == '\n' || *begin == '\r')
        ++begin;
    if (!*begin) return false;
    // strtod also takes "inf", "nan" and hex; stored numbers are plain decimals, so refuse the rest.
    for (const char* p = begin; *p; ++p) {
        if (!std::strchr("0123456789+-.eE \t\r\n", *p)) return false;
    }
    errno = 0;
    char* end = nullptr;
    double d = std::strtod(begin, &end);
    if (end == begin) return false;
    while (*end == ' ' || *end == '\t' || *end == '\n' || *end == '\r')
        ++end;
    if (*end) return false;
    if (std::isnan(d)) return false;
    *out = d; // an overflow gives +-inf, which the int reader clamps
    return true;
}

int clampToInt(double d) {
    if (std::isnan(d)) return 0;
    if (d >= double(INT_MAX)) return INT_MAX;
    if (d <= double(INT_MIN)) return INT_MIN;
    return int(d); // truncates toward zero
}

int clampToInt(int64_t v) {
    if (v > INT_MAX) return INT_MAX;
    if (v < INT_MIN) return INT_MIN;
    return int(v);
}

float clampToFloat(double d) {
    if (std::isnan(d)) return 0;
    if (d > FLT_MAX) return FLT_MAX;
    if (d < -FLT_MAX) return -FLT_MAX;
    return float(d);
}

// Whole-text integer without going through double, so large int64 text keeps its exact value.
bool parseInteger(const std::string& s, int64_t* out) {
    const char* begin = s.c_str();
    while (*begin == ' ' || *begin == '\t')
        ++begin;
    if (!*begin) return false;
    errno = 0;
    char* end = nullptr;
    long long v = std::strtoll(begin, &end, 10);
    if (end == begin) return false;
    while (*end == ' ' || *end == '\t' || *end == '\n' || *end == '\r')
        ++end;
    if (*end) return false;
    *out = errno == ERANGE ? (v < 0 ? INT64_MIN : INT64_MAX) : int64_t(v);
    return true;
}

} // namespace

bool settingAsBool(const SettingValue* v) {
    if (!v) return false;
    if (auto b = std::get_if<bool>(v)) return *b;
    if (auto i = std::get_if<int64_t>(v)) return *i != 0;
    if (auto d = std::get_if<double>(v)) return !std::isnan(*d) && *d != 0;
    const std::string& s = std::get<std::string>(*v);
    if (s == "true" || s == "TRUE" || s == "True") return true;
    if (s == "false" || s == "FALSE" || s == "False") return false;
    double d;
    return parseNumber(s, &d) && d != 0;
}

int settingAsInt(const SettingValue* v) {
    if (!v) return 0;
    if (auto b = std::get_if<bool>(v)) return *b ? 1 : 0;
    if (auto i = std::get_if<int64_t>(v)) return clampToInt(*i);
    if (auto d = std::get_if<double>(v)) return clampToInt(*d);
    const std::string& s = std::get<std::string>(*v);
    int64_t i;
    if (parseInteger(s, &i)) return clampToInt(i);
    double d;
    return parseNumber(s, &d) ? clampToInt(d) : 0;
}

float settingAsFloat(const SettingValue* v) {
    if (!v) return 0;
    if (auto b = std::get_if<bool>(v)) return *b ? 1.0f : 0.0f;
    if (auto i = std::get_if<int64_t>(v)) return float(*i);
    if (auto d = std::get_if<double>(v)) return clampToFloat(*d);
    double d;
    return parseNumber(std::get<std::string>(*v), &d) ? clampToFloat(d) : 0;
}

std::string settingAsString(const SettingValue* v) {
    if (!v) return {};
    if (auto s = std::get_if<std::string>(v)) return *s;
    if (auto b = std::get_if<bool>(v)) return *b ? "true" : "false";
    if (auto i = std::get_if<int64_t>(v)) return format("%lld", (long long)*i);
    // Shortest text that reads back as the same float (values are written as floats).
    double d = std::get<double>(*v);
    if (std::isnan(d)) return {};
    for (int prec = 6; prec <= 17; ++prec) {
        std::string s = format("%.*g", prec, d);
        if (std::strtod(s.c_str(), nullptr) == d || float(std::strtod(s.c_str(), nullptr)) == float(d))
            return s;
    }
    return format("%.17g", d);
}

} // namespace stage
