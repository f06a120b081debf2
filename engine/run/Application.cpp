/*
 * Keeps one global pointer to the most recently constructed application, cleared when that object
 * dies.
 */
#include "Application.h"

namespace stage {
namespace {
Application* g_app = nullptr;
}

Application::Application() { g_app = this; }

Application::~Application() {
    if (g_app == this) g_app = nullptr;
}

Application* Application::instance() { return g_app; }

} // namespace stage
