#include "looks/Atelier.h"

#include <algorithm>

#include "app/GameState.h"
#include "challenge/ChallengePanel.h"
#include "play/PlayArea.h"
#include "play/PlayAreaLooks.h"

namespace looks {

namespace {

atelier::Start startOf(const Look& saved) {
    atelier::Start s;
    s.look = wornLook(saved);  // its colours and skin tone too
    s.lookId = saved.id;
    s.battle = saved.mode == Mode::Battle;
    return s;
}

} // namespace

atelier::AtelierScene* openAtelier(Lookbook& book, std::optional<int64_t> id, std::string* why) {
    if (atelier::AtelierScene* open = atelier::AtelierScene::current()) return open;
    atelier::Start start;
    StoreError err;
    if (id) {
        std::optional<Look> saved = book.store().find(*id, &err);
        if (!saved) {
            *why = err.message;
            return nullptr;
        }
        start = startOf(*saved);
    } else if (const PlayArea* room = play::runningPlayArea()) {
        start.look = model::Look::fromItems(DressupSetItem, std::max(room->bgIndex, 1));
        start.battle = !Playsingal;
    } else {
        // A lookbook that cannot be read leaves the bare girl, as an empty one does.
        std::vector<Look> all = book.store().list(&err);
        if (!all.empty()) start = startOf(all.front());
    }
    atelier::AtelierScene* a = atelier::AtelierScene::open(start);
    if (!a) *why = "the atelier could not be built";
    return a;
}

Look restyledLook(const atelier::AtelierScene& a) {
    Look look;
    look.id = a.start().lookId;
    look.mode = a.start().battle ? Mode::Battle : Mode::Single;
    setWorn(look, a.look());
    // The look that just walked a show keeps what the show gave it.
    if (const auto& show = challenge::lastShow(); show && show->player().look == a.look()) {
        look.brief = show->brief;
        look.stars = show->player().stars;
        look.ribbon = show->ribbon;
    }
    return look;
}

} // namespace looks
