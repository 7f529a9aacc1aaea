/*
 * Keeps the difficulty boxes, the description panels, the prizes and the play button in step with
 * one selected item. OnInitialize hides the panels and selects the stored mode, OnSwitchDifficulty
 * moves the selection, and UpdateDifficulty fills in what depends on it. UpdateDreamTimerUI runs
 * each frame, because whether dream mode may be played changes with time. The selection is a
 * pointer into `difficulties`, so that list must not grow or shrink once an item is selected.
 */
#include "screens/DifficultyMenuManager.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/Text.h"
#include "screens/CustomCheckBoxBehaviour.h"
#include "screens/MenuManager.h"

namespace {
using V = VariablesGlobales;

// An object that was not assigned is passed over, so callers need no test of their own.
void Show(const Ref<GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

void ShowBox(const Ref<CustomCheckBoxBehaviour>& box, bool shown) {
    if (box) box->gameObject()->SetActive(shown);
}
}  // namespace

void DifficultyMenuManager::Awake() { instance = this; }

void DifficultyMenuManager::OnDestroy() {
    // The slot is cleared only by its owner, so a menu that has already taken it over stays
    // registered.
    if (instance == this) instance = nullptr;
}

void DifficultyMenuManager::Update() { UpdateDreamTimerUI(); }

void DifficultyMenuManager::OnInitialize() {
    for (const DifficultyItem& d : difficulties) Show(d.content, false);
    selectedDifficulty = CurrentItem();
    // A null box is fine here: the switch then falls back to the item of the mode in force.
    OnSwitchDifficulty(selectedDifficulty ? selectedDifficulty->item.get() : nullptr, true);
}

// Works as a radio row: the other boxes go off, then one item is chosen and put on. With `state`
// false the target goes off too, and CurrentItem picks the mode in force again. If that is mode 2,
// tapping box 2 clears it and OnSelect puts it straight back on.
void DifficultyMenuManager::OnSwitchDifficulty(CustomCheckBoxBehaviour* target, bool state) {
    for (const DifficultyItem& d : difficulties)
        if (d.item && !(state && d.item.get() == target)) d.item->OnDeselect();
    // The old panel has to be hidden before the pointer moves on, or two descriptions would show
    // at once.
    if (selectedDifficulty) Show(selectedDifficulty->content, false);
    // A box that belongs to no item gives null here and ends in the same fallback.
    const DifficultyItem* chosen = state && target ? GetDifficulty(target) : nullptr;
    if (!chosen) chosen = CurrentItem();
    selectedDifficulty = chosen;
    if (!chosen) return;
    if (chosen->item) chosen->item->OnSelect();
    Show(chosen->content, true);
    UpdateDifficulty();
}

void DifficultyMenuManager::UpdateDifficulty() {
    if (!selectedDifficulty) return;
    const int id = selectedDifficulty->id;
    MenuManager* menu = MenuManager::instance;
    // The notice is the second child, so the count is tested before it is fetched. It is hidden
    // once the adverts have been bought off.
    if (id == static_cast<int>(Difficulty::GHOST) && selectedDifficulty->content &&
        selectedDifficulty->content->transform().childCount() > 1)
        selectedDifficulty->content->transform().GetChild(1)->gameObject()->SetActive(!V::removeAdsBought());
    // The run options that dream mode has no use for.
    auto showOptions = [menu](bool shown) {
        if (!menu) return;
        ShowBox(menu->recordModeCheckBox, shown);
        ShowBox(menu->bloodCheckbox, shown);
        ShowBox(menu->tutorialCheckBox, shown);
        ShowBox(menu->skipIntroCheckBox, shown);
    };
    // Dream mode leaves early: the school's coin count keeps its last value, and the play button
    // is left to UpdateDreamTimerUI.
    if (id == V::kDreamMode) {
        UpdateDreamTimerUI();
        Show(prizesPanel, false);
        Show(dreamModePrizesPanel, true);
        showOptions(false);
        return;
    }
    Show(dreamAlertButton, false);
    if (menu) {
        menu->UpdatePrizesLabels(id);
        // Dream mode may have hidden the button while its countdown ran, so the other modes bring
        // it back.
        Show(menu->playButton, !menu->starting);
    }
    Show(cantPlayDreamModeInfo, false);
    Show(prizesPanel, true);
    Show(dreamModePrizesPanel, false);
    auto coins = std::find_if(coinsByDifficulty.begin(), coinsByDifficulty.end(),
                              [id](const CoinsByDifficulty& c) { return static_cast<int>(c.difficulty) == id; });
    if (coins != coinsByDifficulty.end()) {
        // The label shows coins while the global keeps packs: 8 packs read "40", and 8 is stored.
        if (coins->currencyLabel) coins->currencyLabel->text = std::to_string(coins->currency * kCoinsPerPack);
        V::currencyCoinsInSchool = coins->currency;
    }
    showOptions(true);
}

void DifficultyMenuManager::UpdateDreamTimerUI() {
    MenuManager* menu = MenuManager::instance;
    if (!menu || !selectedDifficulty) return;
    // Once the run is starting, the play button stays hidden: a second press would start it twice.
    auto showPlay = [menu](bool shown) { Show(menu->playButton, shown && !menu->starting); };
    const bool can = menu->CheckCanPlayDreamMode();
    const bool dream = selectedDifficulty->id == V::kDreamMode;
    // While a dream is ready one of the two alerts shows: this one on the other modes, the next on
    // dream mode itself.
    Show(dreamAlert, !dream && can);
    Show(dreamAlertButton, dream && can);
    if (dream) {
        Show(cantPlayDreamModeInfo, !can);
        showPlay(can);
        if (!can && timerLabel) timerLabel->text = FormatTimeLeft(menu->GetLeftTimeToPlayDreamMode());
    } else if (can) {
        Show(cantPlayDreamModeInfo, false);
        showPlay(true);
    }
}

std::string DifficultyMenuManager::FormatTimeLeft(double seconds) {
    // Whole hours (a full day reads "24h", not "0h"), then minutes and seconds, each cut towards zero.
    const long total = std::max(0L, static_cast<long>(std::trunc(seconds)));
    // For example, 11220.9 seconds are cut to 11220 and read "3h 7m 0s"; 86400 reads "24h 0m 0s",
    // and a negative time reads as zero.
    const long hours = total / 3600, minutes = (total / 60) % 60, secs = total % 60;
    return std::to_string(hours) + "h " + std::to_string(minutes) + "m " + std::to_string(secs) + "s";
}

const DifficultyMenuManager::DifficultyItem* DifficultyMenuManager::GetDifficulty(int id) const {
    for (const DifficultyItem& d : difficulties)
        if (d.id == id) return &d;
    return nullptr;
}

const DifficultyMenuManager::DifficultyItem* DifficultyMenuManager::GetDifficulty(const CustomCheckBoxBehaviour* box) const {
    for (const DifficultyItem& d : difficulties)
        if (d.item && d.item.get() == box) return &d;
    return nullptr;
}

const DifficultyMenuManager::DifficultyItem* DifficultyMenuManager::CurrentItem() {
    if (const DifficultyItem* d = GetDifficulty(V::difficultyMode)) return d;
    const DifficultyItem* normal = GetDifficulty(static_cast<int>(Difficulty::NORMAL));
    // The fallback is written to the global as well, so other readers of the mode agree with the
    // box shown. Without a NORMAL item the result is null and the mode stays unchanged.
    if (normal) V::difficultyMode = normal->id;
    return normal;
}
