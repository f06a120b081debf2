#pragma once
// The boundary to the host activity: static methods found by class path, name and signature. A method
// that cannot be found makes the call a no-op (false for a bool). The class path is a build setting.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#ifndef LOOKBOOK_HOST_CLASS
#define LOOKBOOK_HOST_CLASS "org/lookbook/game/AppActivity"
#endif

inline constexpr const char* kHostClassPath = LOOKBOOK_HOST_CLASS;

class HostActivity {
public:
    virtual ~HostActivity() = default;
    // Calls the static method; nullopt when it cannot be found. For "Z" results the value is the
    // returned byte; for "V" results 0.
    virtual std::optional<int> callStatic(const std::string& classPath, const std::string& method,
                                          const std::string& signature, std::optional<int> intArg) = 0;
};

HostActivity& host();
void setHost(std::shared_ptr<HostActivity> h);

// The game's three call shapes.
void hostCallVoid(const char* method, const char* signature);
void hostCallVoidInt(const char* method, const char* signature, int arg);
// True only when the host returns 1.
bool hostCallBool(const char* method, const char* signature);

// Handlers by name and signature; every call recorded (the harness and the desktop use it).
class RegistryHost : public HostActivity {
public:
    using Handler = std::function<int(std::optional<int> arg)>;
    struct Call {
        std::string method, signature;
        std::vector<int> args;
    };
    void on(const std::string& method, const std::string& signature, Handler h);
    void off(const std::string& method, const std::string& signature);
    std::optional<int> callStatic(const std::string& classPath, const std::string& method,
                                  const std::string& signature, std::optional<int> intArg) override;
    const std::vector<Call>& calls() const { return calls_; }
    std::vector<Call> take();

private:
    std::map<std::pair<std::string, std::string>, Handler> handlers_;
    std::vector<Call> calls_;
};
