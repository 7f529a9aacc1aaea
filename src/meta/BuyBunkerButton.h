#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

class Text;

// The in-level button that buys the bunker (shop item 100) at its shop price; the level's shop loader
// then opens it. With too few coins it does nothing.
class BuyBunkerButton : public Behaviour {
public:
    static constexpr int kBunkerItem = 100;
    Ref<Text> priceLabel;

    void OnClickBuy();
    // The shop price of the bunker on the label.
    void Start() override;
};
