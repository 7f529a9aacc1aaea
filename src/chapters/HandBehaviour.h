#pragma once
#include <memory>
#include <string>
#include <vector>

#include "player/TouchableElement.h"

class Material;

// A ghost hand on a wall: invisible until the player first looks at it (during its chapter, for a chapter's
// hand), then it shows its frames, fades out and is gone for the rest of the level.
class HandBehaviour : public TouchableElement {
public:
    static constexpr int kFrames = 5;

    bool isChapterHand = false;
    int chapterID = 0;
    std::vector<std::string> sheet;  // the frames' pictures; five are shown
    float frameRateInSeconds = 0.1f;
    float maxAlpha = 1.0f;

    void Initialize() override;
    // The player's hand ray sees it.
    void OnJustSee() override;

private:
    Routine Animation();
    // The picture: the material of the first child's mesh, this hand's own copy.
    std::shared_ptr<Material> Picture();
    void SetAlpha(float a);
    void SetFrame(int frame);
};
