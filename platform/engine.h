/*
 * Ties the log, scene, clock, network state, ads, saves and URL opener into one object that owns
 * them all.
 */
#pragma once
#include <memory>

#include "platform/event_log.h"
#include "platform/preferences.h"
#include "platform/scene.h"
#include "platform/scheduler.h"
#include "platform/services.h"

namespace mansion {

// Everything the director can reach of the outside world.
struct Engine {
    explicit Engine(std::unique_ptr<PreferenceStore> store = std::make_unique<MemoryPreferences>(),
                    Settings settings = {});
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    Settings settings;
    // Declared before scene and ads because both keep a reference to it, so it must be built first
    // and destroyed after them.
    EventLog log;
    Scene scene{log};
    Scheduler scheduler;
    Network network;
    AdSdk ads{settings, log};
    std::unique_ptr<PreferenceStore> store;
    std::unique_ptr<UrlOpener> urls;
};

}  // namespace mansion
