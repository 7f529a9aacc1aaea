#pragma once
#include <string>

#include "platform/core/Ref.h"

class Image;
class Text;

// One step of the free-coins panel: its marker and its coins.
struct RewardByVideoItem {
    Ref<Image> stateImage;
    int coinsReward = 0;  // scene data
    Ref<Text> coinsLabel;

    // The coins shown; the marker on with the completed look, the current look, or off.
    void Update(bool completed, bool current, const std::string& completedImage, const std::string& currentImage);
};
