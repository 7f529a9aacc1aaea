#pragma once
#include <string>

#include "platform/audio/SoundRamp.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector3.h"

class SoundManager;

// One voice of a sound group: the variation it plays, where, how loud, and how far it has got.
// Owned by the sound manager and shared with the PlayingSound handles that refer to it.
struct SoundVoice {
    enum class Placement { TwoD, AtPoint, Following };

    SoundManager* owner = nullptr;  // cleared when the manager goes
    std::string group, variation, bus;
    float volume = 1.0f;
    SoundRamp fade;
    bool stopAfterFade = false;
    Placement placement = Placement::TwoD;
    Vector3 position;
    Ref<GameObject> source;  // the object it was played at or follows
    float minDistance = 1.0f, maxDistance = 25.0f;
    bool loop = false;
    float duration = 1.0f;  // seconds it lasts unless it loops (its clip's length, when one plays on the device)
    float elapsed = 0.0f;
    long channel = -1;      // device handle, -1 when the device plays nothing for it
    bool paused = false;
    bool finished = false;
};
