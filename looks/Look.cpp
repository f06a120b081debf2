#include "looks/Look.h"

#include <ctime>

#include "model/ItemCatalogue.h"

namespace looks {

static_assert(kCategories == catalogue::kCategories);

std::string lookDate(int64_t savedMs) {
    std::time_t t = std::time_t(savedMs / 1000);
    std::tm tm{};
    localtime_r(&t, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y-%m-%d", &tm);
    return buf;
}

bool isShowable(const Look& look) {
    for (int c = 1; c <= kCategories; ++c) {
        const int l = look.items[c];
        if (l < 0 || l > catalogue::kItemCount[c]) return false;  // category 10 holds no item: 0 only
    }
    int exclusive = 0;
    for (int c = 1; c <= 3; ++c) exclusive += look.items[c] != 0;
    return exclusive <= 1 && look.background >= 1 && look.background <= catalogue::kBackgrounds &&
           (!look.score || (*look.score >= 0 && *look.score <= 10));
}

} // namespace looks
