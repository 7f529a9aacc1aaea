#pragma once
#include <functional>
#include <string>
#include <vector>

#include "chapters/LetterItem.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Color.h"
#include "platform/core/GameObject.h"
#include "platform/core/InstanceSlot.h"
#include "platform/core/Ref.h"

class Text;

// Dream mode: the school emptied of its nuns, children, items and dangers, where the player has three
// minutes to walk through five floating letters hidden at random spots. When the time runs out the first
// time, the extra-time window offers two more minutes once. `modeEnabled` is the switch every other part
// of the level reads; it is set when the manager is made, from the run's difficulty, and never cleared.
class DreamModeManager : public Behaviour {
public:
    static inline InstanceSlot<DreamModeManager> instance;
    static constexpr int kLetters = 5;
    static constexpr float kRunSeconds = 180.0f;    // s on the timer at the start of a run
    static constexpr float kExtraSeconds = 120.0f;  // s the one extra time adds
    static constexpr float kLetterHeight = 1.2f;    // m above its spot a letter floats
    static constexpr const char* kFirstDreamKey = "first_dream";

    enum class RunState { NotStarted, Running, WaitingForExtraTime, Lost, Completed };

    bool modeEnabled = false;

    // Scene data. The letter records come as parallel lists, "letterItems.letterCube" and
    // "letterItems.letter"; a record's label is the interface's letter of the same key when the level
    // gives none.
    std::vector<Ref<GameObject>> deactivateItems, activateItems;
    std::vector<LetterItem> letterItems;
    std::vector<Ref<GameObject>> letterCubes;
    std::vector<std::string> letterKeys;
    std::vector<Ref<GameObject>> letterPositions;  // the candidate spots, at least one per letter
    Ref<GameObject> startPosition;                 // near the child's start, for the first letter of the first run
    Ref<GameObject> dreamModeUI;                   // the timer and the letter row; the interface's when left out
    Ref<Text> timerLabel;
    Color opaqueLetter = Color::white();  // a found letter's colour in the row

    // Opens the cemetery's gate; set by the level's cemetery when it is made (its manager's OpenCemetery).
    // A dream level opens the cemetery as it starts.
    static inline std::function<void()> cemeteryOpener;

    float seconds = kRunSeconds;  // left on the timer
    bool extraTimeUsed = false;   // the extra two minutes were bought this run
    RunState state = RunState::NotStarted;

    // Day 1 began: the run starts. Only once, and only with the mode on.
    void StartDreamMode();
    // A floating letter was walked into.
    void OnTakeLetter(const std::string& letter);
    // The extra-time window took the coins.
    void OnPaidToContinue();
    // The time ran out with the extra time used, or the extra time was declined.
    void OnLost();
    void CompletedAllLetters();

    // The time left as the timer shows it: two-digit minutes and seconds of the whole seconds (02:59 for
    // 179.5 s; 00:00 for anything under a second).
    static std::string TimeText(float seconds);
    int LettersTaken() const;
    bool Running() const { return state == RunState::Running || state == RunState::WaitingForExtraTime; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override {
        if (instance == this) instance = nullptr;
    }

    // The countdown: one pass a frame while there is time, then the extra-time offer once, then the loss.
    Routine TimerRoutine();

    // On while a dream-mode manager is in the scene with its mode on.
    static bool IsOn() { return instance && instance->modeEnabled; }

private:
    void ShowTime();
    // The letters put at distinct random spots, the first by the start on the first run ever.
    void PlaceLetters();
    // The letters' labels from the interface, where the level gives none.
    void FindLetterLabels();
    // Ends the run as `end` (lost or completed) with its countdown, once; false when it had ended already.
    bool EndRun(RunState end);
};
