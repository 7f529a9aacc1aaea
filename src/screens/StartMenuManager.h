#pragma once
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/InstanceSlot.h"
#include "platform/core/Ref.h"

class CustomCheckBoxBehaviour;
class CustomSlider;
class GameObject;
class Image;
class LocalizedText;
class SocialNetworksManager;
class Text;

// The main menu (scene 2): the coin balance, the version and the player's server id, the sign-in
// labels, the advert box and the daily-reward badge, and the buttons that lead out of it. Every
// outside caller tests `instance` first: the menu is loaded only part of the time.
class StartMenuManager : public Behaviour {
public:
    static inline InstanceSlot<StartMenuManager> instance;

    // Labels.
    Ref<Text> versionTxt, currencyTxt, playerIdText;
    Ref<LocalizedText> providerLoginStateText, syncTitleText, syncHintText;
    Ref<Text> logText;  // debug label: shown only with the developer setting, never a reply's text

    // Windows and objects.
    Ref<GameObject> settingsWindow, creditsWindow, startButton, restorePurchasesButton, loginButton,
        dailyRewardAlertIcon;
    Ref<Image> providerImage;
    std::string gplayIcon;  // sprite put on providerImage
    Ref<CustomSlider> musicSlider, soundSlider;
    Ref<CustomCheckBoxBehaviour> adsCheckbox;
    Ref<SocialNetworksManager> socialNetworksManager;

    // Addresses opened by the buttons (settings of the game).
    std::string privacy = "https://cloister.vexmoor.com/privacy";
    std::string storePage = "https://cloister.vexmoor.com/store";
    std::string crossPromoPage = "https://vexmoor.com/store/marsh";
    std::string developerPage = "https://vexmoor.com/store";

    // Which terms the sign-in labels show: the signed-in ones or not.
    bool signedIn = false;

    // Called by other components.
    void ToggleAdsState();
    void UpdateLoginState();
    void OnConnectedToProvider();
    void OnDisconnectedFromProvider();
    void UpdateCurrencyLabel(int coins);
    void UpdatePlayerID();
    void UpdateAlertIconForDaily();

    // Button handlers.
    void OnClickStart();
    void OnClickCurrency();
    void OnClickSocialNetworks();
    void ShowAchievementsWindow();
    void ShowRankingsWindow();
    void ShowWindow();
    void HideWindow();
    void ShowCreditsWindow();
    void CloseCreditsWindow();
    void RateGame();
    void OnClickRemoveAds();
    void ShowPrivacy();
    void OnClickRestorePurchases();
    void LoginWithProvider();
    void OnClickDunmarsh();
    void OnClickTolbrandsHorrorAccount();

    void Awake() override;
    void Start() override;
    // Every frame: the back key quits.
    void Update() override;
    void OnDestroy() override;

private:
    void ChecksOnStart();
    void SetSignInTerms(const char* state, const char* title, const char* hint);
    static void Screen(const char* screenClass);
};
