#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/InstanceSlot.h"
#include "platform/core/Ref.h"

class Text;

// Dream mode's offer when its timer first runs out: buying adds two minutes, declining loses the dream.
class ExtraTimeWindowController : public Behaviour {
public:
    static inline InstanceSlot<ExtraTimeWindowController> instance;
    Ref<GameObject> window;
    Ref<Text> priceLabel;
    int extraTimePrice = 50;  // coins

    void OnShowWindow();
    void ClickBuyTime();
    void ClickContinue();
    void CloseWindow();

    void Awake() override { instance = this; }
    void OnDestroy() override {
        if (instance == this) instance = nullptr;
    }
};
