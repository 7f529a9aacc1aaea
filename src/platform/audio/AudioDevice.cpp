#include "platform/audio/AudioDevice.h"

#include "platform/audio/SdlAudioDevice.h"
#include "platform/audio/SilentAudioDevice.h"
#include "platform/core/Log.h"

std::unique_ptr<AudioDevice> AudioDevice::OpenDefault(const std::string& clipFolder) {
    std::string error;
    if (auto sdl = SdlAudioDevice::Open(clipFolder, error)) return sdl;
    Log::Debug("AudioDevice", "no sound output (" + error + "); playing silently");
    return std::make_unique<SilentAudioDevice>();
}
