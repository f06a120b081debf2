/*
 * Plays a finished show as a scene in three phases: the looks walk one by one, each gets a card of
 * verdicts, then the podium shows the first three and the player's result. walk() and verdict()
 * each handle one look and schedule themselves for the next from the end of an action sequence;
 * running past the last look moves to the next phase. A tap cuts in by stopping the pending
 * actions and calling the next step itself. The results are only read here, never worked out.
 */
#include "challenge/Runway.h"

#include <cmath>

#include "app/GameApp.h"
#include "app/GameState.h"
#include "challenge/ShowKit.h"
#include "ui/Kit.h"

namespace challenge {

using namespace stage;
using namespace stage::act;
using namespace challenge::kit;

namespace {

constexpr const char* kStar = "particle_star.png";
constexpr const char* kGlow = "particle_glow.png";
constexpr const char* kMusic = "BG.mp3";

// The runway in design units: she enters small at the back and walks to the front.
constexpr Vec2 kBack{320, 760};
constexpr Vec2 kFront{320, 430};
// The size grows with nearness, so the walk to the front looks like an approach.
constexpr float kBackScale = 0.09f, kFrontScale = 0.25f;
// The walk's beats, in seconds.
constexpr float kIn = 2.0f, kPause = 0.5f, kPose = 0.9f, kTurn = 0.3f, kOut = 1.5f;
constexpr float kCardSeconds = 3.0f;
constexpr float kLead = 0.6f;

constexpr Color3B kSilver{200, 204, 214}, kBronze{205, 127, 50};

// Anything but gold and silver comes out bronze, so callers ask only for a ribbon that was won.
Color3B ribbonColour(Ribbon r) { return r == Ribbon::Gold ? kGold : r == Ribbon::Silver ? kSilver : kBronze; }

// `filled` gold stars out of five in a row centred on `at`.
void stars(Node* parent, int filled, Vec2 at, float size) {
    for (int s = 0; s < 5; ++s) {
        // Star 2 sits on the centre: at size 34 the five stand at -68, -34, 0, 34 and 68 from it.
        auto* star = ui::addSprite(parent, kStar, {at.x + (s - 2) * size, at.y}, size / 64.0f);
        star->setColor(s < filled ? kGold : Color3B{90, 80, 100});
    }
}

std::string placeName(int place) {
    // The blank first entry lets a place index the table directly.
    static const char* names[] = {"", "1st", "2nd", "3rd", "4th", "5th"};
    return place >= 1 && place <= 5 ? names[place] : std::to_string(place) + "th";
}

std::string starsText(double stars) { return stage::format("%.1f stars", stars); }

std::string whoName(const ShowLook& l) { return l.who == kPlayer ? "You" : l.who; }

} // namespace

float Runway::leadSeconds() { return kLead; }
// One look takes 2 + 0.5 + 0.9 + 0.5 + 0.3 + 1.5 = 5.7 seconds, so five and the lead make 29.1.
// The terms mirror the sequence in walk(); a beat changed in one place must be changed in the
// other.
float Runway::walkSeconds() { return kLead + 5 * (kIn + kPause + kPose + kPause + kTurn + kOut); }
// Five cards of 3 seconds, 15 in all; verdict() keeps its fade within those 3.
float Runway::verdictSeconds() { return 5 * kCardSeconds; }

std::vector<std::string> Runway::openingPictures() { return {kStar, kGlow}; }

std::unique_ptr<Scene> Runway::createScene(Show show) {
    auto scene = Scene::create();
    auto* layer = scene->add(std::make_unique<Runway>(std::move(show)));
    if (!layer->init()) return nullptr;
    return scene;
}

bool Runway::init() {
    if (!Layer::init()) return false;
    content_ = addContentLayer(this);
    // Has to come before the pictures are gathered below, as it creates the walker they are read
    // from.
    buildStage();
    TouchListener touches;
    touches.began = [this](const Touch& t) { return onTouch(t); };
    touches.swallow = true;
    ui::listenForTouches(this, std::move(touches));
    KeyListener keys;
    keys.released = [this](KeyCode k) {
        // Back leaves in any phase, whereas a touch leaves only through DONE on the podium.
        if (k == KeyCode::Back) leave();
    };
    Director::get().dispatcher().addKeyListener(this, std::move(keys));
    // The show's music over the game's, which is only quietened, so that it plays on unchanged after.
    if (isMusicOn) {
        Director::get().audio().setBackgroundMusicVolume(0);
        // The floor of 0.01 keeps the division finite when SFXSound is 0.
        music_ = Director::get().audio().playEffect(kMusic, true, 1, 0, MusicSound / std::max(SFXSound, 0.01f));
    }
    // Every look's pictures decoded ahead while the first walks in, and held for the show, so that no
    // look's first frame decodes them.
    for (const ShowLook& l : show_.looks) {
        // The one walker is dressed in each look in turn just to collect its pictures; walk(0)
        // dresses her again in the first.
        rigs_[0].show(l.look);
        for (auto& t : picturesUnder(*walker_)) ahead_.push_back(std::move(t));
    }
    Director::get().textures().prefetch(ahead_);
    walker_->setVisible(false);
    // The lights come up before the first look walks in (her pictures are decoded meanwhile).
    runAction(seq(delay(kLead), call([this] { walk(0); })));
    return true;
}

void Runway::onExitTree() {
    // A handle of 0 means nothing is playing, so it is cleared once stopped.
    if (music_) Director::get().audio().stopEffect(music_);
    music_ = 0;
    if (isMusicOn) Director::get().audio().setBackgroundMusicVolume(MusicSound);
}

void Runway::buildStage() {
    const Size design = kDesignSize;
    // The hall fills the whole screen, beyond the design frame on a tall or wide device.
    addBox(this, {28, 18, 40, 255}, {0, 0}, Director::get().visibleSize(), -20);
    // The runway, narrowing to the back as it goes away, made of bands.
    for (int b = 0; b < 12; ++b) {
        // Bands are 56 high at steps of 55, overlapping by one unit so that no gap shows; the
        // widths run from 400 in front to 180 at the back.
        const float y = 120 + b * 55.0f, w = 400 - b * 20.0f;
        addBox(content_, {uint8_t(70 + b * 4), 46, uint8_t(86 + b * 3), 255}, {320 - w / 2, y}, {w, 56}, -9);
    }
    // Lights along its edges, chasing each other towards the front.
    for (int b = 0; b < 12; ++b) {
        for (int side : {-1, 1}) {
            // Half a band's width is 200 - 10b, so each bulb sits 5 units outside the edge.
            const float y = 148 + b * 55.0f, x = 320 + side * (205 - b * 10.0f);
            auto* bulb = ui::addSprite(content_, kGlow, {x, y}, 0.3f, -8);
            bulb->setColor(kGold);
            bulb->setAdditive(true);
            // The two delays add up to 0.88 seconds for every bulb, giving all the same 1.28
            // second cycle, so the chase never drifts. The back bulb (b = 11) dims at once, the
            // front one 0.88 seconds later.
            bulb->runAction(repeatForever(seq(delay(0.08f * float(11 - b)), fadeTo(0.2f, 60), fadeTo(0.2f, 255), delay(0.08f * float(b)))));
        }
    }
    // Three spotlights swinging from the top.
    for (int s = 0; s < 3; ++s) {
        auto beam = ColorLayer::create({255, 250, 220, 22}, {120, 1150});
        beam->setIgnoreAnchorForPosition(false);
        // Anchored at the middle of its top edge, a beam turns about its upper end and only its
        // foot sweeps the stage.
        beam->setAnchorPoint({0.5f, 1});
        beam->setPosition(160.0f + s * 160.0f, 1300);
        beam->setRotation(float(s - 1) * 12);
        Node* b = content_->add(std::move(beam), 5);
        const float swing = 10 + 4.0f * float(s);
        // Swing and time differ by beam, so they do not move in step: the first goes between -22
        // and -2 degrees in 2.4 seconds each way, the last between -6 and 30 in 3.
        b->runAction(repeatForever(seq(easeSineInOut(rotateTo(2.4f + 0.3f * float(s), float(s - 1) * 12 - swing)),
                                       easeSineInOut(rotateTo(2.4f + 0.3f * float(s), float(s - 1) * 12 + swing)))));
    }
    // The brief is looked up by number and may not be found, hence the plain title as a fallback.
    const Brief* brief = findBrief(show_.brief);
    addText(content_, brief ? std::string(brief->title) : "The show", 44, {320, 1060}, kGold, 10);
    caption_ = addText(content_, "", 34, {320, 60}, Color3B::white(), 10);
    flash_ = addBox(content_, {255, 255, 255, 255}, {0, 0}, design, 20);
    // Invisible until the pose in walk() flashes it.
    flash_->setOpacity(0);
    // The walker: the rig's body, her own layers on it.
    auto body = rig::CharacterRig::createBody(rigs_[0]);
    // Lets the fades in walk() reach the layers that make up her body.
    body->setCascadeOpacityEnabled(true);
    walker_ = content_->add(std::move(body), 2);
    walker_->setVisible(false);
}

void Runway::walk(int k) {
    phase_ = Phase::Walking;
    current_ = k;
    if (k >= int(show_.looks.size())) {
        walker_->setVisible(false);
        verdict(0);
        return;
    }
    const ShowLook& look = show_.looks[size_t(k)];
    rigs_[0].show(look.look);
    caption_->setString(stage::format("%s  (%d of %d)", whoName(look).c_str(), k + 1, int(show_.looks.size())));
    // One node serves every look, so what the last walk left behind (the back position, the
    // mirrored scale, zero opacity) is reset here before the next begins.
    walker_->stopAllActions();
    walker_->setVisible(true);
    walker_->setPosition(kBack);
    walker_->setScale(kBackScale);
    walker_->setRotation(0);
    walker_->setOpacity(0);
    auto pose = seq(call([this] {
                        flash_->runAction(seq(fadeTo(0.05f, 150), fadeTo(0.3f, 0)));
                        playEffect("Sparkle_4.mp3");
                    }),
                    rotateTo(kPose / 3, -4), rotateTo(kPose / 3, 4), rotateTo(kPose / 3, 0));
    // Taking the horizontal scale from positive to negative narrows her to nothing and opens her
    // mirrored, which reads as a turn. The way back keeps the negative sign, or she would flip
    // again while walking off.
    walker_->runAction(seq(together(fadeIn(0.4f), easeSineInOut(moveTo(kIn, kFront)), scaleTo(kIn, kFrontScale)), delay(kPause),
                           std::move(pose), delay(kPause), scaleTo(kTurn, -kFrontScale, kFrontScale),
                           together(moveTo(kOut, kBack), scaleTo(kOut, -kBackScale, kBackScale), fadeOut(kOut)),
                           call([this, k] { walk(k + 1); })));
}

void Runway::verdict(int k) {
    phase_ = Phase::Verdicts;
    current_ = k;
    // The old card goes before the end test, so the podium never opens with the last one still
    // over it.
    if (card_) card_->removeFromParent();
    card_ = nullptr;
    if (k >= int(show_.looks.size())) {
        podium();
        return;
    }
    const ShowLook& look = show_.looks[size_t(k)];
    caption_->setString("");
    auto card = Node::create();
    Node* c = content_->add(std::move(card), 15);
    card_ = c;
    addBox(c, {20, 12, 30, 225}, {30, 150}, {580, 820});
    addText(c, whoName(look), 44, {320, 920}, look.who == kPlayer ? kGold : Color3B::white());
    addText(c, starsText(look.stars) + "  -  " + placeName(look.place), 32, {320, 868}, kGold);
    if (look.unmet > 0) addText(c, stage::format("Dress code missed: -%d", look.unmet), 26, {320, 828}, {255, 140, 140});
    for (size_t j = 0; j < show_.judges.size(); ++j) {
        const JudgeCard& judge = show_.judges[j];
        // Five judges take rows at 760, 642, 524, 406 and 288; the last reason, 46 lower at 242,
        // still clears the card's foot at 150.
        const float y = 760 - float(j) * 118;
        addText(c, std::string(judge.name), 30, {130, y}, kGold);
        // Stars and reasons are read by the look's index, so each judge needs an entry for every
        // look, in the order of show_.looks.
        stars(c, judge.stars[size_t(k)], {440, y}, 34);
        addText(c, judge.reasons[size_t(k)], 26, {320, y - 46});
    }
    c->setCascadeOpacityEnabled(true);
    c->setOpacity(0);
    c->runAction(seq(fadeIn(0.25f), delay(kCardSeconds - 0.25f), call([this, k] { verdict(k + 1); })));
}

void Runway::podium() {
    phase_ = Phase::Podium;
    current_ = -1;
    auto node = Node::create();
    podiumNode_ = content_->add(std::move(node), 12);
    // Second, first, third from left to right.
    struct Step {
        int place;
        float x, height;
    };
    const Step steps[3] = {{2, 150, 150}, {1, 320, 220}, {3, 490, 100}};
    // Rig 0 belongs to the walker, so the podium takes 1 to 3, one for each step filled.
    int rig = 1;
    for (const Step& s : steps) {
        const ShowLook* at = nullptr;
        for (const ShowLook& l : show_.looks)
            if (l.place == s.place) at = &l;
        // A place nobody holds leaves its step out and uses up no rig.
        if (!at) continue;
        const Color3B colour = ribbonColour(ribbonFor(s.place));
        addBox(podiumNode_, {colour.r, colour.g, colour.b, 255}, {s.x - 80, 150}, {160, s.height});
        addText(podiumNode_, placeName(s.place), 40, {s.x, 150 + s.height / 2}, kInk);
        auto body = rig::CharacterRig::createBody(rigs_[size_t(rig)]);
        rigs_[size_t(rig++)].show(at->look);
        body->setScale(0.15f);
        // Raised by half her scaled height above the top of the step, which for first place is at
        // 150 + 220 = 370.
        body->setPosition(s.x, 150 + s.height + 0.15f * catalogue::kCharacterHeight / 2);
        podiumNode_->add(std::move(body), 1);
        addText(podiumNode_, whoName(*at), 30, {s.x, 150 + s.height + 0.15f * catalogue::kCharacterHeight + 30},
             at->who == kPlayer ? kGold : Color3B::white(), 2);
        addText(podiumNode_, starsText(at->stars), 24, {s.x, 130});
    }
    // The player's ribbon, or her place.
    const ShowLook& me = show_.player();
    if (show_.ribbon != Ribbon::None) {
        // A rosette: two tails under a star in the ribbon's colour, her place on it.
        const Color3B colour = ribbonColour(show_.ribbon);
        auto rosette = Node::create();
        rosette->setPosition(320, 985);
        Node* r = podiumNode_->add(std::move(rosette), 3);
        for (int side : {-1, 1}) {
            // The tails are a fifth darker than the star, to stand apart from it.
            auto tail = ColorLayer::create({uint8_t(colour.r * 0.8), uint8_t(colour.g * 0.8), uint8_t(colour.b * 0.8), 255}, {24, 90});
            tail->setIgnoreAnchorForPosition(false);
            tail->setAnchorPoint({0.5f, 1});
            tail->setPosition(float(side) * 24, -10);
            tail->setRotation(float(side) * 28);
            r->add(std::move(tail));
        }
        auto* star = ui::addSprite(r, kStar, {0, 0}, 2.0f, 1);
        star->setColor(colour);
        addText(r, placeName(me.place), 30, {0, -4}, kInk, 2);
        r->runAction(repeatForever(seq(easeSineInOut(scaleTo(0.7f, 1.08f)), easeSineInOut(scaleTo(0.7f, 1.0f)))));
        addText(podiumNode_, "You won the " + std::string(ribbonName(show_.ribbon)) + " ribbon!", 34, {320, 870}, kGold, 4);
        playEffect("cheer.mp3");
    } else {
        addText(podiumNode_, placeName(me.place) + " place: no ribbon this time", 32, {320, 960}, Color3B::white(), 4);
    }
    auto button = Node::create();
    doneButton_ = podiumNode_->add(std::move(button), 5);
    doneButton_->setContentSize({220, 70});
    doneButton_->setPosition(210, 40);
    addBox(doneButton_, {246, 196, 83, 255}, {0, 0}, {220, 70});
    addText(doneButton_, "DONE", 36, {110, 35}, kInk);
}

bool Runway::onTouch(const Touch& t) {
    if (phase_ == Phase::Podium) {
        if (doneButton_ && ui::hits(doneButton_, t)) leave();
        return true;
    }
    // A tap hurries the show on: the walk to the cards, the cards to the podium.
    if (phase_ == Phase::Walking) {
        // Otherwise the pending walk(0) would start behind the cards and set the phase back to
        // Walking.
        stopAllActions();  // the lead, when the first look has not yet come in
        walker_->stopAllActions();
        walker_->setVisible(false);
        verdict(0);
    } else {
        if (card_) card_->stopAllActions();
        // After the last look this index runs past the end, and verdict() opens the podium.
        verdict(current_ + 1);
    }
    return true;
}

void Runway::leave() {
    // A second tap or Back before the scene is gone must not pop the one beneath as well.
    if (left_) return;
    left_ = true;
    tapSound();
    Director::get().popScene();
}

} // namespace challenge
