#include "app/scenes/GameScenes.h"

#include <cctype>
#include <limits>

#include "app/scenes/IntroScene.h"
#include "app/scenes/MenuBackdrop.h"
#include "foundation/GameManager.h"
#include "foundation/MusicManager.h"
#include "foundation/ProgressManager.h"
#include "foundation/TransitionManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/core/StaticState.h"
#include "platform/level/LevelBuilder.h"
#include "platform/level/LevelFile.h"
#include "platform/level/LevelRoot.h"
#include "level/FireGunTakeable.h"
#include "level/GameComponents.h"
#include "level/LevelLayers.h"
#include "level/LevelLook.h"
#include "level/LevelPlacements.h"
#include "level/LevelRules.h"
#include "level/OllasBoxBehaviour.h"
#include "player/ChildRig.h"
#include "player/PlayerController.h"
#include "player/PlayersManager.h"
#include "player/PlayerMovement.h"
#include "screens/AchievementsScreen.h"
#include "screens/DailyRewardScreen.h"
#include "screens/DesktopControls.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/video/VideoPlayer.h"
#include "platform/render/Camera.h"
#include "screens/CinematicsManager.h"
#include "screens/DifficultyManager.h"
#include "screens/GameInterfaceScreen.h"
#include "screens/GameUIController.h"
#include "screens/TutorialController.h"
#include "screens/PlexwynCollectingController.h"
#include "screens/LogoBehaviour.h"
#include "screens/MainMenuScreen.h"
#include "screens/PauseScreen.h"
#include "screens/PlayMenuScreen.h"
#include "screens/PurchaseWindowsScreen.h"
#include "screens/RankingsScreen.h"
#include "screens/ShopScreen.h"
#include "screens/SettingsController.h"
#include "services/AdsManager.h"
#include "services/AnalyticsController.h"
#include "services/GDPRWindowController.h"
#include "services/IAPHelperWindow.h"
#include "services/IAPManager.h"
#include "services/MediationManager.h"
#include "services/NotificationsManager.h"
#include "services/RemoveAdsWindow.h"
#include "services/SocialManager.h"
#include "meta/StarterPackManager.h"
#include "progress/DataSyncController.h"
#include "progress/ServerManager.h"
#include "progress/ShopLoader.h"
#include "progress/ShopManager.h"
#include "progress/VirtualCurrency.h"

