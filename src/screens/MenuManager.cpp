/*
 * Runs the menu in which a run is set up and started: the player's name, the option boxes, the
 * prize labels and the dream mode gate. Start draws a random name, then Initialize copies the
 * stored and global settings into the check boxes and commits the name. Choices live in
 * VariablesGlobales, which other code can read, and some are also kept in PlayerPrefs for the next
 * visit. OnClickStart checks the gate and loads the next scene; the gate is closed separately by
 * SpendDreamModeGate. Widgets are tested before use, so a scene may leave some unset.
 */
#include "screens/MenuManager.h"

#include <algorithm>
#include <sstream>

#include "foundation/GameManager.h"
#include "foundation/VariablesGlobales.h"
#include "platform/audio/SoundManager.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/input/InputSystem.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "progress/ServerManager.h"
#include "progress/ShopManager.h"
#include "progress/VirtualCurrency.h"
#include "screens/CardManager.h"
#include "screens/CustomCheckBoxBehaviour.h"
#include "screens/DifficultyMenuManager.h"
#include "services/AnalyticsController.h"
#include "services/NotificationsManager.h"

namespace {
using V = VariablesGlobales;

// Keeps empty parts, including a last one that getline alone would drop: "a,b," gives "a", "b" and
// "". An empty text gives no parts at all, which the callers test for before drawing an index.
std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::string part;
    std::istringstream in(text);
    while (std::getline(in, part, separator)) parts.push_back(part);
    if (!text.empty() && text.back() == separator) parts.emplace_back();
    return parts;
}

void Show(const Ref<GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

// An index past the last child is ignored, so a box built with fewer children is left as it is.
void ShowChild(const Ref<CustomCheckBoxBehaviour>& box, int index, bool shown) {
    if (box && index < box->transform().childCount()) box->transform().GetChild(index)->gameObject()->SetActive(shown);
}

// Without a server manager the game counts as up to date.
bool Outdated() { return ServerManager::instance && !ServerManager::instance->isLastVersion(); }
}  // namespace

void MenuManager::Awake() { instance = this; }

void MenuManager::OnDestroy() {
    // The pointer is cleared only if it is still this object's, so a menu destroyed late does not
    // wipe out its successor.
    if (instance == this) instance = nullptr;
}

void MenuManager::Start() {
    // The name is drawn first because Initialize ends up copying nameTxt into the preview.
    SelectRandomName();
    // The name card opens by itself on the very first visit only.
    if (!PlayerPrefs::HasKey("firstload")) {
        PlayerPrefs::SetInt("firstload", 1);
        if (cardManager) cardManager->OpenCard();
    }
    Initialize();
    UpdateCurrencyLabel(VirtualCurrency::instance ? VirtualCurrency::instance->coins() : 0);
}

void MenuManager::Update() {
    const InputSystem* input = InputSystem::Current();
    if (!input || !input->GetKeyUp(KeyCode::Escape)) return;
    // The back key belongs to the window on top: under the name card or another window it does nothing.
    EventSystem* events = EventSystem::current();
    if (playButton && events && !events->Reaches(*playButton)) return;
    BackToFirstMenu();
}

// A draw above 0.8 takes a name from youtuberNames, if there are any; otherwise one comes from the
// comma-separated fansNames. While the player's own name is in use, the drawn name is stored but
// not shown. The list size is passed as the upper bound, so the index relies on Range leaving that
// bound out.
void MenuManager::SelectRandomName() {
    if (Random::value() > 0.8f && !youtuberNames.empty()) {
        const std::string& name = youtuberNames[static_cast<size_t>(Random::Range(0, static_cast<int>(youtuberNames.size())))];
        if (!V::ownName) {
            V::randomYoutubeName = true;
            if (nameTxt) nameTxt->text = name;
        }
        V::youtuberName = name;
        return;
    }
    V::randomYoutubeName = false;
    std::vector<std::string> fans = Split(fansNames, ',');
    if (fans.empty()) return;
    const std::string& name = fans[static_cast<size_t>(Random::Range(0, static_cast<int>(fans.size())))];
    if (!V::ownName && nameTxt) nameTxt->text = name;
    V::randomName = name;
}

