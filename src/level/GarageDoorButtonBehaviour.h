#pragma once
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "player/TouchableElement.h"

class Animation;

// One of the garage door's two wall buttons, inside and outside; the player and the nuns press them. While
// the door moves both buttons are busy; after a move both show the same state.
class GarageDoorButtonBehaviour : public TouchableElement {
public:
    // Scene data.
    Ref<Animation> doorAnimation;  // the door's clip player, with its one clip "open"
    Ref<GarageDoorButtonBehaviour> other;  // the button on the other side
    Ref<GameObject> position;  // where a nun stands to press it
    Ref<GameObject> button;    // the pressed part, moved along its local x

    // Run-time state, kept equal on both buttons.
    bool opened = false;
    bool inUse = false;

    static constexpr float kPressedX = 0.07f, kRestX = 0.09f;  // the pressed part's local x, m

    void Start() override;
    void Touched(bool byPlayer, bool trapPlayer, ZombieBehaviour* zb) override;
    void OpenFinished();
    void CloseFinished();

private:
    void SetBoth(bool isOpen, bool busy);
};
