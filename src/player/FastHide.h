#pragma once
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "player/HiddenElement.h"

class BoxCollider;

// A door-less quick hiding spot (under a bed, behind a curtain). Standing in its box offers the
// interface's hide button; hiding puts the body and the camera into the spot. A nun who saw the child
// go in and reaches the spot while he is still there catches him.
class FastHide : public HiddenElement {
public:
    Ref<GameObject> nunPositionDiscover;  // the body's place while hidden; where a nun uncovers it
    Ref<GameObject> camPosition;          // the camera's place and view while hidden

    bool HasDoor() const override { return false; }
    // The interface's hide button (and the end of a doll drive that started here).
    void OnHide();
    // The interface's unhide button.
    void OnExitHide();
    // The spot's fire.
    void OnStartFire();
    void OnRestoreFromFire();
    void OnStopFire();

    void Start() override;
    void OnTriggerStay(Collider* other) override;
    void OnTriggerExit(Collider* other) override;

private:
    BoxCollider* Box() const;
    static void ShowPanel();
    static void HidePanel();
};
