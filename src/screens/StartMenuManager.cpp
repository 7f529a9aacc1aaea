/*
 * Drives the main menu: it fills the labels from the game's managers, passes button presses on to
 * them or to web pages, and reports the current screen to analytics. Awake claims `instance` and
 * sets what depends on the advert flag and the sign-in state; Start then fills in the balance,
 * version and player id and plans ChecksOnStart. Managers are looked up at the moment of use and
 * tested for null, so a missing one leaves a default label or a press without effect. The label
 * methods can be called again later by other components, and they rebuild their text from the
 * state at that moment.
 */
#include "screens/StartMenuManager.h"

#include <string>

#include "foundation/DeveloperMode.h"
#include "foundation/GameManager.h"
#include "foundation/VariablesGlobales.h"
#include "meta/AchievementsManager.h"
#include "meta/DailyRewardManager.h"
#include "meta/RankingManager.h"
#include "meta/SocialNetworksManager.h"
#include "platform/audio/SoundManager.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/device/Application.h"
#include "platform/device/DeviceInfo.h"
#include "platform/input/InputSystem.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/LocalizedText.h"
#include "platform/ui/Text.h"
#include "progress/DataSyncController.h"
#include "progress/ServerManager.h"
#include "progress/ShopManager.h"
#include "progress/VirtualCurrency.h"
#include "screens/CustomCheckBoxBehaviour.h"
#include "screens/CustomSlider.h"
#include "services/GDPRWindowController.h"
#include "services/AnalyticsController.h"
#include "services/IAPManager.h"
#include "services/RemoveAdsWindow.h"
#include "services/SocialManager.h"

namespace {
// Serves twice: as the delay before the first check and as the interval between retries while the
// consent question is open.
constexpr float kChecksOnStartSeconds = 1.5f;

void PlayButtonSound() {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySound("button");
}

void Show(const Ref<GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}
}  // namespace

// ---- creation and start ----

void StartMenuManager::Awake() {
    instance = this;
    Show(restorePurchasesButton, false);
    // With no sprite name set, the image keeps the sprite it already has.
    if (providerImage && !gplayIcon.empty()) providerImage->sprite = gplayIcon;
    Show(loginButton, true);
    // A debug label: a player never sees it.
    if (logText) logText->gameObject()->SetActive(DeveloperMode::enabled);
    // The advert flag and the sign-in state may have been settled before this menu was loaded, so
    // both are read once here instead of waiting for a call from outside.
    ToggleAdsState();
    UpdateLoginState();
}

void StartMenuManager::Start() {
    Screen("MainMenu");
    if (versionTxt) versionTxt->text = DeviceInfo::version();
    if (soundSlider) soundSlider->Initialize();
    if (musicSlider) musicSlider->Initialize();
    // Without a currency manager the balance reads 0; a later UpdateCurrencyLabel call replaces
    // it.
    UpdateCurrencyLabel(VirtualCurrency::instance ? VirtualCurrency::instance->coins() : 0);
    UpdatePlayerID();
    if (DataSyncController::instance) DataSyncController::instance->ForceToSendProgress();
    if (ShopManager::instance) ShopManager::instance->UpdateShop();
    Invoke("ChecksOnStart", kChecksOnStartSeconds, [this] { ChecksOnStart(); });
}

void StartMenuManager::Update() {
    const InputSystem* input = InputSystem::Current();
    // Reacts to the release of the key, so holding it down does not repeat the action.
    if (!input || !input->GetKeyUp(KeyCode::Escape)) return;
    // The back key belongs to the window on top: over the consent window, another window or an
    // advert it quits nothing.
    EventSystem* events = EventSystem::current();
    // The start button serves as a probe: if the event system cannot reach it, something lies over
    // the menu. Without a start button or an event system the probe is skipped and the key quits.
    if (startButton && events && !events->Reaches(*startButton)) {
        Log::Debug("StartMenuManager", "back key under a window: ignored");
        return;
    }
    Log::Debug("StartMenuManager", "back key: quitting");
    if (Engine* engine = Engine::Instance()) engine->Quit();
}

void StartMenuManager::OnDestroy() {
    // Clears the slot only while it still points here, so a newer menu that has already claimed it
    // is not unregistered by the old one's destruction.
    if (instance == this) instance = nullptr;
}

// Plans itself again until the consent key exists. With the key missing at 1.5 s it runs again at
// about 3 s and 4.5 s, refreshing the badge on each pass; once the key is found it checks the
// daily reward and plans nothing more.
void StartMenuManager::ChecksOnStart() {
    UpdateAlertIconForDaily();
    // The consent question comes first: the daily reward's window waits for its answer.
    if (!PlayerPrefs::HasKey(GDPRWindowController::pprefsKey)) {
        Invoke("ChecksOnStart", kChecksOnStartSeconds, [this] { ChecksOnStart(); });
        return;
    }
    if (DailyRewardManager::instance) DailyRewardManager::instance->CheckDailyRewardOnStart();
}

// ---- labels and state ----

void StartMenuManager::ToggleAdsState() {
    if (!adsCheckbox) return;
    if (VariablesGlobales::adsEnabled) adsCheckbox->OnSelect();
    else adsCheckbox->OnDeselect();
}

void StartMenuManager::UpdateLoginState() {
    // Any state other than CONNECTED, and also a missing social manager, shows the signed-out
    // labels.
    if (SocialManager::instance && SocialManager::instance->providerState() == SocialManager::ProviderState::CONNECTED)
        OnConnectedToProvider();
    else
        OnDisconnectedFromProvider();
}

void StartMenuManager::OnConnectedToProvider() {
    signedIn = true;
    SetSignInTerms("disconnect", "disconnect_title", "disconnect_hint");
}

