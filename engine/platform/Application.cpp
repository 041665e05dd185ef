/*
 * Keeps a pointer to the application constructed last, without owning it.
 */
#include "engine/platform/Application.h"

namespace eng {
namespace {

Application* instance = nullptr;

}  // namespace

Application::Application() {
    instance = this;
}

Application::~Application() {
    // Destroying an older application must not unregister a newer one.
    if (instance == this) instance = nullptr;
}

Application* Application::getInstance() {
    return instance;
}

}  // namespace eng
