#pragma once
#include <memory>

#include "stage.h"

class Battle_Connecting : public stage::Layer {
public:
    static std::unique_ptr<stage::Scene> createScene();
    bool init() override;
    std::string className() const override { return "Battle_Connecting"; }
};
