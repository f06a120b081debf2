#pragma once
// The show as the player watches it, a scene of its own pushed over the atelier: the five looks walk
// the runway one after another (in from the back, a pause and a pose at the front, a turn, out again)
// under swinging stage lights with the show's music; then each look's card with every judge's stars and
// reason; then the podium of the best three and the player's ribbon. A tap hurries the show on; DONE or
// the back key returns to the atelier.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "challenge/Show.h"
#include "rig/CharacterRig.h"
#include "stage.h"

namespace challenge {

class Runway : public stage::Layer {
public:
    static std::unique_ptr<stage::Scene> createScene(Show show);
    explicit Runway(Show show) : show_(std::move(show)) {}
    bool init() override;
    std::string className() const override { return "Runway"; }

    enum class Phase { Walking, Verdicts, Podium };
    Phase phase() const { return phase_; }
    // The look on the runway or on the card (walking order), -1 on the podium.
    int current() const { return current_; }
    const Show& show() const { return show_; }
    // The seconds before the first look walks in, and the whole walk takes (the lead included), for a
    // caller that waits for the cards or the podium.
    static float leadSeconds();
    static float walkSeconds();
    static float verdictSeconds();
    // The pictures the show opens with (the ones not drawn by the rig).
    static std::vector<std::string> openingPictures();

protected:
    void onExitTree() override;

private:
    void buildStage();
    void walk(int k);
    void verdict(int k);
    void podium();
    void leave();
    bool onTouch(const stage::Touch& t);

    Show show_;
    Phase phase_ = Phase::Walking;
    int current_ = 0;
    stage::Layer* content_ = nullptr;
    stage::Node* walker_ = nullptr;       // the rig's body on the runway
    stage::Label* caption_ = nullptr;     // who walks
    stage::Node* card_ = nullptr;         // the verdicts of one look
    stage::Node* podiumNode_ = nullptr;
    stage::Node* flash_ = nullptr;
    stage::Node* doneButton_ = nullptr;
    std::array<rig::CharacterRig, 4> rigs_{};  // the walker and the three on the podium
    std::vector<std::shared_ptr<stage::Texture>> ahead_;  // every look's pictures, decoded ahead
    unsigned music_ = 0;
    bool left_ = false;
};

} // namespace challenge
