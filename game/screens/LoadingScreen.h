#pragma once
#include <memory>

#include "stage.h"

class LoadingScreen : public stage::Layer {
public:
    static std::unique_ptr<stage::Scene> createScene();
    bool init() override;
    std::string className() const override { return "LoadingScreen"; }
};
