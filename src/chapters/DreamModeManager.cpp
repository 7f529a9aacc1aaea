/*
 * Runs the timed letter hunt from its start to a single outcome. Awake builds the letter records
 * and Start finds their labels; StartDreamMode then swaps the level's objects, places the letters
 * and starts the countdown in TimerRoutine. Found letters come in through OnTakeLetter and bought
 * time through OnPaidToContinue, while `state` decides whether a letter still counts. OnLost and
 * CompletedAllLetters both pass through EndRun, so whichever comes first settles the run.
 */
#include "chapters/DreamModeManager.h"

#include <algorithm>
#include <cstdio>

#include "foundation/VariablesGlobales.h"
#include "platform/audio/SoundManager.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/StaticState.h"
#include "platform/core/Time.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/Text.h"
#include "screens/CinematicsManager.h"
#include "screens/ExtraTimeWindowController.h"
#include "screens/GameUIController.h"
#include "screens/MenuManager.h"

namespace {
constexpr const char* kLog = "DreamModeManager";
// The opener is static and outlives any one manager, so it needs a reset of its own: a callback
// left set could reach into a cemetery that is gone.
const bool kOpenerReset = StaticState::Register([] { DreamModeManager::cemeteryOpener = nullptr; });

void Shown(const Ref<GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}
}  // namespace

void DreamModeManager::Awake() {
    instance = this;
    modeEnabled = VariablesGlobales::IsDreamMode();
    // Records given directly by the level win over the parallel lists. A cube without a key gets
    // an empty one: with five cubes and three keys, the last two records have no key.
    if (letterItems.empty())
        for (size_t i = 0; i < letterCubes.size(); ++i)
            letterItems.push_back({letterCubes[i], nullptr, i < letterKeys.size() ? letterKeys[i] : std::string(), false});
}

void DreamModeManager::Start() {
    FindLetterLabels();
    if (!modeEnabled) return;
    if (cemeteryOpener) cemeteryOpener();
    else Log::Debug(kLog, "no cemetery to open in this level");
}

void DreamModeManager::FindLetterLabels() {
    GameUIController* ui = GameUIController::instance;
    if (ui) {
        if (!dreamModeUI) dreamModeUI = ui->dreamModeUI;
        if (!timerLabel) timerLabel = ui->dreamTimerLabel;
    }
    // The level's own bar has been kept if it was set; without either bar there is nowhere to look
    // for labels, and the letters still work unlabelled.
    if (!dreamModeUI) return;
    for (LetterItem& item : letterItems) {
        if (item.letterText) continue;
        if (Transform* label = dreamModeUI->transform().Find("letters/" + item.letter))
            item.letterText = label->gameObject()->GetComponent<Text>();
        else
            Log::Debug(kLog, "no label for the letter " + item.letter + " in the dream bar");
    }
}

std::string DreamModeManager::TimeText(float secondsLeft) {
    // The countdown's last step usually lands a little below zero, so negatives are clamped. 61.9
    // s is cut to 61 and shown as 01:01.
    const int whole = secondsLeft > 0 ? static_cast<int>(secondsLeft) : 0;
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d", whole / 60, whole % 60);
    return text;
}

int DreamModeManager::LettersTaken() const {
    return static_cast<int>(std::count_if(letterItems.begin(), letterItems.end(), [](const LetterItem& l) { return l.taken; }));
}

void DreamModeManager::ShowTime() {
    if (timerLabel) timerLabel->text = TimeText(seconds);
}

// The state guard makes a second call harmless: it would otherwise refill the timer and deal the
// letters again. Objects are hidden before others are shown, so one in both lists ends up shown.
void DreamModeManager::StartDreamMode() {
    if (!modeEnabled || state != RunState::NotStarted) {
        Log::Debug(kLog, "no dream run to start here");
        return;
    }
    state = RunState::Running;
    // The day's only dream run has begun: from now the play menu waits a day.
    MenuManager::SpendDreamModeGate();
    for (const Ref<GameObject>& item : deactivateItems) Shown(item, false);
    seconds = kRunSeconds;
    ShowTime();
    for (const Ref<GameObject>& item : activateItems) Shown(item, true);
    PlaceLetters();
    Shown(dreamModeUI, true);
    StartCoroutine("TimerRoutine", TimerRoutine());
}

