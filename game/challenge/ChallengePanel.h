#pragma once
// A challenge in the atelier: the brief's card as it starts, then a strip along the top with the clock,
// the brief's title, its dress code (each requirement ticked once the look meets it) and SUBMIT. The
// panel runs the clock, refuses an early submit while a requirement is unmet (saying which), and when
// the look goes (submitted, or the clock ran out) keeps the show, keeps the player's ribbon and pushes
// the runway.
#include <functional>
#include <optional>
#include <vector>

#include "challenge/Challenge.h"
#include "challenge/Show.h"
#include "model/Look.h"
#include "stage.h"

namespace challenge {

// The show last run in this process, for the `challenge` command and for saving the player's look
// with its brief and stars; a restart clears it.
const std::optional<Show>& lastShow();

class ChallengePanel : public stage::Node {
public:
    // Its name among its parent's children (a panel whose show has run is hidden at once, gone after).
    static constexpr const char* kName = "ChallengePanel";
    using LookNow = std::function<model::Look()>;
    // Called once the show has been run, before the runway opens (the atelier leaves challenge mode).
    using Ended = std::function<void(const Show&)>;

    // Starts `brief` with its clock running on a panel added to `parent` (the atelier's content layer,
    // in design units); `seed` dresses the rivals.
    static ChallengePanel* start(stage::Node* parent, const Brief& brief, uint64_t seed, LookNow look, Ended ended);

    const Challenge& challenge() const { return challenge_; }
    bool cardShown() const;
    // SUBMIT: the show when the look went; otherwise what is missing, said on the panel too.
    Challenge::Submitted submit();
    // A touch on the panel (the card, SUBMIT); true when the panel took it.
    bool touch(const stage::Touch& t);
    // Re-reads the look and ticks what it meets (the atelier calls this after every change).
    void refresh();
    void update(float dt) override;

    ChallengePanel(const Brief& brief, uint64_t seed, LookNow look, Ended ended);

private:
    void build();
    void closeCard();
    void went(const Show& show);

    Challenge challenge_;
    LookNow look_;
    Ended ended_;
    stage::Label* clock_ = nullptr;
    stage::Node* submitButton_ = nullptr;
    stage::Node* card_ = nullptr;
    stage::Label* note_ = nullptr;
    std::vector<stage::Node*> ticks_;   // one per requirement, visible when met
    std::vector<stage::ColorLayer*> chips_;
    int shownSecond_ = -1;
};

} // namespace challenge
