#pragma once
// The lookbook's side of the atelier: what it opens with (a saved look to restyle, else the look on
// screen, else the newest saved look, else the bare girl) and the restyled look as the lookbook keeps it.
#include <cstdint>
#include <optional>
#include <string>

#include "atelier/AtelierScene.h"
#include "looks/Look.h"
#include "looks/Lookbook.h"

namespace looks {

// Opens the atelier over the running scene with saved look `id`, or with no id with the look on screen
// (the dressing room's, whatever is open over it), else the newest saved look, else the bare girl. The
// open atelier is returned as it is when it is open already. Null, with the reason, when look `id`
// cannot be read.
atelier::AtelierScene* openAtelier(Lookbook& book, std::optional<int64_t> id, std::string* why);

// The atelier's look as a saved look: its items, background, colours and skin, the mode of the look
// it came from, no score; the id of the look it restyles (0 for none), and not yet dated. The look that
// has just walked a show (unchanged since) carries the show's brief, stars and ribbon.
Look restyledLook(const atelier::AtelierScene& atelier);

} // namespace looks
