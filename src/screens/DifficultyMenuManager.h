#pragma once
#include <vector>

#include "foundation/VariablesGlobales.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/InstanceSlot.h"
#include "platform/core/Ref.h"

class CustomCheckBoxBehaviour;
class Text;

// The play menu's difficulty picker: a radio row of boxes (EASY to EXTREME and dream mode, 5), each
// with a description panel; the escape prizes and the coins hidden in the school for the chosen mode;
// and whether dream mode may be played (once a day).
class DifficultyMenuManager : public Behaviour {
public:
    static inline InstanceSlot<DifficultyMenuManager> instance;

    struct DifficultyItem {
        Ref<CustomCheckBoxBehaviour> item;
        int id = 0;
        Ref<GameObject> content;  // GHOST's second child: the notice that ghost mode shows adverts
    };
    struct CoinsByDifficulty {
        Difficulty difficulty = Difficulty::EASY;
        int currency = 0;  // coin packs placed in the school, 5 coins each
        Ref<Text> currencyLabel;
    };

    std::vector<DifficultyItem> difficulties;
    const DifficultyItem* selectedDifficulty = nullptr;
    std::vector<CoinsByDifficulty> coinsByDifficulty;
    Ref<GameObject> prizesPanel, dreamModePrizesPanel;
    Ref<GameObject> dreamAlert, dreamAlertButton, cantPlayDreamModeInfo;
    Ref<Text> timerLabel;

    static constexpr int kCoinsPerPack = 5;

    void OnInitialize();
    // A box was tapped (state: what it asks to become); tapping the selected box keeps its mode.
    void OnSwitchDifficulty(CustomCheckBoxBehaviour* target, bool state);
    void UpdateDifficulty();
    // Every frame: the dream-mode badge, button, countdown and the play button.
    void UpdateDreamTimerUI();
    const DifficultyItem* GetDifficulty(int id) const;
    const DifficultyItem* GetDifficulty(const CustomCheckBoxBehaviour* box) const;
    // A time left written as "3h 7m 0s".
    static std::string FormatTimeLeft(double seconds);

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    // The item of the mode in force; a stored mode that no item has falls back to NORMAL.
    const DifficultyItem* CurrentItem();
};