void StartMenuManager::OnDisconnectedFromProvider() {
    signedIn = false;
    SetSignInTerms("connect", "connect_title", "connect_tip");
}

// The arguments are localisation terms, not finished text. The three labels are set together so
// that they cannot describe different states.
void StartMenuManager::SetSignInTerms(const char* state, const char* title, const char* hint) {
    if (providerLoginStateText) providerLoginStateText->SetTerm(state);
    if (syncTitleText) syncTitleText->SetTerm(title);
    if (syncHintText) syncHintText->SetTerm(hint);
}

void StartMenuManager::UpdateCurrencyLabel(int coins) {
    if (currencyTxt) currencyTxt->text = std::to_string(coins);
}

void StartMenuManager::UpdatePlayerID() {
    if (!playerIdText) return;
    // -1 means "no id", whether it comes from a missing server manager or from the manager's own
    // field; both read as "-".
    int id = ServerManager::instance ? ServerManager::instance->playerID : -1;
    playerIdText->text = id == -1 ? std::string("-") : std::to_string(id);
}

void StartMenuManager::UpdateAlertIconForDaily() {
    Show(dailyRewardAlertIcon, DailyRewardManager::instance && DailyRewardManager::instance->rewardAvailable());
}

// ---- buttons ----

void StartMenuManager::OnClickStart() {
    PlayButtonSound();
    // Hidden at once, so that a second press cannot ask for the play menu again.
    Show(startButton, false);
    if (GameManager::instance) GameManager::instance->OnLoadScene(3);
    else Log::Debug("StartMenuManager", "no game manager: the play menu cannot load");
}

void StartMenuManager::OnClickCurrency() {
    PlayButtonSound();
    if (ShopManager::instance) ShopManager::instance->OpenShop();
}

void StartMenuManager::OnClickSocialNetworks() {
    if (socialNetworksManager) socialNetworksManager->OpenWindow();
}

void StartMenuManager::ShowAchievementsWindow() {
    if (AchievementsManager::instance) AchievementsManager::instance->ShowWindow();
    else Log::Debug("StartMenuManager", "no achievements manager: the achievements window cannot open");
}

void StartMenuManager::ShowRankingsWindow() {
    if (RankingManager::instance) RankingManager::instance->ShowWindow();
    else Log::Debug("StartMenuManager", "no rankings manager: the rankings window cannot open");
}

void StartMenuManager::ShowWindow() {
    Screen("Settings");
    PlayButtonSound();
    Show(settingsWindow, true);
}

void StartMenuManager::HideWindow() {
    Screen("MainMenu");
    PlayButtonSound();
    Show(settingsWindow, false);
    // Closing the window is the point at which this class asks the sliders to save their values.
    if (soundSlider) soundSlider->OnSaveChanges();
    if (musicSlider) musicSlider->OnSaveChanges();
}

void StartMenuManager::ShowCreditsWindow() {
    Screen("Credits");
    PlayButtonSound();
    Show(creditsWindow, true);
}

void StartMenuManager::CloseCreditsWindow() {
    // The credits open over the settings window, which stays active beneath them, so closing them
    // reports "Settings" and not "MainMenu".
    Screen("Settings");
    PlayButtonSound();
    Show(creditsWindow, false);
}

void StartMenuManager::RateGame() {
    PlayButtonSound();
    Application::OpenURL(storePage);
    if (AchievementsManager::instance)
        AchievementsManager::instance->OnCompleteAchievementAll(AchievementType::RATE_GAME, AchievementTarget::COMPLETE);
    // One analytics click per escape type; the rate window after an escape sets the same key.
    std::string key = "click_rate_" + std::to_string(VariablesGlobales::escapeType);
    // The page and the achievement call come before this return, so they happen on each press;
    // only the analytics click is limited. With escape type 2 the key is "click_rate_2": a second
    // press under that type stops here, while a press under type 3 is counted again.
    if (PlayerPrefs::HasKey(key)) return;
    PlayerPrefs::SetInt(key, 1);
    if (AnalyticsController::instance) AnalyticsController::instance->OnClickRateGame("menu");
}

void StartMenuManager::OnClickRemoveAds() {
    if (RemoveAdsWindow::instance) RemoveAdsWindow::instance->ShowWindow(true);
}

void StartMenuManager::ShowPrivacy() {
    PlayButtonSound();
    Application::OpenURL(privacy);
}

void StartMenuManager::OnClickRestorePurchases() {
    PlayButtonSound();
    if (IAPManager::instance) IAPManager::instance->RestorePurchases();
}

// Changes no label itself: those follow from OnConnectedToProvider, OnDisconnectedFromProvider or
// UpdateLoginState.
void StartMenuManager::LoginWithProvider() {
    if (SocialManager::instance) SocialManager::instance->OnClickLogin();
}

void StartMenuManager::OnClickDunmarsh() {
    if (AnalyticsController::instance) AnalyticsController::instance->OnClickDunmarsh();
    Application::OpenURL(crossPromoPage);
}

void StartMenuManager::OnClickTolbrandsHorrorAccount() {
    // The stored mark is simply written again on later presses, and analytics is told of each one,
    // unlike the once-per-type click in RateGame.
    PlayerPrefs::SetInt("tolbrands_account_clicked", 1);
    if (AnalyticsController::instance) AnalyticsController::instance->OnClickTolbrandsAccount();
    Application::OpenURL(developerPage);
}

// Windows of this menu share the group "Menu" and differ in the class name. The handlers that open
// or close a window call this, so the reported screen follows what is on top.
void StartMenuManager::Screen(const char* screenClass) {
    if (AnalyticsController::instance) AnalyticsController::instance->SetAnalyticsScreen("Menu", screenClass);
}
