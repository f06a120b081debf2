#pragma once
// The ribbon a show gives the player's look for the first three places; the lookbook keeps it with
// the look, and the atelier the best one won on each brief.
#include <optional>
#include <string_view>

namespace challenge {

enum class Ribbon { None, Gold, Silver, Bronze };

// "gold", "silver", "bronze"; "" for none.
const char* ribbonName(Ribbon r);
// The ribbon of a name; nullopt for a name that is none of them ("" is Ribbon::None).
std::optional<Ribbon> ribbonNamed(std::string_view name);
// The ribbon of a place: 1 gold, 2 silver, 3 bronze, none below.
Ribbon ribbonFor(int place);
// Whether `a` is a better ribbon than `b` (any ribbon is better than none).
bool better(Ribbon a, Ribbon b);

} // namespace challenge
