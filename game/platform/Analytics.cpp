#include "platform/Analytics.h"

namespace {
class SilentAnalytics : public AnalyticsClient {
public:
    void setScreen(const std::string&, const std::string&) override {}
    void logEvent(const std::string&) override {}
};

std::shared_ptr<AnalyticsClient>& slot() {
    static std::shared_ptr<AnalyticsClient> a;
    return a;
}
} // namespace

void RecordingAnalytics::setScreen(const std::string& name, const std::string& cls) {
    entries_.push_back({true, name, cls});
}

void RecordingAnalytics::logEvent(const std::string& name) { entries_.push_back({false, name, {}}); }

std::vector<RecordingAnalytics::Entry> RecordingAnalytics::take() {
    std::vector<Entry> out;
    out.swap(entries_);
    return out;
}

AnalyticsClient& analytics() {
    auto& a = slot();
    if (!a) a = std::make_shared<SilentAnalytics>();
    return *a;
}

void setAnalytics(std::shared_ptr<AnalyticsClient> a) { slot() = std::move(a); }