namespace {

// Scene 0: the logo video and the fade canvas that every later scene change uses.
void BuildLogo(Scene& scene) {
    GameObject* fade = scene.CreateGameObject("TransitionCanvas");
    auto* canvas = fade->AddComponent<Canvas>();
    canvas->sortingOrder = 1000;
    GameObject* background = scene.CreateGameObject("FadeBackground");
    background->transform().SetParent(&fade->transform(), false);
    auto* image = background->AddComponent<Image>();
    image->color = Color(0, 0, 0, 0);
    image->raycastTarget = false;
    GameObject* content = scene.CreateGameObject("Content");
    content->transform().SetParent(&fade->transform(), false);
    content->AddComponent<CanvasGroup>()->alpha = 0.0f;
    GameObject* info = scene.CreateGameObject("InformationTexts");
    info->transform().SetParent(&content->transform(), false);
    info->AddComponent<Text>()->text = "loading_info";
    info->SetActive(false);

    auto* transition = fade->AddComponent<TransitionManager>();
    transition->fadeBackground = image;
    transition->content = content;
    transition->informationTexts = info;

    GameObject* logo = scene.CreateGameObject("Logo");
    auto* video = logo->AddComponent<VideoPlayer>();
    video->clip = VideoClip{"logo", GameScenes::kLogoClipSeconds};
    logo->AddComponent<LogoBehaviour>()->vp = video;
}

// Scene 1: no interface; the persistent managers. The game manager's start loads the main menu.
void BuildConfiguration(Scene& scene) {
    GameObject* managers = scene.CreateGameObject("Managers");
    managers->AddComponent<SettingsController>();
    managers->AddComponent<MusicManager>();
    managers->AddComponent<AdsManager>();
    managers->AddComponent<AnalyticsController>();
    managers->AddComponent<NotificationsManager>();
    managers->AddComponent<MediationManager>();
    PurchaseWindowsScreen::BuildPopups(scene, *managers->AddComponent<IAPHelperWindow>());
    AchievementsScreen::Build(scene);
    RankingsScreen::Build(scene);
    // The wallet and the shop load their stored data before the synchroniser's first pass.
    managers->AddComponent<VirtualCurrency>();
    ShopManager* shop = ShopScreen::Build(scene);
    managers->AddComponent<ServerManager>();
    // A failed login is tried again within seconds at first, then once a minute for as long as it fails.
    managers->AddComponent<DataSyncController>()->tries = {
        {3, 5}, {5, 10}, {7, 20}, {9, 40}, {std::numeric_limits<int>::max(), 60}};
    // After the save queue: a purchase left pending by an earlier run is granted as soon as the
    // store has started.
    // The starter pack before the store: the store's start tells it its prices and whether it can be bought.
    GameObject* pack = scene.CreateGameObject("StarterPack");
    pack->SetActive(false);
    PurchaseWindowsScreen::BuildStarterPackWindow(scene, *pack->AddComponent<StarterPackManager>());
    pack->SetActive(true);
    DailyRewardScreen::Build(scene);
    ShopScreen::ListCoinPacks(*shop, *managers->AddComponent<IAPManager>());
    managers->AddComponent<SocialManager>();
    managers->AddComponent<GameManager>()->firstScene = GameScenes::firstScene();
    GameObject* coins = scene.CreateGameObject("CoinFly");
    coins->AddComponent<PlexwynCollectingController>()->MakeTemplate();
}

// Scene 2: the main menu over a dim corridor, the consent window, which opens by itself until the
// player has answered it, and the remove-ads window.
void BuildMainMenu(Scene& scene) {
    MenuBackdrop::Build(scene);
    MainMenuScreen::Build(scene);
    GameObject* consent = scene.CreateGameObject("ConsentWindow");
    consent->SetActive(false);
    MainMenuScreen::BuildConsentWindow(scene, *consent->AddComponent<GDPRWindowController>());
    consent->SetActive(true);
    GameObject* removeAds = scene.CreateGameObject("RemoveAdsWindow");
    removeAds->SetActive(false);
    PurchaseWindowsScreen::BuildRemoveAdsWindow(scene, *removeAds->AddComponent<RemoveAdsWindow>());
    removeAds->SetActive(true);
}

std::string& GameLevel() {
    static std::string name;
    return name;
}

int& FirstScene() {
    static int index = 2;
    return index;
}
const bool kFirstSceneReset = StaticState::Register([] { FirstScene() = 2; });

// The level, its placed objects, and the child at its "player start", played with the on-screen stick or
// the desktop keys; the day text hands the child to the player. A level that breaks one of the game's rules is not built.
void BuildLevel(Scene& scene, GameUIController& ui) {
    LevelDescription level;
    if (!LevelRules::Load(LevelFile::PathOf(GameScenes::gameLevel()), level, GameScenes::RulesFor(GameScenes::gameLevel())).empty()) return;  // logged
    LevelBuilder::Result built = LevelBuilder::Build(level, LevelLayers::Conventions(), scene);
    if (!built.root) return;  // the errors are in the log
    LevelLook::Apply(*built.root);  // its lamps and moonlight are its own, placed by its scene data
    LevelPlacements::Place(scene, *built.root);
    Vector3 feet;
    float yaw = 0;
    if (Transform* start = built.root->Marker("player start")) {
        feet = start->position();
        yaw = start->eulerAngles().y;
    }
    ui.gameObject()->AddComponent<DesktopControls>();
    ChildRig rig = ChildRig::Build(scene, feet, yaw);
    rig.child->movement->pc = true;
    rig.child->movement->joystick = ui.j;
    ui.gameObject()->AddComponent<DifficultyManager>()->mainCamera = rig.camera->GetComponent<Camera>();
}

void BuildGame(Scene& scene) {
    GameObject* level = scene.CreateGameObject("Level");
    level->AddComponent<ProgressManager>();
    GameUIController* ui = GameInterfaceScreen::Build(scene);
    auto* loader = level->AddComponent<ShopLoader>();
    BuildLevel(scene, *ui);
    if (TutorialController* tutorial = GameObject::FindObjectOfType<TutorialController>()) GameInterfaceScreen::BindTutorial(*ui, *tutorial);
    // The flame gun and the pots box that a purchase during the level brings out.
    for (GameObject* g : scene.AllObjects()) {
        if (g->GetComponent<FireGunTakeable>()) loader->firegunObject = g;
        if (g->GetComponent<OllasBoxBehaviour>()) loader->ollasBox = g;
    }
    // A level without cut-scenes of its own still hands each day over through the least runner.
    if (!CinematicsManager::instance) level->AddComponent<CinematicsManager>()->handOverAtOnce = true;
    PauseScreen::Build(scene, *ui);
}

// Scene 3: the play menu over the same corridor as the main menu.
void BuildPlayMenu(Scene& scene) {
    MenuBackdrop::Build(scene);
    PlayMenuScreen::Build(scene);
}

}  // namespace

void GameScenes::SetGameLevel(std::string name) { GameLevel() = std::move(name); }

void GameScenes::StartOn(const std::string& level) {
    SetGameLevel(level);
    FirstScene() = level.empty() ? 2 : 5;
}

int GameScenes::firstScene() { return FirstScene(); }

const std::string& GameScenes::gameLevel() {
    static const std::string school(kSchool);
    return GameLevel().empty() ? school : GameLevel();
}

bool GameScenes::IsLevelName(std::string_view name) {
    if (name.empty() || name.size() > 64) return false;
    for (char c : name)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-')) return false;
    return true;
}

void GameScenes::RegisterAll(SceneManager& scenes) {
    scenes.Register(0, "Logo", BuildLogo);
    scenes.Register(1, "Configuration", BuildConfiguration);
    scenes.Register(2, "MainMenu", BuildMainMenu);
    scenes.Register(3, "PlayMenu", BuildPlayMenu);
    scenes.Register(4, "Intro", [](Scene& scene) { IntroScene::Build(scene); });
    scenes.Register(5, "myScene", BuildGame);
}
