#pragma once
#include <memory>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

class Animation;
class AsyncOperation;
class Image;

// The intro (scene 4): one pre-animated clip plays while the school loads in the background; when the
// clip ends or the player skips it, the screen fades to black and the school takes over. Its clip's
// events move the nun and play the scene's sounds.
class StartCinematicManager : public Behaviour {
public:
    Ref<Animation> anim;  // holds "cinematic_start"
    Ref<Image> fadeImage;
    Ref<GameObject> jumpButton;
    Ref<GameObject> nun, pos1, pos2;  // the nun's model and her two marks
    Ref<Animation> nunAnim;     // "idle1" and "attack"
    Ref<Animation> garageDoor;  // "open"
    Ref<GameObject> bloodDecals;
    Ref<GameObject> car, cam, door;  // where sounds play
    std::shared_ptr<AsyncOperation> asyncOp;
    bool finishing = false;  // the skip has started

    static constexpr const char* kClip = "cinematic_start";

    // The skip button.
    void JumpIntro();
    // Timer at the clip's end plus a second.
    void FinishAnimation();
    void FinishScene();

    void Start() override;

private:
    void FadeOut();
    void RegisterEvents();
    float ClipLength();
    bool finished_ = false;
};
