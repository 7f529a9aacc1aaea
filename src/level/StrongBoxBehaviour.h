#pragma once
#include <string>

#include "level/OpenCloseBehaviour.h"

// The safe: the safe key (item 60) goes into the key hole, the crank is turned, and only then does the
// door swing; afterwards it opens and closes like a plain door, the crank clicking at every touch.
class StrongBoxBehaviour : public OpenCloseBehaviour {
public:
    static constexpr int kKeyID = 60;

    Ref<GameObject> manivela;  // the crank
    Ref<GameObject> key;       // the key shown in the lock
    Ref<GameObject> keyTapa;   // the key hole's lid
    bool opened = false;
    std::string manivelaSound, openSafeBox;  // sound groups

    void Touched(bool byPlayer, bool child, ZombieBehaviour* nun) override;
    // Crank tween completions.
    void BackToStartState();
    void Open();
    // Shows the safe already open (the cemetery chapter completed).
    void SetOpened();

private:
    void TurnCrank(float angle, float seconds, bool thenOpen);
    void PlayHere(const std::string& group) const;
};