// The own-name box and its text must be set before UpdateOwnName(true) near the end, because that
// call reads them back and saves them.
void MenuManager::Initialize() {
    if (AnalyticsController::instance) AnalyticsController::instance->SetAnalyticsScreen("Menu", "PlayMenu");
    if (DifficultyMenuManager::instance) DifficultyMenuManager::instance->OnInitialize();
    V::ownName = PlayerPrefs::GetInt("ownname", 0) != 0;
    if (ownNameCheckBox) {
        if (V::ownName) {
            ownNameCheckBox->OnSelect();
            // The default stands in only when no name was ever stored.
            if (inputOwnName) inputOwnName->SetText(PlayerPrefs::GetString("own_name", kDefaultOwnName));
        } else {
            ownNameCheckBox->OnDeselect();
        }
    }
    // With nothing stored the tutorial is on. The boxes for blood and intro below take their state
    // from the globals, not from PlayerPrefs.
    V::tutorialEnabled = PlayerPrefs::GetInt("tutorial", 1) == 1;
    if (tutorialCheckBox) V::tutorialEnabled ? tutorialCheckBox->OnSelect() : tutorialCheckBox->OnDeselect();
    if (bloodCheckbox) V::bloodEnabled ? bloodCheckbox->OnSelect() : bloodCheckbox->OnDeselect();
    if (skipIntroCheckBox) V::skipIntro ? skipIntroCheckBox->OnSelect() : skipIntroCheckBox->OnDeselect();
    // Every visit starts with record mode off.
    if (recordModeCheckBox) recordModeCheckBox->OnDeselect();
    // Handles a version that is already known to be outdated; OnGetVersion applies the same lock
    // when that is learnt later.
    if (Outdated()) {
        if (recordModeCheckBox)
            if (auto* button = recordModeCheckBox->gameObject()->GetComponent<Button>()) button->interactable = false;
        ShowChild(recordModeCheckBox, 3, true);
    }
    ToggleAdsState();
    UpdateOwnName(true);
    SetStreet();
}

void MenuManager::UpdateCurrencyLabel(int coins) {
    if (currencyLabel) currencyLabel->text = std::to_string(coins);
}

// Brings the box in line with V::adsEnabled; the setting itself is not changed here.
void MenuManager::ToggleAdsState() {
    if (!adsCheckbox) return;
    V::adsEnabled ? adsCheckbox->OnSelect() : adsCheckbox->OnDeselect();
}

void MenuManager::OnGetVersion() {
    if (!Outdated()) return;
    Log::Debug("MenuManager", "the game is outdated: record mode is not offered");
    if (!recordModeCheckBox) return;
    recordModeCheckBox->OnDeselect();
    if (auto* button = recordModeCheckBox->gameObject()->GetComponent<Button>()) button->interactable = false;
    ShowChild(recordModeCheckBox, 3, true);
}

// Works in two modes. With onClose false it just swaps the input field and the drawn name to match
// the box, and saves nothing. With onClose true it commits the choice to the globals and
// PlayerPrefs and refreshes the preview.
void MenuManager::UpdateOwnName(bool onClose) {
    const bool boxOn = ownNameCheckBox && ownNameCheckBox->state;
    if (!onClose) {
        if (boxOn) {
            if (inputOwnName) {
                inputOwnName->gameObject()->SetActive(true);
                if (PlayerPrefs::HasKey("own_name")) inputOwnName->SetText(PlayerPrefs::GetString("own_name"));
            }
            if (nameTxt) nameTxt->gameObject()->SetActive(false);
        } else {
            if (inputOwnName) {
                inputOwnName->gameObject()->SetActive(false);
                inputOwnName->SetText("");
            }
            if (nameTxt) {
                nameTxt->gameObject()->SetActive(true);
                // Shows again the name drawn by SelectRandomName, from whichever list it came, or
                // nothing if none was drawn.
                nameTxt->text = V::randomYoutubeName ? V::youtuberName.value_or("") : V::randomName.value_or("");
            }
        }
        return;
    }
    // An empty own name is refused: the drawn name is used.
    if (boxOn && inputOwnName && inputOwnName->text().empty()) ownNameCheckBox->OnDeselect();
    // The state is read again instead of using boxOn, because the line above may just have
    // switched the box off.
    V::ownName = ownNameCheckBox && ownNameCheckBox->state;
    PlayerPrefs::SetInt("ownname", V::ownName ? 1 : 0);
    std::string name;
    // The stored own name is written only while it is in use, so switching the box off does not
    // erase it.
    if (V::ownName) {
        name = inputOwnName ? inputOwnName->text() : std::string();
        PlayerPrefs::SetString("own_name", name);
        V::playerOwnName = name;
    } else if (nameTxt) {
        name = nameTxt->text;
    }
    // The name is the player's or a list's, never markup.
    if (namePreviewTxt) namePreviewTxt->text = "''" + Text::EscapeMarkup(name) + "''";
}

void MenuManager::OnChangeDifficulty() {
    DifficultyMenuManager* picker = DifficultyMenuManager::instance;
    if (!picker || !picker->selectedDifficulty) return;
    V::difficultyMode = picker->selectedDifficulty->id;
    PlayerPrefs::SetInt("diff", V::difficultyMode);
}

