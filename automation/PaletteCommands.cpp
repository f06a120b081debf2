/*
 * Writes the two palette tables out as JSON text, one object per entry in table order. Neither
 * function takes a harness or keeps state between calls, so the script commands that print these
 * strings need no running game.
 */
#include "automation/PaletteCommands.h"

#include "common/Json.h"
#include "model/Palette.h"

std::string swatchesJson() {
    JsonWriter j;
    j.beginObject().key("swatches").beginArray();
    for (const palette::Swatch& s : palette::kSwatches)
        j.beginObject()
            .key("id").value(s.id)
            .key("name").value(s.name)
            .key("rgb").value(palette::rgbText(s.rgb))
            .key("family").value(palette::familyName(s.family))
            .endObject();
    return j.endArray().endObject().str();
}

std::string skinsJson() {
    JsonWriter j;
    j.beginObject().key("skins").beginArray();
    for (const palette::SkinTone& t : palette::kSkinTones)
        j.beginObject().key("id").value(t.id).key("name").value(t.name).key("rgb").value(palette::rgbText(t.tone)).endObject();
    return j.endArray().endObject().str();
}
