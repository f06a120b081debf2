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

constexpr Color4B kStrip{28, 18, 40, 255};
// The strip's place in the atelier's design units.
constexpr float kLeft = 10, kBottom = 6, kWidth = 620, kHeight = 104;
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
    // A colour layer turns about its centre: the short stroke falls to the right, the long one rises
    // from its lower end.
    auto shortBar = ColorLayer::create({255, 255, 255, 255}, {10, 5});
    shortBar->setPosition(-12, -5.5f);
    shortBar->setRotation(45);
    t->add(std::move(shortBar));
    auto longBar = ColorLayer::create({255, 255, 255, 255}, {21, 5});
    longBar->setPosition(-7.5f, -1.5f);
    longBar->setRotation(-45);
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
    panel->setPosition(kLeft, kBottom);
    panel->setName(kName);
    panel->build();
    panel->scheduleUpdate();
    return panel;
}

void ChallengePanel::build() {
    const Brief& b = challenge_.brief();
    // The strip along the foot of the atelier, over its challenge button: the clock, the brief's title,
    // its dress code, SUBMIT.
    addBox(this, kStrip, {0, 0}, {kWidth, kHeight});
    clock_ = addText(this, clockText(b.seconds), 40, {62, kHeight / 2}, kGold, 1);
    addText(this, std::string(b.title), 22, {300, kHeight - 26}, Color3B::white(), 1);
    // The dress code's chips, each ticked once met, or a word that there is none.
    const float left = 122, right = 490, gap = 8;
    const float chipW = b.code.empty() ? 0 : (right - left - gap * float(b.code.size() - 1)) / float(b.code.size());
    for (size_t k = 0; k < b.code.size(); ++k) {
        const float x = left + float(k) * (chipW + gap);
        chips_.push_back(addBox(this, kChipUnmet, {x, 12}, {chipW, 44}, 1));
        addText(this, describe(b.code[k]), 16, {x + chipW / 2 + 9, 34}, Color3B::white(), 2);
        ticks_.push_back(tick(this, {x + 14, 34}));
    }
    if (b.code.empty()) addText(this, "No dress code: anything goes", 18, {300, 34}, Color3B::white(), 1);
    auto button = Node::create();
    button->setContentSize({104, 64});
    button->setPosition(kWidth - 112, (kHeight - 64) / 2);
    submitButton_ = add(std::move(button), 1);
    addBox(submitButton_, {kGold.r, kGold.g, kGold.b, 255}, {0, 0}, {104, 64});
    addText(submitButton_, "SUBMIT", 22, {52, 32}, kInk);
    note_ = addText(this, "", 22, {kWidth / 2, kHeight + 22}, {255, 120, 120}, 3);
    // The brief's card in the middle of the atelier as the clock starts.
    auto card = Node::create();
    card->setPosition(-kLeft, -kBottom);
    card_ = add(std::move(card), 10);
    addBox(card_, {20, 12, 30, 235}, {60, 330}, {520, 480});
    addText(card_, std::string(b.title), 40, {320, 750}, kGold);
    addText(card_, std::string(b.text), 20, {320, 690});
    addText(card_, b.code.empty() ? "No dress code" : "Dress code:", 26, {320, 630}, kGold);
    for (size_t k = 0; k < b.code.size(); ++k) addText(card_, describe(b.code[k]), 26, {320, 590 - float(k) * 40});
    addText(card_, clockText(b.seconds) + " on the clock", 26, {320, 440}, kGold);
    addText(card_, "Tap to dress", 22, {320, 380});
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
    const Vec2 p = convertToNodeSpace(t.location);
    return p.x >= 0 && p.x <= kWidth && p.y >= 0 && p.y <= kHeight;
}

void ChallengePanel::went(const Show& show) {
    lastShowSlot() = show;
    // The atelier is itself again under the runway; the panel goes at its next step.
    setVisible(false);
    runAction(removeSelf());
    if (show.ribbon != Ribbon::None) playOnUnsaved(keepRibbon(settingsStore(), show.brief, show.ribbon));
    clock_->setString(clockText(0));
    if (ended_) ended_(show);
    Director::get().pushScene(Runway::createScene(show));
}

} // namespace challenge
