#pragma once
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/InstanceSlot.h"
#include "platform/core/Ref.h"
#include "platform/device/Clock.h"
#include "screens/StreetByLanguage.h"

class CardManager;
class CustomCheckBoxBehaviour;
class InputField;
class Text;

// The play menu (scene 3), where a run is prepared: the difficulty, the name the run uses (drawn or
// the player's own), the run options, the escape prizes, the name card, and the play button, which
// starts the run through the intro or straight into the school.
class MenuManager : public Behaviour {
public:
    static inline InstanceSlot<MenuManager> instance;

    // Name drawing (scene data): creators' names, and the fans' names in one text separated by ",".
    std::vector<std::string> youtuberNames;
    std::string fansNames;
    Ref<Text> nameTxt, namePreviewTxt;
    Ref<InputField> inputOwnName;

    // Option boxes.
    Ref<CustomCheckBoxBehaviour> tutorialCheckBox, bloodCheckbox, skipIntroCheckBox, recordModeCheckBox, adsCheckbox,
        ownNameCheckBox;

    Ref<Text> currencyLabel;
    Ref<GameObject> playButton;
    Ref<CardManager> cardManager;
    // Coins for an escape by the main door, the parking and the rescue.
    Ref<Text> entranceExitPrize, carExitPrize, epicPrize;
    std::vector<Ref<Text>> streetTexts;  // at least three
    std::vector<StreetByLanguage> streetsByLanguages;
    std::optional<Clock::TimePoint> lastDreamModeTime;
    // The play button was pressed: the run is on its way and the button stays hidden.
    bool starting = false;

    static constexpr const char* kDefaultOwnName = "Tolbrand";
    static constexpr double kDreamModeWaitSeconds = 24 * 3600.0;

    void UpdateCurrencyLabel(int coins);
    void ToggleAdsState();
    // After a login reply named the newest version: an outdated game may not start record mode.
    void OnGetVersion();
    // onClose false: the own-name box was switched or the card opened (the widgets follow the box);
    // true: the menu starts or the card closes (the choice is taken and stored).
    void UpdateOwnName(bool onClose);
    void OnChangeDifficulty();
    void UpdatePrizesLabels(int difficulty);
    // No dream run started in the last 24 hours.
    bool CheckCanPlayDreamMode();
    // Seconds until a dream run may start again (negative once it may).
    double GetLeftTimeToPlayDreamMode();
    // A dream run really started: the gate closes for a day and the reminder moves to a day from now.
    static void SpendDreamModeGate();
    void OnClickStart();
    void OnStartGame();
    void BackToFirstMenu();
    void SelectRandomName();
    void Initialize();
    void SetStreet();

    void Awake() override;
    void Start() override;
    // Every frame: the back key leads to the main menu.
    void Update() override;
    void OnDestroy() override;
};
