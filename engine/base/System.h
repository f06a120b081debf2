#pragma once
// Services the platform offers the game outside the scene graph: a message box and opening an address.
#include <memory>
#include <string>

namespace stage {

class SystemServices {
public:
    virtual ~SystemServices() = default;
    virtual void messageBox(const std::string& title, const std::string& text);
    // Opens an address in the platform's browser or store; only http and https are ever opened.
    virtual void openURL(const std::string& url);
};

SystemServices& system();
void setSystemServices(std::shared_ptr<SystemServices> s);

// True for http:// and https:// addresses without control characters or spaces.
bool isSafeWebAddress(const std::string& url);

} // namespace stage
