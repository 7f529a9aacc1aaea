#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

class ContentSizeFitter;
class LayoutGroup;

// Lays out its layout group and content-size fitter as soon as it is created and again at start, so
// sizes are right in the first frame rather than after the interface's deferred layout pass.
class ForceLayoutInitialization : public Behaviour {
public:
    // Each step of the set and enabled one: the group's horizontal input and layout, then its
    // vertical ones, then the fitter's horizontal and vertical layout.
    void Force();

    void Awake() override { Force(); }
    void Start() override { Force(); }

    // Scene data, both optional.
    Ref<LayoutGroup> layoutGroup;
    Ref<ContentSizeFitter> contentSizeFitter;
};
