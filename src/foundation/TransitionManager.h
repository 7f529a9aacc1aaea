#pragma once
#include <memory>
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/InstanceSlot.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneManager.h"

class Canvas;
class Image;

// The full-screen fade between scenes: fades to opaque, loads a scene by build index, and fades
// back in when the new scene has loaded. Lives in the logo scene and survives every load.
class TransitionManager : public Behaviour {
public:
    static inline InstanceSlot<TransitionManager> instance;

    // Which scene a load finished with, kept by handle so it never dangles.
    struct SceneHandle {
        int handle = 0;
        int buildIndex = -1;
        std::string name;
    };

    Ref<Image> fadeBackground;
    Ref<Canvas> mCanvas;
    int targetScene = 0;
    Ref<GameObject> content;  // has a CanvasGroup whose opacity DOAlpha moves
    Ref<GameObject> informationTexts;
    bool loading = false;  // from a fade-out until the fade-in after the next load has finished
    SceneHandle lastLevelFinished;

    void FadeOut(int sceneIndex, float duration);
    void FadeIn(float duration);
    // Moves the content's opacity linearly to targetAlpha, one step per frame.
    Routine DOAlpha(float targetAlpha, float duration);
    void FadeOutFinished();
    void FadeInFinished();
    void OnLevelFinishedLoading(Scene* scene, LoadSceneMode mode);
    void OnCloseCard();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void TweenBackground(float alpha, float duration, bool fadingOut);
    int sceneLoadedToken_ = 0;
};
