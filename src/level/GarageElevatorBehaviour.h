#pragma once
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

// The garage lift's visible load: the baskets and nun-clothes packs at its top and the baskets at its
// bottom, switched by the van and the driver nun as the laundry travels.
class GarageElevatorBehaviour : public Behaviour {
public:
    static inline Ref<GarageElevatorBehaviour> instance;
    using Objects = std::vector<Ref<GameObject>>;

    Objects cestasArribaLimpias, cestasArribaSucias, ropaMonjasArriba;
    Objects cestasAbajoLimpias, cestasAbajoSucias;

    void SetCestaLimpiaArriba(int i, bool show) { One(cestasArribaLimpias, i, show); }
    void SetCestaSuciaArriba(int i, bool show) { One(cestasArribaSucias, i, show); }
    void SetRopaMonjasArriba(int i, bool show) { One(ropaMonjasArriba, i, show); }
    void SetCestasLimpiasArriba(bool show) { All(cestasArribaLimpias, show); }
    void SetCestasSuciasArriba(bool show) { All(cestasArribaSucias, show); }
    void SetRopasMonjasArriba(bool show) { All(ropaMonjasArriba, show); }
    void SetCestaLimpiaAbajo(int i, bool show) { One(cestasAbajoLimpias, i, show); }
    void SetCestaSuciaAbajo(int i, bool show) { One(cestasAbajoSucias, i, show); }
    void SetCestasLimpiasAbajo(bool show) { All(cestasAbajoLimpias, show); }
    void SetCestasSuciasAbajo(bool show) { All(cestasAbajoSucias, show); }
    void SendCestasDown() {
        SetCestasSuciasAbajo(true);
        SetCestasLimpiasAbajo(false);
    }
    // A child may always fetch a dirty basket.
    bool DirtyBasketAvailable() const { return true; }

    void Awake() override { instance = this; }
    void OnDestroy() override {
        if (instance.get() == this) instance = nullptr;
    }

    // Switches one object of a list; an index outside it does nothing.
    static void One(Objects& list, int i, bool show);
    static void All(Objects& list, bool show);
};
