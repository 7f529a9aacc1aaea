#pragma once
#include <string>
#include <vector>

#include "app/scenes/GameScenes.h"
#include "platform/audio/SoundManager.h"
#include "platform/core/GameObject.h"
#include "platform/input/InputDriver.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/RectTransform.h"
#include "screens/CinematicsManager.h"
#include "screens/StartMenuManager.h"
#include "services/GDPRWindowController.h"
#include "support/ClickWorld.h"
#include "support/DailyRewardTaken.h"

// The game's scenes, headless, played with the mouse through the input driver: the build indexes
// loaded so far, and clicks in the middle of a named widget.
class MenuClickTest : public ClickWorld {
protected:
    MenuClickTest() {
        runtime().sound().LoadLibrary(SoundLibrary::DefaultPath());
        GameScenes::RegisterAll(engine().scenes());
        engine().scenes().sceneLoaded.Subscribe([this](Scene* s, LoadSceneMode) { loads.push_back(s->buildIndex()); });
    }
    // From the logo to the main menu, as the program starts. The consent question is answered, and
    // the day's reward was taken (so that its window does not open over the menu), unless the test
    // is about them.
    void OpenMenu(bool consentAnswered = true, bool dailyRewardTaken = true) {
        if (consentAnswered) PlayerPrefs::SetInt(GDPRWindowController::pprefsKey, 1);
        if (dailyRewardTaken) TakeTodaysReward();
        engine().scenes().LoadScene(0);
        Advance(3.0f);
        ASSERT_EQ(loads.back(), 2);
        menu = StartMenuManager::instance;
        ASSERT_NE(menu, nullptr);
    }
    // In the game scene: on through the first day's text and its cut-scene at the blackboard to the hand-over.
    void UntilTheHandOver() {
        for (int i = 0; i < 40 && !CinematicsManager::Showing(); ++i) Advance(0.25f);
        ASSERT_TRUE(CinematicsManager::Showing()) << "the first day's cut-scene";
        for (int i = 0; i < 80 && CinematicsManager::Showing(); ++i) Advance(0.25f);
        ASSERT_FALSE(CinematicsManager::Showing()) << "the first day's hand-over";
    }
    static GameObject* Widget(const std::string& name) {
        GameObject* go = GameObject::Find(name);
        EXPECT_NE(go, nullptr) << name;
        return go;
    }
    // A mouse click in the middle of the named widget (found under `within` when given).
    void Click(const std::string& name, GameObject* within = nullptr) {
        Step();  // a window opened by the last click gets its layout
        Transform* found = within ? within->transform().Find(name) : nullptr;
        GameObject* go = within ? (found ? found->gameObject() : nullptr) : Widget(name);
        ASSERT_NE(go, nullptr) << name;
        ClickAt(Centre(go));
    }
    std::vector<int> loads;
    StartMenuManager* menu = nullptr;
};
