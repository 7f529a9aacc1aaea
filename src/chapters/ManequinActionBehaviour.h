#pragma once
#include "platform/core/GameObject.h"
#include "platform/core/InstanceSlot.h"
#include "platform/core/Ref.h"
#include "player/TouchableElement.h"

class ManequinBehaviour;

// The rope the mannequin hangs from, in the skeleton's chapter (chapter 1, completed or playing): cut with
// the cutter (item 20) in hand, it lets the mannequin fall.
class ManequinActionBehaviour : public TouchableElement {
public:
    static inline InstanceSlot<ManequinActionBehaviour> instance;
    static constexpr int kChapter = 1;
    static constexpr int kCutterID = 20;
    static constexpr int kMannequinHint = 11;  // the hints see the mannequin's piece

    // Tuning (scene data).
    Ref<ManequinBehaviour> manequin;
    Ref<GameObject> rope;

    // Run-time state.
    bool used = false;

    void Initialize() override;
    void Touched(bool byPlayer, bool trapPlayer, ZombieBehaviour* zb) override;
};
