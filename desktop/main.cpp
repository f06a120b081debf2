// lookbook: the game in a window, or `--headless --script FILE` for the automation mode.
#include <cstring>
#include <iostream>

#include "automation/Headless.h"

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--headless") == 0) return runHeadless(argc, argv);
    std::cerr << "lookbook: the window is not built yet; use --headless --script FILE\n";
    return 1;
}
