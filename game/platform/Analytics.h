/*
 * Defines the interface through which screens report their names and events, a client that keeps
 * those reports in memory, and the access to the current client.
 */
#pragma once
// The analytics client: screen names and events.
#include <memory>
#include <string>
#include <vector>

class AnalyticsClient {
public:
    virtual ~AnalyticsClient() = default;
    // Does nothing by default, so a client without setup need not override it.
    virtual void init() {}
    virtual void setScreen(const std::string& name, const std::string& cls) = 0;
    virtual void logEvent(const std::string& name) = 0;
};

class RecordingAnalytics : public AnalyticsClient {
public:
    struct Entry {
        // Tells the two kinds apart; for an event, cls is empty.
        bool isScreen;
        std::string name, cls;
    };
    void init() override { initialised = true; }
    void setScreen(const std::string& name, const std::string& cls) override;
    void logEvent(const std::string& name) override;
    const std::vector<Entry>& entries() const { return entries_; }
    std::vector<Entry> take();
    bool initialised = false;

private:
    std::vector<Entry> entries_;
};

AnalyticsClient& analytics();
void setAnalytics(std::shared_ptr<AnalyticsClient> a);
