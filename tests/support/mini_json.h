/*
 * Reads one JSON text by recursive descent into a tree of Value nodes, which tests then query with
 * chained lookups. The free parse builds a Parser for one call; value picks a branch from the next
 * character and calls itself for members and elements, and the helpers share the index i_, leaving
 * it just past what they accepted. A failed parse can leave the tree partly filled, so look at it
 * only after true.
 */
#pragma once
// Just enough of a JSON reader to check what the runner prints: every line must parse, and tests look
// values up by path.
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace minijson {

struct Value {
    enum Type { Null, Bool, Number, String, Array, Object } type = Null;
    bool b = false;
    double n = 0;
    std::string s;
    std::vector<Value> a;
    std::map<std::string, Value> o;
    // A missing key gives a shared Null value, so a chain of lookups can run through absent parts
    // without checks, and looking never adds a key.
    const Value& operator[](const std::string& k) const {
        static const Value none;
        auto it = o.find(k);
        return it == o.end() ? none : it->second;
    }
    const Value& operator[](size_t i) const {
        static const Value none;
        return i < a.size() ? a[i] : none;
    }
    // Tells an absent key from one whose value is null, which operator[] cannot.
    bool has(const std::string& k) const { return o.count(k) != 0; }
};

class Parser {
public:
    explicit Parser(const std::string& t) : t_(t) {}
    bool parse(Value* out) {
        if (!value(out)) return false;
        ws();
        // Only whitespace may follow the value, so "1 2" fails.
        return i_ == t_.size();
    }

private:
    void ws() {
        while (i_ < t_.size() && (t_[i_] == ' ' || t_[i_] == '\n' || t_[i_] == '\t' || t_[i_] == '\r')) ++i_;
    }
    bool lit(const char* w) {
        size_t n = std::char_traits<char>::length(w);
        if (t_.compare(i_, n, w) != 0) return false;
        i_ += n;
        return true;
    }
    bool str(std::string* out) {
        if (t_[i_] != '"') return false;
        ++i_;
        while (i_ < t_.size() && t_[i_] != '"') {
            char c = t_[i_++];
            if (c == '\\') {
                if (i_ >= t_.size()) return false;
                char e = t_[i_++];
                switch (e) {
                case 'n': *out += '\n'; break;
                case 't': *out += '\t'; break;
                case 'r': *out += '\r'; break;
                case 'u': *out += '?'; i_ += 4; break;
                default: *out += e;
                }
            } else {
                if (static_cast<unsigned char>(c) < 0x20) return false;
                *out += c;
            }
        }
        if (i_ >= t_.size()) return false;
        ++i_;
        return true;
    }
    bool value(Value* v) {
        ws();
        if (i_ >= t_.size()) return false;
        char c = t_[i_];
        if (c == '{') {
            v->type = Value::Object;
            ++i_;
            ws();
            // At the end of the text this reads '\0', which a const std::string guarantees at
            // index size(), so cut-off input matches no bracket and fails.
            if (t_[i_] == '}') { ++i_; return true; }
            for (;;) {
                ws();
                std::string k;
                if (!str(&k)) return false;
                ws();
                if (t_[i_++] != ':') return false;
                if (!value(&v->o[k])) return false;
                ws();
                if (t_[i_] == ',') { ++i_; continue; }
                if (t_[i_] == '}') { ++i_; return true; }
                return false;
            }
        }
        if (c == '[') {
            v->type = Value::Array;
            ++i_;
            ws();
            if (t_[i_] == ']') { ++i_; return true; }
            for (;;) {
                // The element is parsed in place; after a trailing comma, value meets ']' and
                // fails.
                v->a.emplace_back();
                if (!value(&v->a.back())) return false;
                ws();
                if (t_[i_] == ',') { ++i_; continue; }
                if (t_[i_] == ']') { ++i_; return true; }
                return false;
            }
        }
        if (c == '"') {
            v->type = Value::String;
            return str(&v->s);
        }
        if (lit("true")) { v->type = Value::Bool; v->b = true; return true; }
        if (lit("false")) { v->type = Value::Bool; return true; }
        // The type stays at its default, Null.
        if (lit("null")) return true;
        char* end = nullptr;
        v->n = std::strtod(t_.c_str() + i_, &end);
        if (end == t_.c_str() + i_) return false;
        v->type = Value::Number;
        i_ = end - t_.c_str();
        return true;
    }
    // A reference, so the text must outlive the parser.
    const std::string& t_;
    size_t i_ = 0;
};

inline bool parse(const std::string& text, Value* out) { return Parser(text).parse(out); }

} // namespace minijson
