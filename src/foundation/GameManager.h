#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/InstanceSlot.h"

class Scene;

// The entry point for scene changes (menus, settings, the in-game menu) and the reactions to each
// finished load: music, the advert service, analytics. Lives in the configuration scene and
// survives every load.
class GameManager : public Behaviour {
public:
    static inline InstanceSlot<GameManager> instance;

    int lastScene = 0;   // build index of the scene reported by the previous load
    int firstScene = 2;  // build index the start leads to: the main menu, or the game scene of a run on a level

    // Fades out through the transition manager (0.3 s) and loads the scene by build index; without a
    // transition manager (a launch that skipped the logo) build index 0 is loaded instead.
    void OnLoadScene(int index);
    // Called by the transition manager when a scene of build index 2 or more has loaded.
    void OnSceneLoaded(Scene* scene);
    // Developer hook: deletes every stored preference. Only with developer mode on.
    void DeletePrefs();

    void Awake() override;
    void Start() override;
};
