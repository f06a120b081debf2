// Prints the pictures the game's first screen opens with, one a line, into the file named on the
// command line: the page's content list marks them so that the page asks for them beside the program
// instead of after it has started.
#include <cstdio>

#include "app/GameApp.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: firstpictures OUT\n");
        return 2;
    }
    std::FILE* out = std::fopen(argv[1], "w");
    if (!out) {
        std::perror(argv[1]);
        return 1;
    }
    for (const std::string& name : GameApp::firstScenePictures()) std::fprintf(out, "%s\n", name.c_str());
    if (std::fclose(out) != 0) {
        std::perror(argv[1]);
        return 1;
    }
    return 0;
}
