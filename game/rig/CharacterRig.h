#pragma once
// The character as the game draws her: her body and one layer sprite per item category, built in the
// one draw order, showing a model::Look. The dressing room, the battle's opponent, the lookbook's card,
// the wardrobe sheet and the atelier all draw her through this; the exclusive-outfit rule's pictures (the
// one outfit of 1 to 3 that shows, with its "_2" part above the hands) are set here and nowhere else.
// Colours: each category's layers may carry a colour transform (a recolour of the item), and her skin
// (body and hands) one of its own; eye whites, the face's parts and her underwear are never tinted.
#include <array>
#include <optional>
#include <string>

#include "model/Look.h"
#include "stage.h"

namespace rig {

// Picture names of the item layers (item 0 is the bare look of its category).
inline std::string dressupPicture(int c, int l) { return stage::format("DressupItem_%d_%d.png", c, l); }
inline std::string dressupOverlayPicture(int c, int l) { return stage::format("DressupItem_%d_%d_2.png", c, l); }
inline std::string makeupPicture(int m, int l) { return stage::format("MakeupItem_%d_%d.png", m, l); }
inline constexpr const char* kBodyPicture = "PlayAreaCharcter.png";
inline constexpr const char* kHandsPicture = "PlayAreaCharcterHand.png";
// What of the body is not skin (underwear, lips, lids, brows), laid untinted over a body in another tone.
inline constexpr const char* kNotSkinPicture = "PlayAreaCharcterNotSkin.png";

// Where the item layers sit in her own coordinates, as engine points.
template <size_t N>
constexpr std::array<stage::Vec2, N> asPoints(const catalogue::Spot (&spots)[N]) {
    std::array<stage::Vec2, N> points{};
    for (size_t i = 0; i < N; ++i) points[i] = {spots[i].x, spots[i].y};
    return points;
}
inline constexpr auto kOutfitSpots = asPoints(catalogue::kOutfitSpots);
inline constexpr auto kMakeupSpots = asPoints(catalogue::kMakeupSpots);

// What an accessory layer (handbag, shoes, belt, jacket, scarf: outfits 5 to 9) shows with nothing worn:
// its bare picture, as the dressing room does, or nothing, as the battle's opponent does.
enum class Unworn { BarePicture, Hidden };

class CharacterRig {
public:
    CharacterRig() = default;
    CharacterRig(const CharacterRig&) = delete;
    CharacterRig& operator=(const CharacterRig&) = delete;

    // Builds her layers, bare, on `body` (a sprite of kBodyPicture, which keeps them as children; the
    // rig only points at them).
    void build(stage::Sprite* body, Unworn unworn = Unworn::BarePicture);
    // A body sprite with her layers built on it, for a picture of her on its own (a card, a sheet).
    static std::unique_ptr<stage::Sprite> createBody(CharacterRig& rig, Unworn unworn = Unworn::BarePicture);
    bool built() const { return body_ != nullptr; }

    // Shows every category of the look, in its colours and skin tone (see Recolour.h).
    void show(const model::Look& look);
    // Shows one item category of the look in its colour (the three exclusive outfits are one choice: any
    // of them shows all three).
    void showCategory(const model::Look& look, int category);

    // The recolour of a category's layers (its "_2" part included); none draws the item's own colours.
    void setColourTransform(int category, std::optional<stage::ColorMatrix> m);
    // The recolour of her skin: body and hands; with one, what of the body is not skin shows above it as
    // drawn.
    void setSkinTransform(std::optional<stage::ColorMatrix> m);

    stage::Sprite* body() const { return body_; }
    // The layer of an item category (outfits 1..9, makeup 11..20), or null.
    stage::Sprite* layer(int category) const;
    // The "_2" part of exclusive outfit 1..3 (drawn above the hands), or null.
    stage::Sprite* overlay(int outfit) const;
    stage::Sprite* hands() const { return hands_; }
    // The picture the layer of an item category shows (empty for any other category).
    std::string wornPicture(int category) const;

private:
    void showExclusiveOutfits(const model::Look& look);

    stage::Sprite* body_ = nullptr;
    stage::Sprite* hands_ = nullptr;
    stage::Sprite* notSkin_ = nullptr;  // made with the first skin tone, so tone 0 draws and loads as before
    Unworn unworn_ = Unworn::BarePicture;
    std::array<stage::Sprite*, catalogue::kCategories + 1> layers_{};  // by category
    std::array<stage::Sprite*, 4> overlays_{};                          // 1..3
};

} // namespace rig
