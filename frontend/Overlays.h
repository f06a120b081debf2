#pragma once
// Our drawings above the game, in the window and the page alike: the stand-ins for what a phone's host and ad services would
// show (dialogs, ads, videos). Each overlay is a small node tree in world space (design units of the
// visible area, y up), drawn after the running scene and never squeezed with it. Modal overlays draw
// above the others and take every touch while one is open; the others take only touches on their own
// area. Overlays run on the
// engine's scheduler, so they never hold up the game's own timers and move with simulated time in
// headless runs.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "stage.h"

namespace frontend {

class Overlays;
class Tray;

struct Overlay {
    using Action = std::function<void()>;
    struct Button {
        std::string id;
        stage::Rect box;  // world space
        Action onTap;
        bool enabled = true;
        stage::ColorLayer* face = nullptr;
        stage::Label* label = nullptr;
    };
    std::string name;
    bool modal = true;
    // Where a non-modal overlay takes touches (world space); ignored for modal ones.
    stage::Rect area;
    std::unique_ptr<stage::Node> root;
    std::vector<Button> buttons;
    // Called every frame with the overlay's age in seconds (countdowns, moving banners).
    std::function<void(Overlay&, float dt)> tick;
    float age = 0;
    // What happens when the overlay goes for any reason other than its own buttons (nothing by default).
    Action onDismiss;
    std::string font;  // set by Overlays::open

    // ---- building (positions in world space)
    stage::ColorLayer* rect(stage::Rect r, stage::Color4B color);
    // A picture of the content pack fitted inside r (kept in proportion, centred).
    stage::Sprite* picture(const std::string& file, stage::Rect r);
    // Pixels in memory (a look's card) drawn over the whole of r; nothing for no texture.
    void image(std::shared_ptr<stage::Texture> texture, stage::Rect r);
    stage::Label* text(const std::string& s, stage::Vec2 centre, float size, stage::Color4B color = {255, 255, 255, 255},
                       bool bold = false);
    // Words inside a box: wrapped at its width and made smaller (down to `minSize`) until every line fits,
    // measured with the real font; one centred label per line. Returns the height the lines take.
    float textIn(const std::string& s, stage::Rect box, float size, float minSize,
                 stage::Color4B color = {255, 255, 255, 255}, bool bold = false);
    Button& button(const std::string& id, stage::Rect r, const std::string& label, stage::Color4B color, Action onTap);
    Button* findButton(const std::string& id);
    void setEnabled(const std::string& id, bool on);
};

class Overlays {
public:
    Overlays();
    ~Overlays();
    Overlays(const Overlays&) = delete;
    Overlays& operator=(const Overlays&) = delete;

    // Opens an overlay (replacing one of the same name) and returns it for building.
    Overlay& open(const std::string& name, bool modal);
    // Closes it (no onDismiss); safe inside the overlay's own call-backs.
    void close(const std::string& name);
    bool isOpen(const std::string& name) const;
    Overlay* find(const std::string& name);
    std::vector<std::string> openNames() const;
    bool anyModal() const;

    // Input in world space. Down returns true when an overlay takes the touch (it then gets the rest of
    // it; the game sees none of it).
    bool touchDown(int id, stage::Vec2 world);
    bool touchMove(int id, stage::Vec2 world);
    bool touchUp(int id, stage::Vec2 world);
    // Presses a button by id as a tap would (storyboard and tests); false when it is not there or off.
    bool press(const std::string& overlay, const std::string& button);

    // The world the overlays lay out in (the visible size, unless one is set), the font they write in.
    stage::Size world() const;
    void setWorld(stage::Size s) { world_ = s; }
    void setFont(std::string font) { font_ = std::move(font); }
    // Where our own messages go instead (toasts, notices, notes: never on the frame); set by the front
    // end that owns both.
    Tray* tray() const { return tray_; }
    void setTray(Tray* tray) { tray_ = tray; }
    const std::string& font() const { return font_; }

    // Per frame; normally run by the engine's scheduler (armed by open()).
    void update(float dt);
    void emit(stage::DrawList& out) const;

    // Timers that belong to the services rather than to one overlay (a reward ad loading, the banner
    // arriving): run on the same clock as the overlays.
    void after(float seconds, std::function<void()> fn);
    // Call-backs that arrive from elsewhere run at the next update, on the main thread.
    void ensureTicking();

private:
    struct Timer {
        float left;
        std::function<void()> fn;
    };
    std::vector<std::unique_ptr<Overlay>> list_;
    std::vector<Timer> timers_;
    std::string font_ = "BRITANIC.TTF";
    stage::Size world_;
    Tray* tray_ = nullptr;
    struct Claim {
        int touch;
        std::string overlay;
        std::string button;  // pressed button, empty when none
    };
    std::vector<Claim> claims_;
    std::vector<std::unique_ptr<Overlay>> closed_;  // kept until the frame ends
};

// Words wrapped to lines no wider than `maxWidth` in the style's font and size; a word wider than that
// is a line of its own.
std::vector<std::string> wrapWords(const std::string& text, const stage::LabelStyle& style, float maxWidth);

// Draws a node tree the way the engine draws a scene (local z, then arrival; negative z before the
// parent's own content), for trees that are not the running scene.
void emitTree(const stage::Node& node, const stage::Affine& parent, stage::DrawList& out);

} // namespace frontend
