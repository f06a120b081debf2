#pragma once
// Content files that come while the program runs: a browser page starts the game with a few files and
// fetches the rest of its pack one file at a time. A file that is coming is neither missing nor broken:
// a picture has its size at once (a sprite is laid out as always) and shows nothing until its file is
// there; a sound stays silent. Whoever needs one asks for it, and it is fetched before the files that
// are merely expected; the front end tells the texture cache and the audio once it has come.
#include <string>

namespace stage {

class ContentArrivals {
public:
    virtual ~ContentArrivals() = default;
    // True while `name` is a file of the pack that has not come yet.
    virtual bool coming(const std::string& name) const = 0;
    // The size of a picture that is coming (from the pack's list); false for any other name.
    virtual bool comingPictureSize(const std::string& name, int* width, int* height) const = 0;
    // The game is about to need `name`: fetched ahead of the rest.
    virtual void want(const std::string& name) = 0;
};

} // namespace stage
