#pragma once
#include "platform/core/Ref.h"
#include "platform/core/Vector2.h"

class GameObject;

// One pointer (the mouse's left button, or a finger) from press to release, as the event system
// hands it to receivers. Positions are screen pixels from the top-left corner.
struct PointerEventData {
    long long pointerId = -1;  // -1 the mouse, else the finger's id
    Vector2 position;          // now
    Vector2 pressPosition;     // where it went down
    Vector2 delta;             // since the last event
    Ref<GameObject> pointerPress;  // what took the press (and may get the click)
    Ref<GameObject> pointerDrag;   // what takes the drag
    bool dragging = false;
    bool eligibleForClick = true;  // false once a drag elsewhere took the pointer
};
