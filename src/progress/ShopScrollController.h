#pragma once
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

class ScrollFocusController;
class Transform;

// The focus list of one catalogue tab: turns the tab's item views into focus points and centres one.
class ShopScrollController : public Behaviour {
public:
    bool canScroll = true;  // not read
    Ref<ScrollFocusController> controller;

    void InitializeFocusController(const std::vector<Transform*>& items);
    void CenterOn(Transform* item);

    void Start() override;

private:
    Transform* scroll = nullptr;  // its own transform, taken at start
};
