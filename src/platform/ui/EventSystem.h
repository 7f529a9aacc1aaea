#pragma once
#include <unordered_map>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/UiLayout.h"

class InputSystem;

// Routes the pointers of the input facility to the interface, every frame (Update): the mouse's
// left button and each finger are pointers. A press goes to the topmost graphic under it that
// blocks touches (canvases by sorting order, then drawing order; graphics under a canvas group
// that lets presses through are skipped, as is anything outside a scroll view's viewport); the
// receivers are found from that graphic's object up (EventHandlers.h). A click is a release over
// the object that took the press. Moving the pointer pixelDragThreshold pixels from where it went
// down starts a drag of the nearest drag receiver; a drag that another object takes cancels the
// press's click.
class EventSystem : public Component {
public:
    static EventSystem* current();

    int pixelDragThreshold = 10;

    // The object the last press selected (a text field), or null.
    GameObject* currentSelectedGameObject() const { return selected_.get(); }
    // Deselects the one before (IDeselectHandler) when it changes.
    void SetSelectedGameObject(GameObject* go);

    // The object of the topmost graphic at a screen point in the layout of this frame, or null.
    GameObject* RaycastTopmost(Vector2 screenPoint) const;
    // A press in the middle of `widget` would reach it or one of its children: nothing over it (a
    // window, a panel, an advert) takes the press.
    bool Reaches(GameObject& widget) const;
    // Handles this frame's pointer input (what Update does) over the layout the last frame drew, or
    // over one of its own where the last frame drew none (headless). A layout made before objects were
    // freed is made again before it is read.
    void Process(const InputSystem& input);
    // By the drawing, at the end of a frame: the layout it drew from, so that the next frame's presses
    // go where the player saw things without a second layout pass.
    void KeepDrawnLayout(std::vector<UiLayout::Drawn> layout);

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void Press(long long id, Vector2 at);
    void Move(PointerEventData& p, Vector2 at);
    void Release(long long id, Vector2 at);
    // layout_, laid out again first when objects have been freed since it was made (it would point at
    // them).
    const std::vector<UiLayout::Drawn>& Layout() const;
    void LayOut(std::vector<UiLayout::Drawn> layout) const;

    mutable std::vector<UiLayout::Drawn> layout_;
    mutable unsigned long layoutFreed_ = 0;  // the engine's count of freed objects when layout_ was made
    long drawnFrame_ = -1;                   // the engine frame that drew layout_, -1 when none did
    std::unordered_map<long long, PointerEventData> pointers_;
    Ref<GameObject> selected_;
};
