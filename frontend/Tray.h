#pragma once
// The tray: where our own messages go (toasts, the lookbook's notices and questions, the
// look-saved card, the window's muted and paused notes). It is never on the frame, so it covers none of
// the game's controls: in the window and the page it is the column under the side panel's buttons, or the strip under
// the frame when there is no room for the panel (layoutWindow). Messages are laid out in its area in
// output pixels, y up, at the window's unit; in a column they stack, first rank on top; in a strip
// only the first shows, the others wait for it to go.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Overlays.h"
#include "stage.h"

namespace frontend {

struct TrayMessage {
    std::string title;  // a bold first line (may be empty)
    std::string text;   // a reason or a hint (may be empty)
    std::shared_ptr<stage::Texture> picture;  // a look's card (may be none)
    struct Choice {
        std::string id, label;
        stage::Color4B color;
        std::function<void()> onTap;
    };
    std::vector<Choice> choices;  // buttons under the words (a question's answers)
    float seconds = 0;            // goes by itself after this long; 0: until it is closed
};

class Tray {
public:
    // What shows first: a question waits for its answer, a card is news, states stay underneath.
    enum Rank { Question, Card, Notice, Toast, State };

    Tray() = default;
    Tray(const Tray&) = delete;
    Tray& operator=(const Tray&) = delete;

    // Shows a message (replacing one of the same name).
    void show(const std::string& name, Rank rank, TrayMessage message);
    void close(const std::string& name);
    bool isOpen(const std::string& name) const;
    const TrayMessage* find(const std::string& name) const;

    // The tray's area (output pixels), the window's unit, and whether it is a column or a strip.
    void setArea(stage::Size pixels, float unit, bool column);
    stage::Size area() const { return area_; }
    float unit() const { return unit_; }
    bool isColumn() const { return column_; }

    // The boxes of the messages showing now, in the area's space (y up), with their names.
    struct Shown {
        std::string name;
        stage::Rect box;
    };
    std::vector<Shown> shown() const;

    // Drawing, touches (in the area's space) and time: the messages are overlays of their own.
    Overlays& overlays() { return overlays_; }
    const Overlays& overlays() const { return overlays_; }
    // A click at a point of the area: a choice under it is pressed; true when it is on a message.
    bool click(stage::Vec2 at);
    // Presses a choice as a click would (keys, tests); false when it is not there.
    bool press(const std::string& name, const std::string& choice);

private:
    struct Entry {
        std::string name;
        Rank rank;
        TrayMessage message;
        stage::Rect box;
        bool showing = false;
    };
    void arrange();
    float build(Overlay& o, const TrayMessage& m, stage::Rect box, bool measureOnly);
    Overlays overlays_;
    std::vector<Entry> entries_;
    stage::Size area_{320, 64};
    float unit_ = 1;
    bool column_ = false;
};

} // namespace frontend
