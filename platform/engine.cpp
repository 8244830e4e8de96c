/*
 * Takes over the store and settings, and starts with a RecordingUrlOpener built on the engine's
 * log.
 */
#include "platform/engine.h"

namespace mansion {

Engine::Engine(std::unique_ptr<PreferenceStore> s, Settings st)
    : settings(std::move(st)), store(std::move(s)), urls(std::make_unique<RecordingUrlOpener>(log)) {}

}  // namespace mansion
