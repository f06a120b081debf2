// The host activity call facility: one place where every host call goes through.
#include "platform/Host.h"

#include <utility>

#include "platform/ServiceSlot.h"

namespace {
// No host installed: every method is missing, so every call is a no-op.
class AbsentHost : public HostActivity {
public:
    std::optional<int> callStatic(const std::string&, const std::string&, const std::string&,
                                  std::optional<int>) override {
        return std::nullopt;
    }
};

ServiceSlot<HostActivity, AbsentHost>& hostSlot() {
    static ServiceSlot<HostActivity, AbsentHost> s;
    return s;
}
} // namespace

HostActivity& host() {
    return hostSlot().get();
}

void setHost(std::shared_ptr<HostActivity> h) {
    hostSlot().set(std::move(h));
}

void hostCallVoid(const char* method, const char* signature) {
    host().callStatic(kHostClassPath, method, signature, std::nullopt);
}

void hostCallVoidInt(const char* method, const char* signature, int arg) {
    host().callStatic(kHostClassPath, method, signature, arg);
}

bool hostCallBool(const char* method, const char* signature) {
    auto r = host().callStatic(kHostClassPath, method, signature, std::nullopt);
    return r && *r == 1;
}

void RegistryHost::on(const std::string& method, const std::string& signature, Handler h) {
    handlers_[{method, signature}] = std::move(h);
}

void RegistryHost::off(const std::string& method, const std::string& signature) {
    handlers_.erase({method, signature});
}

std::optional<int> RegistryHost::callStatic(const std::string& classPath, const std::string& method,
                                            const std::string& signature, std::optional<int> intArg) {
    // Every attempt is recorded, found or not: the record is what the game asked of its host.
    Call c{method, signature, {}};
    if (intArg) c.args.push_back(*intArg);
    calls_.push_back(std::move(c));
    if (classPath != kHostClassPath) return std::nullopt;
    auto it = handlers_.find({method, signature});
    if (it == handlers_.end()) return std::nullopt;
    // Copy: a handler may replace itself.
    Handler h = it->second;
    return h ? h(intArg) : 0;
}

std::vector<RegistryHost::Call> RegistryHost::take() {
    return std::exchange(calls_, {});
}
