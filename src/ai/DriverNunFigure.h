#pragma once
#include "platform/core/Behaviour.h"

class NunDriverController;

// The driver nun's figure, built on her object when she wakes: her capsule, and a nun of primitive shapes
// told apart from the hunting one at a glance (a slate-blue working habit, a white apron and a blue
// headscarf instead of the black habit), with the laundry basket she carries in front of her, its three
// loads, the flames shown while she burns and the bone her body falls by.
class DriverNunFigure : public Behaviour {
public:
    static constexpr float kRadius = 0.3f, kHalfHeight = 0.8f;  // capsule, m

    // Builds her once and hands the nun her clips, props, bones and layer masks.
    void Dress(NunDriverController& nun);

private:
    bool dressed_ = false;
};
