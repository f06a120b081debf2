#pragma once
// What the lookbook's tests share: the quality tests' temporary folder and whole-file reads, a small real
// PNG for a card, a sample look, and raw SQL on a lookbook file (a second program, or a hand that edits
// it).
#include <sqlite3.h>

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/quality_support.h"
#include "looks/Card.h"
#include "looks/Look.h"
#include "looks/Lookbook.h"
#include "stage.h"

namespace lookstest {

namespace fs = std::filesystem;

using quality::readAll;
using quality::TempDir;
using quality::writeAll;

// A real PNG of w x h pixels, all of one grey.
inline std::vector<uint8_t> smallPng(int w = 9, int h = 16, uint8_t shade = 120) {
    stage::Image img;
    img.width = w;
    img.height = h;
    img.rgba.assign(size_t(w) * h * 4, shade);
    std::vector<uint8_t> png;
    stage::encodePng(img, &png);
    return png;
}

inline looks::Look sampleLook(int variant = 0) {
    looks::Look l;
    l.items[1 + variant % 3] = 2 + variant % 3;
    l.items[4] = 3;
    l.items[12] = 1 + variant % 5;
    l.background = 1 + variant % 27;
    l.savedMs = 1767225600000 + variant * 60000;
    if (variant % 2) {
        l.mode = looks::Mode::Battle;
        l.won = variant % 4 == 1;
        l.score = 5 + variant % 6;
    }
    return l;
}

// A look put straight into the lookbook, with the card the game would draw; its new number.
inline int64_t keepWithCard(looks::Lookbook& book, const looks::Look& look) {
    std::vector<uint8_t> png;
    EXPECT_TRUE(looks::drawCardPng(look, &png));
    looks::StoreError err;
    auto id = book.store().save(look, png, &err);
    EXPECT_TRUE(id) << err.message;
    return id.value_or(0);
}

// A second connection to a lookbook file.
struct Sql {
    sqlite3* db = nullptr;
    explicit Sql(const std::string& path) {
        sqlite3_open(path.c_str(), &db);
        sqlite3_busy_timeout(db, 2000);
    }
    ~Sql() { sqlite3_close(db); }
    int exec(const std::string& sql) { return sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr); }
    long long one(const std::string& sql) {
        sqlite3_stmt* st = nullptr;
        long long v = -1;
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
            v = sqlite3_column_int64(st, 0);
        sqlite3_finalize(st);
        return v;
    }
    // Puts bytes in place of look `id`'s card (a damaged card, say).
    bool setCard(int64_t id, const std::vector<uint8_t>& png) {
        sqlite3_stmt* st = nullptr;
        bool ok = sqlite3_prepare_v2(db, "UPDATE looks SET card = ? WHERE id = ?", -1, &st, nullptr) == SQLITE_OK &&
                  sqlite3_bind_blob(st, 1, png.data(), int(png.size()), SQLITE_TRANSIENT) == SQLITE_OK &&
                  sqlite3_bind_int64(st, 2, id) == SQLITE_OK && sqlite3_step(st) == SQLITE_DONE;
        sqlite3_finalize(st);
        return ok && sqlite3_changes(db) == 1;
    }
    std::string text(const std::string& sql) {
        sqlite3_stmt* st = nullptr;
        std::string v;
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW &&
            sqlite3_column_text(st, 0))
            v = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        sqlite3_finalize(st);
        return v;
    }
};

} // namespace lookstest
