/*
 * Lays a card over its parent for leafing through the briefs and hands the chosen one to the
 * caller's callback. open adds the picker and has the fixed frame and buttons built once; show
 * rebuilds the page of texts for index_ at each turn. touch routes a tap to browse, choose or
 * close, and after close the picker is hidden and takes no more touches.
 */
#include "challenge/BriefPicker.h"

#include "app/GameApp.h"
#include "app/GameState.h"
#include "challenge/Ribbons.h"
#include "challenge/ShowKit.h"
#include "ui/Kit.h"

namespace challenge {

using namespace stage;
using namespace challenge::kit;

namespace {

Node* button(Node* parent, const std::string& label, Vec2 centre, Size size) {
    auto node = Node::create();
    node->setContentSize(size);
    // The node is placed by its lower left corner: START, centred on (430, 310) and 200 by 70, is
    // put at (330, 275).
    node->setPosition(centre.x - size.width / 2, centre.y - size.height / 2);
    Node* b = parent->add(std::move(node), 2);
    addBox(b, {kGold.r, kGold.g, kGold.b, 255}, {0, 0}, size);
    addText(b, label, 26, {size.width / 2, size.height / 2}, kInk);
    return b;
}

std::string minutes(int seconds) { return stage::format("%d:%02d on the clock", seconds / 60, seconds % 60); }

} // namespace

BriefPicker* BriefPicker::open(Node* parent, int first, Chosen chosen) {
    const int count = int(briefs().size());
    // Any first is wrapped into the list, negatives too: with 35 briefs, -1 becomes 34 and 35
    // becomes 0.
    auto* picker = parent->add(std::make_unique<BriefPicker>(((first % count) + count) % count, std::move(chosen)), 60);
    picker->setName(kName);
    picker->build();
    return picker;
}

const Brief& BriefPicker::shown() const { return briefs()[size_t(index_)]; }

void BriefPicker::build() {
    // The atelier dims under the card.
    addBox(this, {0, 0, 0, 140}, {-400, -400}, {1440, 1936});
    addBox(this, {20, 12, 30, 240}, {40, 250}, {560, 640});
    addText(this, "STYLE CHALLENGE", 34, {320, 845}, kGold, 1);
    previous_ = button(this, "<", {90, 780}, {60, 56});
    next_ = button(this, ">", {550, 780}, {60, 56});
    start_ = button(this, "START", {430, 310}, {200, 70});
    closeButton_ = button(this, "CLOSE", {210, 310}, {200, 70});
    show();
}

void BriefPicker::show() {
    if (page_) page_->removeFromParent();
    auto node = Node::create();
    page_ = add(std::move(node), 1);
    const Brief& b = shown();
    addText(page_, stage::format("%d of %d", index_ + 1, int(briefs().size())), 20, {320, 780});
    addText(page_, std::string(b.title), 36, {320, 720}, kGold);
    addText(page_, std::string(b.text), 19, {320, 670});
    addText(page_, b.code.empty() ? "No dress code" : "Dress code:", 24, {320, 615}, kGold);
    for (size_t k = 0; k < b.code.size(); ++k) addText(page_, describe(b.code[k]), 24, {320, 578 - float(k) * 36});
    addText(page_, minutes(b.seconds), 22, {320, 450});
    const Ribbon won = ribbonWon(settingsStore(), b.id);
    addText(page_, won == Ribbon::None ? "No ribbon yet" : "Your best: the " + std::string(ribbonName(won)) + " ribbon", 22,
            {320, 405}, won == Ribbon::None ? Color3B{200, 190, 210} : kGold);
}

void BriefPicker::browse(int by) {
    const int count = int(briefs().size());
    index_ = ((index_ + by) % count + count) % count;
    show();
}

void BriefPicker::choose() {
    const Brief& b = shown();
    // The callback is copied before close, so that calling it no longer depends on the picker,
    // which is on its way out; b refers to the static list and outlives the picker.
    Chosen chosen = chosen_;
    close();
    if (chosen) chosen(b);
}

void BriefPicker::close() {
    // touch refuses a hidden picker, so a second tap cannot choose again before the removal action
    // has run.
    setVisible(false);
    runAction(act::removeSelf());
}

bool BriefPicker::touch(const Touch& t) {
    if (!isVisible()) return false;
    if (ui::hits(previous_, t)) browse(-1);
    else if (ui::hits(next_, t)) browse(1);
    else if (ui::hits(start_, t)) choose();
    else if (ui::hits(closeButton_, t)) close();
    else return true;
    // Reached only when a button was hit. A tap elsewhere has already returned true, reported as
    // handled but without a sound.
    tapSound();
    return true;
}

} // namespace challenge
