#pragma once
#include "platform/core/Color.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "player/TouchableElement.h"

class VolumetricLightBeam;

// The library's pedestal: the book of item 600 laid on it raises it, and the blocker before the crawl
// entrance falls away.
class MagicLibraryBehaviour : public TouchableElement {
public:
    static constexpr int kBookID = 600;
    static constexpr float kRiseTime = 5.0f;      // s
    static constexpr float kStartDelay = 0.3f;    // s

    Ref<GameObject> bookParent;
    Ref<GameObject> blocker;  // with a rigid body and a navigation cut
    float usedPositionY = 0;  // local height of the raised pedestal, m
    Ref<GameObject> crawlEntranceBiblio;
    Ref<GameObject> effect;
    Ref<VolumetricLightBeam> vlb;
    Color start = Color::white(), end = Color::white();

    void Touched(bool byPlayer, bool trapPlayer, ZombieBehaviour* zb) override;
    void StartPedestal();
    void DiscoverEntrance();
    // Developer operation: the light effect alone.
    void DOEffectNow() { StartCoroutine("DoEffect", DoEffect()); }

private:
    Routine DoEffect();
};
