#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/InstanceSlot.h"
#include "platform/core/Ref.h"

class Text;

// The offer that stands between a death on the last day and the end of the run: buying plays the last
// day again, declining loses the run.
class ExtraLifeWindowController : public Behaviour {
public:
    static inline InstanceSlot<ExtraLifeWindowController> instance;

    Ref<GameObject> window;
    Ref<Text> priceLabel;
    int extraLifePrice = 10;  // coins; the difficulty's price once the window opens

    void OnShowWindow();
    void ClickBuyLife();
    void ClickContinue();
    void CloseWindow();

    void Awake() override { instance = this; }
    void OnDestroy() override {
        if (instance == this) instance = nullptr;
    }
};
