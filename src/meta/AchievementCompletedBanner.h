#pragma once
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

class Image;
class Text;

// The strip that announces a completed achievement: the title and the achievement's line slide in
// from the left over a darkening background, stay three seconds, and slide out to the right; then
// the banner hides itself. It runs on real time, so a paused game does not hold it on screen.
class AchievementCompletedBanner : public Behaviour {
public:
    Ref<Text> nameTxt;   // the achievement's line
    Ref<Text> titleTxt;  // the fixed title line
    Ref<Image> background;

    static constexpr float kShowSeconds = 3.0f;
    static constexpr float kOffside = 1000.0f;  // local x of the lines before and after, reference units

    // The banner object is active; plays "puzle_complete" and the banner with that text.
    void Show(const std::string& text);

private:
    Routine ShowRoutine();
};