// Draws without replacement: each used spot is erased, so no two letters share one. With seven
// spots, the five letters draw from 7, 6, 5, 4 and 3 of them.
void DreamModeManager::PlaceLetters() {
    std::vector<Ref<GameObject>> spots;
    for (const Ref<GameObject>& spot : letterPositions)
        if (spot) spots.push_back(spot);
    for (LetterItem& item : letterItems) {
        if (spots.empty()) {
            Log::Debug(kLog, "fewer spots than letters: " + item.letter + " stays where it is");
            break;
        }
        const size_t at = static_cast<size_t>(Random::Range(0, static_cast<int>(spots.size())));
        if (item.letterCube) item.letterCube->transform().SetPosition(spots[at]->transform().position() + Vector3::up() * kLetterHeight);
        spots.erase(spots.begin() + static_cast<std::ptrdiff_t>(at));
    }
    // Done after the draw, so it overrides the first letter's random spot, which then stays empty.
    // The key is written even when there is no start position, so this happens on one run only.
    if (!PlayerPrefs::HasKey(kFirstDreamKey)) {
        PlayerPrefs::SetInt(kFirstDreamKey, 1);
        if (!letterItems.empty() && letterItems.front().letterCube && startPosition)
            letterItems.front().letterCube->transform().SetPosition(startPosition->transform().position() +
                                                                    Vector3::up() * kLetterHeight);
    }
}

Routine DreamModeManager::TimerRoutine() {
    for (;;) {
        if (seconds > 0) {
            seconds -= Time::deltaTime();
            ShowTime();
            co_await NextFrame();
            continue;
        }
        // Reached with no time left. The second time round the extra time is spent, and the loop
        // ends in the loss.
        if (extraTimeUsed) break;
        state = RunState::WaitingForExtraTime;
        if (ExtraTimeWindowController* offer = ExtraTimeWindowController::instance) offer->OnShowWindow();
        else Log::Debug(kLog, "no extra-time window: the run waits for nothing");
        while (!extraTimeUsed) co_await NextFrame();
        state = RunState::Running;
    }
    // Kept as the last step, because EndRun stops all coroutines, this one included.
    OnLost();
}

void DreamModeManager::OnTakeLetter(const std::string& letter) {
    if (!Running()) return;
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySound("take_letter", 1.0f);
    auto item = std::find_if(letterItems.begin(), letterItems.end(), [&](const LetterItem& l) { return l.letter == letter; });
    if (item == letterItems.end()) {
        Log::Debug(kLog, "no record for the letter " + letter);
        return;
    }
    item->taken = true;
    if (item->letterText) item->letterText->color = opaqueLetter;
    // Counts the records marked taken, not the calls, so the same letter reported twice counts
    // once. Keys must differ, since the search stops at the first match.
    if (LettersTaken() == kLetters) CompletedAllLetters();
}

void DreamModeManager::OnPaidToContinue() {
    extraTimeUsed = true;
    // Added to what is left rather than set: from -0.02 s the timer goes on at 119.98 s.
    seconds += kExtraSeconds;
}

// The first ending wins: if the last letter is taken as the time runs out, the later call gets
// false and shows no second ending.
bool DreamModeManager::EndRun(RunState end) {
    if (state == RunState::Lost || state == RunState::Completed) return false;
    state = end;
    StopAllCoroutines();
    return true;
}

void DreamModeManager::OnLost() {
    if (!EndRun(RunState::Lost)) return;
    if (CinematicsManager* cinematics = CinematicsManager::instance) cinematics->LostDreamMode();
    else if (GameUIController* ui = GameUIController::instance) ui->ShowGameOver();
}

void DreamModeManager::CompletedAllLetters() {
    if (!EndRun(RunState::Completed)) return;
    if (CinematicsManager* cinematics = CinematicsManager::instance) cinematics->DreamModeCompleted();
    else if (GameUIController* ui = GameUIController::instance) ui->ShowDreamCompletePanel();
}
