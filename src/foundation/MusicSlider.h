#pragma once
#include "screens/CustomSlider.h"

// The settings slider of the music volume: its value is the playlist master volume.
class MusicSlider : public CustomSlider {
public:
    void OnValueChange() override;
};
