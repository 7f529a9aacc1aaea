#pragma once
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "player/TouchableElement.h"

class NunDriverController;

// The trunk at the back of the laundry van, with the driver nun's clean clothes in it. Dirtied with the
// dirty item, its clothes are carried away by the driver nun; empty, it hides the player, who leaves the
// school with the van once she shuts the back doors.
class BaulBehaviour : public TouchableElement {
public:
    static constexpr int kDirtyItem = 8888;

    // Scene data.
    Ref<GameObject> tapa;  // the lid
    Ref<GameObject> baul_sucio, baul_tapa_sucio;  // the dirty looks: hidden shapes whose material the holders take
    Ref<GameObject> rendererBaul, rendererTapaBaul;  // the drawn trunk and lid
    Ref<NunDriverController> driver;
    Ref<GameObject> nunDirtyClothes, nunCleanClothes;
    std::vector<Ref<GameObject>> dirtyClothPacks;  // one per trip, index = her count left after it
    Ref<GameObject> camPosition;             // the view from inside
    Ref<GameObject> positionToLookInEscape;  // the view once the escape starts

    // Run-time state.
    bool clothInside = true;
    bool clothDirty = false;
    bool tapaAbierta = false;
    bool hidden = false;

    void Touched(bool byPlayer, bool trapPlayer, ZombieBehaviour* zb) override;
    // The driver nun has just shut the van's back doors.
    void OnCloseBackDoors();
    // Whoever could close the back doors on a hidden player: the driver nun, alive and not asleep for good.
    bool SomebodyCanCloseTheDoors() const;

private:
    bool PlayerSeen() const;
    void Answer(bool report);
    void DirtyClothes(bool report);
    void Hide();
};
