/*
 * Keeps one analytics client for the whole process in a slot that setAnalytics() fills and
 * analytics() reads, with a silent client as the slot's fallback type. The recording client turns
 * each call into an entry in call order.
 */
#include "platform/Analytics.h"

#include <utility>

#include "platform/ServiceSlot.h"

namespace {
class SilentAnalytics : public AnalyticsClient {
public:
    void setScreen(const std::string&, const std::string&) override {}
    void logEvent(const std::string&) override {}
};

ServiceSlot<AnalyticsClient, SilentAnalytics>& slot() {
    static ServiceSlot<AnalyticsClient, SilentAnalytics> s;
    return s;
}
} // namespace

void RecordingAnalytics::setScreen(const std::string& name, const std::string& cls) {
    entries_.push_back({true, name, cls});
}

void RecordingAnalytics::logEvent(const std::string& name) { entries_.push_back({false, name, {}}); }

std::vector<RecordingAnalytics::Entry> RecordingAnalytics::take() {
    // Empties the log, so the next take() returns only newer entries.
    return std::exchange(entries_, {});
}

AnalyticsClient& analytics() {
    return slot().get();
}

void setAnalytics(std::shared_ptr<AnalyticsClient> a) {
    slot().set(std::move(a));
}
