#include "challenge/ChallengePanel.h"

#include <cmath>

#include "app/GameApp.h"
#include "app/GameState.h"
#include "app/NativeBridge.h"
#include "challenge/Ribbons.h"
#include "challenge/Runway.h"
#include "challenge/ShowKit.h"
#include "ui/Kit.h"

namespace challenge {

using namespace stage;
using namespace stage::act;
using namespace challenge::kit;

namespace {

constexpr Color4B kStrip{28, 18, 40, 220};
constexpr Color4B kChipMet{70, 150, 90, 255}, kChipUnmet{90, 80, 100, 255};

std::optional<Show>& lastShowSlot() {
    static std::optional<Show> slot;
    return slot;
}

void forgetLastShow() { lastShowSlot().reset(); }

// A tick drawn from two bars, for a met requirement.
Node* tick(Node* parent, Vec2 at) {
    auto node = Node::create();
    node->setPosition(at);
    Node* t = parent->add(std::move(node), 2);
    auto shortBar = ColorLayer::create({255, 255, 255, 255}, {12, 5});
    shortBar->setPosition(-8, 0);
    shortBar->setRotation(45);
    t->add(std::move(shortBar));
    auto longBar = ColorLayer::create({255, 255, 255, 255}, {22, 5});
    longBar->setPosition(-1, -6);
    longBar->setRotation(-55);
    t->add(std::move(longBar));
    return t;
}

std::string clockText(double seconds) {
    const int s = int(std::ceil(seconds));
    return stage::format("%d:%02d", s / 60, s % 60);
}

} // namespace

const std::optional<Show>& lastShow() {
    // A restart of the game starts without a show, as a fresh process does.
    static const bool hooked = (addGameStateResetHook(&forgetLastShow), true);
    (void)hooked;
    return lastShowSlot();
}

ChallengePanel::ChallengePanel(const Brief& brief, uint64_t seed, LookNow look, Ended ended)
    : challenge_(brief, seed), look_(std::move(look)), ended_(std::move(ended)) {}

ChallengePanel* ChallengePanel::start(Node* parent, const Brief& brief, uint64_t seed, LookNow look, Ended ended) {
    (void)lastShow();  // hooks the restart's reset
    auto* panel = parent->add(std::make_unique<ChallengePanel>(brief, seed, std::move(look), std::move(ended)), 50);
    panel->build();
    panel->scheduleUpdate();
    return panel;
}

void ChallengePanel::build() {
    const Brief& b = challenge_.brief();
    // The strip along the top of the frame.
    addBox(this, kStrip, {0, 1136 - 150}, {640, 150});
    clock_ = addText(this, clockText(b.seconds), 48, {80, 1136 - 50}, kGold, 1);
    addText(this, std::string(b.title), 30, {320, 1136 - 40}, Color3B::white(), 1);
    // The dress code's chips, or a word that there is none.
    const float chipW = 150, gap = 10;
    const float left = 320 - (float(b.code.size()) * (chipW + gap) - gap) / 2;
    for (size_t k = 0; k < b.code.size(); ++k) {
        const float x = left + float(k) * (chipW + gap);
        chips_.push_back(addBox(this, kChipUnmet, {x - 30, 1136 - 120}, {chipW, 44}, 1));
        addText(this, describe(b.code[k]), 20, {x - 30 + chipW / 2 + 10, 1136 - 98}, Color3B::white(), 2);
        ticks_.push_back(tick(this, {x - 14, 1136 - 98}));
    }
    if (b.code.empty()) addText(this, "No dress code: anything goes", 22, {320, 1136 - 98}, Color3B::white(), 1);
    // SUBMIT on the right.
    auto button = Node::create();
    button->setContentSize({110, 56});
    button->setPosition(520, 1136 - 80);
    submitButton_ = add(std::move(button), 1);
    addBox(submitButton_, {kGold.r, kGold.g, kGold.b, 255}, {0, 0}, {110, 56});
    addText(submitButton_, "SUBMIT", 24, {55, 28}, kInk);
    note_ = addText(this, "", 24, {320, 1136 - 175}, {255, 160, 160}, 3);
    // The brief's card over the atelier as the clock starts.
    auto card = Node::create();
    card_ = add(std::move(card), 10);
    addBox(card_, {20, 12, 30, 235}, {60, 330}, {520, 480});
    addText(card_, std::string(b.title), 40, {320, 750}, kGold);
    addText(card_, std::string(b.text), 22, {320, 690});
    addText(card_, b.code.empty() ? "No dress code" : "Dress code:", 26, {320, 630}, kGold);
    for (size_t k = 0; k < b.code.size(); ++k) addText(card_, describe(b.code[k]), 26, {320, 590 - float(k) * 40});
    addText(card_, clockText(b.seconds) + " on the clock", 26, {320, 440}, kGold);
    addText(card_, "Tap to dress", 24, {320, 380});
    card_->setCascadeOpacityEnabled(true);
    card_->runAction(seq(delay(4), fadeOut(0.3f), call([this] { closeCard(); })));
    refresh();
}

bool ChallengePanel::cardShown() const { return card_ != nullptr; }

void ChallengePanel::closeCard() {
    if (!card_) return;
    card_->removeFromParent();
    card_ = nullptr;
}

void ChallengePanel::refresh() {
    const model::Look look = look_();
    const Brief& b = challenge_.brief();
    for (size_t k = 0; k < b.code.size(); ++k) {
        const bool met = meets(look, b.code[k]);
        ticks_[k]->setVisible(met);
        chips_[k]->setColor(met ? Color3B{kChipMet.r, kChipMet.g, kChipMet.b}
                                                           : Color3B{kChipUnmet.r, kChipUnmet.g, kChipUnmet.b});
    }
}

void ChallengePanel::update(float dt) {
    if (challenge_.ended()) return;
    if (const Show* show = challenge_.tick(dt, look_())) {
        went(*show);
        return;
    }
    const int second = int(std::ceil(challenge_.secondsLeft()));
    if (second != shownSecond_) {
        shownSecond_ = second;
        clock_->setString(clockText(challenge_.secondsLeft()));
        if (second <= 30) clock_->setTextColor({255, 110, 110, 255});
        if (second == 10) playEffect("TimeCountDownSFX.mp3");
    }
}

Challenge::Submitted ChallengePanel::submit() {
    const bool wasOn = !challenge_.ended();
    Challenge::Submitted s = challenge_.submit(look_());
    if (s.show && wasOn) went(*s.show);
    if (!s.missing.empty()) {
        note_->stopAllActions();
        note_->setString(refusalText(s.missing));
        note_->setOpacity(255);
        note_->runAction(seq(delay(2.5f), fadeOut(0.4f)));
        playEffect("TapSFX2.mp3");
    }
    return s;
}

bool ChallengePanel::touch(const Touch& t) {
    if (card_) {
        closeCard();
        return true;
    }
    if (submitButton_ && ui::hits(submitButton_, t)) {
        tapSound();
        submit();
        return true;
    }
    // The strip itself takes its touches, so the atelier under it never sees them.
    return convertToNodeSpace(t.location).y > 1136 - 150;
}

void ChallengePanel::went(const Show& show) {
    lastShowSlot() = show;
    if (show.ribbon != Ribbon::None) playOnUnsaved(keepRibbon(settingsStore(), show.brief, show.ribbon));
    clock_->setString(clockText(0));
    if (ended_) ended_(show);
    Director::get().pushScene(Runway::createScene(show));
}

} // namespace challenge