// Labels and routes are matched by position, so both arrays must keep the same order. Dream mode
// leaves the labels untouched, and so does a route or difficulty without a reward entry.
void MenuManager::UpdatePrizesLabels(int difficulty) {
    if (difficulty == V::kDreamMode || !ShopManager::instance) return;
    const Ref<Text>* labels[] = {&entranceExitPrize, &carExitPrize, &epicPrize};
    const EscapeOption routes[] = {EscapeOption::MAINDOOR, EscapeOption::PARKING, EscapeOption::RESCUE};
    for (int i = 0; i < 3; ++i) {
        const auto& rewards = ShopManager::instance->escapeRewards;
        auto reward = std::find_if(rewards.begin(), rewards.end(), [&](const RewardByEscape& r) { return r.type == routes[i]; });
        if (reward == rewards.end()) continue;
        auto mode = std::find_if(reward->mode.begin(), reward->mode.end(), [&](const EscapeByDifficulty& e) {
            return static_cast<int>(e.difficulty) == difficulty;
        });
        if (mode != reward->mode.end() && *labels[i]) (*labels[i])->text = std::to_string(mode->currency);
    }
}

// Also refreshes lastDreamModeTime, which GetLeftTimeToPlayDreamMode relies on, so call this one
// first. The comparison is strict: at exactly the waiting time the gate is still shut.
bool MenuManager::CheckCanPlayDreamMode() {
    if (!PlayerPrefs::HasKey("dream_mode_lasttime")) return true;
    // A stored time that cannot be read counts as no dream run at all.
    lastDreamModeTime = Clock::ParseIso8601(PlayerPrefs::GetString("dream_mode_lasttime"));
    if (!lastDreamModeTime) return true;
    return Clock::SecondsBetween(*lastDreamModeTime, Clock::UtcNow()) > kDreamModeWaitSeconds;
}

void MenuManager::SpendDreamModeGate() {
    PlayerPrefs::SetString("dream_mode_lasttime", Clock::UtcNowIso8601());
    if (NotificationsManager* notifications = NotificationsManager::instance) {
        // The pending reminder is cancelled first, so that the new one replaces it.
        notifications->CancelNotification("notification_dreammode");
        notifications->ScheduleLocalizedNotification(86400, "notification_dreammode", "notification_dreammode_title",
                                                     "notification_dreammode_desc");
    }
}

// Returns -1 when no time has been read. The result also drops below zero once the wait is over,
// so treat any negative value as no time left.
double MenuManager::GetLeftTimeToPlayDreamMode() {
    if (!lastDreamModeTime) return -1;
    return kDreamModeWaitSeconds - Clock::SecondsBetween(*lastDreamModeTime, Clock::UtcNow());
}

// Scene 5 is loaded when the intro is skipped or the run is a dream run, scene 4 otherwise.
void MenuManager::OnClickStart() {
    const bool dream = V::IsDreamMode();
    // The play button is hidden while the gate is shut; a press that reaches here all the same starts nothing.
    if (dream && !CheckCanPlayDreamMode()) {
        Log::Debug("MenuManager", "dream mode was played less than a day ago");
        return;
    }
    if (SoundManager* sound = SoundManager::Instance()) {
        // Stopping comes before playing, or the button sound would be cut off too.
        sound->StopAllSounds();
        sound->PlaySound("button");
    }
    OnStartGame();
    // The gate is spent by the dream run itself, once it really starts in the school (SpendDreamModeGate).
    if (GameManager::instance) GameManager::instance->OnLoadScene(V::skipIntro || dream ? 5 : 4);
    else Log::Debug("MenuManager", "no game manager: the run cannot start");
}

// Hiding the play button keeps a second press from starting the run again while the scene loads.
void MenuManager::OnStartGame() {
    starting = true;
    Show(playButton, false);
}

void MenuManager::BackToFirstMenu() {
    if (GameManager::instance) GameManager::instance->OnLoadScene(2);
}

// An entry holds variants separated by ";" and each variant holds lines separated by ",". From
// "A,B;C" a draw of 0 shows A and B and blanks the third label. A language without an entry leaves
// the labels as they were.
void MenuManager::SetStreet() {
    const std::string language = V::currentLanguage.value_or("");
    auto entry = std::find_if(streetsByLanguages.begin(), streetsByLanguages.end(),
                              [&](const StreetByLanguage& s) { return s.language == language; });
    if (entry == streetsByLanguages.end()) return;
    std::vector<std::string> variants = Split(entry->data, ';');
    if (variants.empty()) return;
    std::vector<std::string> lines = Split(variants[static_cast<size_t>(Random::Range(0, static_cast<int>(variants.size())))], ',');
    // Lines beyond the third are dropped, and labels without a line are emptied.
    const size_t shown = std::min<size_t>(lines.size(), 3);
    for (size_t i = 0; i < 3 && i < streetTexts.size(); ++i) {
        // The street lines are plain labels: an address reads the same in every language.
        if (streetTexts[i]) streetTexts[i]->text = i < shown ? lines[i] : std::string();
    }
}
