/*
 * Names, awards and ranks ribbons; ribbonNamed() searches through ribbonName(), so the spelling is
 * kept in one place for both directions.
 */
#include "challenge/Ribbon.h"

namespace challenge {

const char* ribbonName(Ribbon r) {
    switch (r) {
    case Ribbon::Gold: return "gold";
    case Ribbon::Silver: return "silver";
    case Ribbon::Bronze: return "bronze";
    case Ribbon::None: break;
    }
    return "";
}

std::optional<Ribbon> ribbonNamed(std::string_view name) {
    for (Ribbon r : {Ribbon::None, Ribbon::Gold, Ribbon::Silver, Ribbon::Bronze})
        if (name == ribbonName(r)) return r;
    return std::nullopt;
}

Ribbon ribbonFor(int place) {
    switch (place) {
    case 1: return Ribbon::Gold;
    case 2: return Ribbon::Silver;
    case 3: return Ribbon::Bronze;
    default: return Ribbon::None;
    }
}

bool better(Ribbon a, Ribbon b) {
    if (a == Ribbon::None) return false;
    // A lower enum value ranks higher, Gold 1 to Bronze 3; None is 0 and would win, hence the
    // separate tests.
    return b == Ribbon::None || int(a) < int(b);
}

} // namespace challenge
