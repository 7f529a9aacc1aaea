#pragma once
#include "screens/CustomSlider.h"

// The settings slider of the sound volume: its value is the master sound volume.
class SoundSlider : public CustomSlider {
public:
    void OnValueChange() override;
};
