/*
 * Opens the SDL device and falls back to the silent one, so callers get a usable device either
 * way.
 */
#include "platform/audio/AudioDevice.h"

#include "platform/audio/SdlAudioDevice.h"
#include "platform/audio/SilentAudioDevice.h"
#include "platform/core/Log.h"
#include "platform/core/StaticState.h"

namespace {
bool toldNoSound = false;
// Puts the flag back when StaticState runs its registered resets, so the next failure is logged as
// an error again.
const bool registered = StaticState::Register([] { toldNoSound = false; });
}  // namespace

std::unique_ptr<AudioDevice> AudioDevice::OpenDefault(const std::string& clipFolder) {
    std::string error;
    if (auto sdl = SdlAudioDevice::Open(clipFolder, error)) return sdl;
    // Said once a process, whatever the number of devices asked for.
    if (!toldNoSound) Log::Error("AudioDevice", "no sound output (" + error + "): the game runs without sound");
    else Log::Debug("AudioDevice", "no sound output (" + error + "); playing silently");
    toldNoSound = true;
    return std::make_unique<SilentAudioDevice>();
}
