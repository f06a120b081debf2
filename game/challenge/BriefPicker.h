#pragma once
// The briefs to choose from, one card at a time over the atelier: its title, line, dress code and
// time, and the best ribbon the player has won on it; < and > browse, START begins it, CLOSE goes back.
#include <functional>

#include "challenge/Brief.h"
#include "stage.h"

namespace challenge {

class BriefPicker : public stage::Node {
public:
    // Its name among its parent's children (a picker closed is hidden at once and gone at the next step).
    static constexpr const char* kName = "BriefPicker";
    using Chosen = std::function<void(const Brief&)>;
    // A picker added to `parent` (in the atelier's design units) showing brief `first`.
    static BriefPicker* open(stage::Node* parent, int first, Chosen chosen);
    BriefPicker(int first, Chosen chosen) : index_(first), chosen_(std::move(chosen)) {}

    const Brief& shown() const;
    void browse(int by);
    // START: the shown brief is chosen and the picker goes.
    void choose();
    void close();
    // A touch ended on the picker; it takes every touch while open.
    bool touch(const stage::Touch& t);

private:
    void build();
    void show();

    int index_;  // into briefs()
    Chosen chosen_;
    stage::Node* page_ = nullptr;
    stage::Node* previous_ = nullptr;
    stage::Node* next_ = nullptr;
    stage::Node* start_ = nullptr;
    stage::Node* closeButton_ = nullptr;
};

} // namespace challenge
