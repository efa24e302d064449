#include "engine/tween/SystemInstaller.h"

#include "engine/core/MainThread.h"
#include "engine/scene/World.h"

namespace Engine {

void SystemInstaller::Install() {
    if (installed) return;
    installed = true;
    addSystems();
}

void SystemInstaller::EnsureInstalled() {
    if (installed) return;
    if (!World::Instance().InFrame()) {
        Install();
        return;
    }
    if (posted) return;
    posted = true;
    // Work posted now runs at the start of the next frame, before its first system.
    MainThread::Post([this] { Install(); });
}

} // namespace Engine
