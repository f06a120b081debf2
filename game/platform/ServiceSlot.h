#pragma once
// The one installed service of a kind (the host, the analytics client, the cross-promotion service),
// with a fallback that does nothing until a front end or a test installs one.
#include <memory>

template <class Service, class Fallback> class ServiceSlot {
  public:
    Service& get() {
        if (!service_) service_ = std::make_shared<Fallback>();
        return *service_;
    }
    void set(std::shared_ptr<Service> s) { service_ = std::move(s); }

  private:
    std::shared_ptr<Service> service_;
};
