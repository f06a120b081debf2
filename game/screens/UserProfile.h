#pragma once
#include <memory>

#include "stage.h"

class UserProfile : public stage::Layer {
public:
    static std::unique_ptr<stage::Scene> createScene();
    bool init() override;
    std::string className() const override { return "UserProfile"; }
};
