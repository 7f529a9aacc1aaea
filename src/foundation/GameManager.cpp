/*
 * Starts the first scene, then reacts to each loaded scene by its build index, notifying music,
 * ads and analytics. lastScene remembers the previous index, so some reactions depend on where the
 * player came from.
 */
#include "foundation/GameManager.h"

#include "foundation/DeveloperMode.h"
#include "foundation/MusicManager.h"
#include "foundation/TransitionManager.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/storage/PlayerPrefs.h"
#include "services/AdsManager.h"
#include "services/AnalyticsController.h"

namespace {
constexpr float kFadeOutSeconds = 0.3f;
}  // namespace

void GameManager::Awake() {
    instance = this;
    // The object must outlive scene changes, or lastScene would be lost between loads.
    Engine::Instance()->scenes().DontDestroyOnLoad(gameObject());
}

void GameManager::Start() { OnLoadScene(firstScene); }

void GameManager::OnLoadScene(int index) {
    if (TransitionManager::instance) {
        TransitionManager::instance->FadeOut(index, kFadeOutSeconds);
        return;
    }
    Log::Debug("GameManager", "no transition manager: loading scene 0");
    // The requested index is not used on this path.
    Engine::Instance()->scenes().LoadScene(0);
}

void GameManager::OnSceneLoaded(Scene* scene) {
    int index = scene->buildIndex();
    if (index == 2 || index == 3) {
        if (MusicManager::instance) MusicManager::instance->OnMenuLoaded();
    } else if (index == 5) {
        if (MusicManager::instance) MusicManager::instance->OnGameLoaded();
    }
    // Needs the previous scene, so lastScene is updated only after these checks. Going from 5 to 2
    // calls both OnMenuLoaded and OnBackToMenu.
    if (lastScene == 5 && index == 2 && AdsManager::instance) AdsManager::instance->OnBackToMenu();
    if (lastScene == 0 && index == 2) {
        AnalyticsController::OnShowMainMenu();
        lastScene = 2;
        return;
    }
    if (lastScene == 2 && index == 3) AnalyticsController::OnShowMatchMenu();
    lastScene = index;
}

void GameManager::DeletePrefs() {
    // Deleting wipes all stored preferences, so it is refused outside developer mode.
    if (!DeveloperMode::enabled) {
        Log::Debug("GameManager", "DeletePrefs needs developer mode");
        return;
    }
    PlayerPrefs::DeleteAll();
}
