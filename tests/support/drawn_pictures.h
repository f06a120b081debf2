#pragma once
// The pictures the current frame draws, by name: what the draw list's commands sample from files
// (labels' textures have no file behind them and are left out).
#include <set>
#include <string>

#include "media/Texture.h"
#include "render/DrawList.h"
#include "run/Director.h"

inline std::set<std::string> drawnPictures() {
    stage::DrawList list;
    stage::Director::get().buildDrawList(list);
    std::set<std::string> out;
    for (const auto& c : list.commands())
        if (c.texture && !c.texture->path().empty()) out.insert(c.texture->name());
    return out;
}
