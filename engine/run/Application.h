#pragma once
// The application object that a host drives: launch, background, foreground.
#include <string>

namespace stage {

struct GLContextAttrs {
    int red = 8, green = 8, blue = 8, alpha = 8, depth = 24, stencil = 8;
    bool multisampling = false;
};

class Application {
public:
    Application();
    virtual ~Application();
    static Application* instance();
    virtual GLContextAttrs contextAttributes() const { return {}; }
    // Returns true when launched.
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;
};

} // namespace stage
