/*
 * Runs the bunker's lock on wall-clock time, so the countdown goes on while the game is closed:
 * its start is stored, and the time left is worked out from that. CheckTimer chooses between the
 * open state and the TimerBehaviour coroutine, which opens the bunker when the time is up;
 * StartCountdown replaces that coroutine with FastCountdown. Both coroutines end by granting the
 * bunker item, which CheckTimer looks up at the next start. turnedOnLights carries the lock state
 * between them and is also read by the door button.
 */
#include "chapters/MuseumBehaviour.h"

#include <cmath>
#include <cstdio>

#include "chapters/LibrarySpawnerBehaviour.h"
#include "chapters/MuseumDoorButtonBehaviour.h"
#include "chapters/TvBehaviour.h"
#include "foundation/DeveloperMode.h"
#include "level/OpenCloseBehaviour.h"
#include "level/SecretDoorBehaviour.h"
#include "platform/audio/SoundManager.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/Text.h"
#include "player/GrialBehaviour.h"
#include "progress/ShopManager.h"
#include "services/AnalyticsController.h"
#include "services/NotificationsManager.h"

namespace {
constexpr const char* kLog = "MuseumBehaviour";

void SetShown(const Ref<GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

void SetColliders(GameObject* object, bool enabled) {
    if (!object) return;
    for (Collider* c : object->GetComponents<Collider>()) c->SetEnabled(enabled);
}

GrialBehaviour* Cup() {
    TvBehaviour* tv = TvBehaviour::instance;
    return tv ? tv->grial_cup.get() : nullptr;
}

// False without a shop or when the purchase call reports failure; the callers only log that and
// leave the bunker open for the running session.
bool GrantBunker() {
    ShopManager* shop = ShopManager::instance;
    return shop && shop->BuyItemByID(MuseumBehaviour::kBunkerItem, true);
}
}  // namespace

void MuseumBehaviour::Awake() { instance = this; }

void MuseumBehaviour::OnDestroy() {
    // Clears the slot only while it still holds this object, so an instance registered later keeps
    // its place.
    if (instance == this) instance = nullptr;
}

void MuseumBehaviour::Start() { CheckTimer(); }

double MuseumBehaviour::Remaining(Clock::TimePoint started, Clock::TimePoint now, int unlockSeconds) {
    // Drops below zero once the time is up: a start 86,500 s ago with 86,400 s to run gives -100.
    return unlockSeconds - Clock::SecondsBetween(started, now);
}

std::string MuseumBehaviour::Field(long long remaining, int component) {
    const long long r = std::llabs(remaining);
    // Hours wrap at 24, so a full 86,400 s reads 00:00:00 and 86,399 s reads 23:59:59. The
    // absolute value above keeps minus signs out of the fields: -1 reads 00:00:01.
    const long long value = component == 0 ? (r / 3600) % 24 : component == 1 ? (r / 60) % 60 : r % 60;
    char text[8];
    std::snprintf(text, sizeof text, "%02lld", value);
    return text;
}

void MuseumBehaviour::ShowTime(long long remaining) {
    if (hours) hours->text = Field(remaining, 0);
    if (minutes) minutes->text = Field(remaining, 1);
    if (seconds) seconds->text = Field(remaining, 2);
}

void MuseumBehaviour::StoreStart() { PlayerPrefs::SetString(kDoorKey, Clock::ToIso8601(startedDateTime)); }

void MuseumBehaviour::CheckTimer() {
    if (ShopManager::IsItemBought(kBunkerItem)) turnedOnLights = 1;
    // A stored time that cannot be read counts as absent: the countdown starts again from now.
    std::optional<Clock::TimePoint> stored;
    if (PlayerPrefs::HasKey(kDoorKey)) {
        stored = Clock::ParseIso8601(PlayerPrefs::GetString(kDoorKey));
        if (!stored) Log::Debug(kLog, "the stored opening time cannot be read");
    }
    // A stored start is carried on, so restarting the game does not restart the wait. Without one
    // the countdown begins now, but only while locked: a bought bunker needs no start time,
    // notification or lid opening.
    if (stored) {
        startedDateTime = *stored;
        unlockTimeInSeconds = kUnlockSeconds;
    } else if (turnedOnLights == 0) {
        Invoke("OpenTapa", kOpenTapaDelay, [this] { OpenTapa(); });
        startedDateTime = dateTime = Clock::UtcNow();
        StoreStart();
        PlayerPrefs::SetInt(kLightsKey, 0);
        unlockTimeInSeconds = kUnlockSeconds;
        if (NotificationsManager* n = NotificationsManager::instance)
            n->ScheduleLocalizedNotification(kUnlockSeconds, kNotification, "notification_01_title", "notification_01_message");
    }
    if (turnedOnLights <= 0) {
        SetShown(closedImage, true);
        SetShown(openedImage, false);
        if (GrialBehaviour* cup = Cup()) cup->DeActivateItem();
        // A repeated call while still locked must not leave two timers running side by side.
        StopCoroutine("TimerBehaviour");
        StartCoroutine("TimerBehaviour", TimerBehaviour());
        return;
    }
    ShowOpen();
}

// The open bunker: the cup on, the countdown gone, the "open" sign.
void MuseumBehaviour::ShowOpen() {
    if (GrialBehaviour* cup = Cup()) cup->gameObject()->SetActive(true);
    for (const Ref<Text>* label : {&hours, &minutes, &seconds})
        if (*label) (*label)->gameObject()->SetActive(false);
    SetShown(closedImage, false);
    SetShown(openedImage, true);
    OnTimerNotNeededAnyMore();
}

// One pass a second until the countdown has run out; a whole duration is compared, not its fields.
Routine MuseumBehaviour::TimerBehaviour() {
    for (;;) {
        dateTime = Clock::UtcNow();
        const double remaining = Remaining(startedDateTime, dateTime, unlockTimeInSeconds);
        // Rounded down for display, while the test below uses the fraction: with 0.4 s left the
        // screen already reads 00:00:00 and one more pass follows.
        ShowTime(static_cast<long long>(std::floor(remaining)));
        if (remaining > 0) {
            co_await WaitForSeconds(1.0f);
            continue;
        }
        ++turnedOnLights;
        unlockTimeInSeconds = kUnlockSeconds;
        startedDateTime = dateTime;
        StoreStart();
        // The grant is what lasts beyond this session: turnedOnLights is not saved here, and
        // CheckTimer takes the open state from the bought item.
        if (!GrantBunker()) Log::Debug(kLog, "the bunker item could not be granted");
        if (AnalyticsController* analytics = AnalyticsController::instance) analytics->OnUnlockNewPicture(turnedOnLights);
        co_await NextFrame();
        ShowOpen();
        co_return;
    }
}

void MuseumBehaviour::StartCountdown() {
    if (tapa && tapa->state == OpenCloseBehaviour::openState::CLOSED) tapa->Touched(true, false, nullptr);
    StartCoroutine("FastCountdown", FastCountdown());
}

Routine MuseumBehaviour::FastCountdown() {
    // The timer has to stop first: it writes the same labels every second and would run its own
    // opening and grant if it reached zero meanwhile.
    StopCoroutine("TimerBehaviour");
    if (NotificationsManager* n = NotificationsManager::instance) n->CancelNotification(kNotification);
    dateTime = Clock::UtcNow();
    // Whole seconds and not below zero, so an overdue countdown runs from 0 instead of from a
    // negative total.
    const double total = std::trunc(std::max(0.0, Remaining(startedDateTime, dateTime, unlockTimeInSeconds)));
    float elapsed = 0;
    while (elapsed / kFastCountdown < 1.0f) {
        elapsed += Time::deltaTime();
        // The curve gives the share already run down, held between 0 and 1. With 7,200 s left and
        // a value of 0.25, 5,400 s remain and the screen reads 01:30:00; the run takes about three
        // seconds whatever the total.
        const float k = std::clamp(countdownCurve.Evaluate(elapsed / kFastCountdown), 0.0f, 1.0f);
        ShowTime(static_cast<long long>(std::nearbyint(total * (1.0 - k))));
        co_await NextFrame();
    }
    // Must be set before the button is touched at the end of this routine: with the lock at 0 the
    // button would only show its blocked message.
    turnedOnLights = 1;
    ShowTime(0);
    SetShown(closedImage, false);
    SetShown(openedImage, true);
    OnTimerNotNeededAnyMore();
    if (!GrantBunker()) Log::Debug(kLog, "the bunker item could not be granted");
    co_await WaitForSeconds(1.0f);
    if (SoundManager* s = SoundManager::Instance()) s->PlaySound3DAtPoint("bunker_door_open", transform().position());
    if (secretDoor && secretDoor->buttonBehaviour) secretDoor->buttonBehaviour->Touched(true, false, nullptr);
}

// Called by ShowOpen, FastCountdown and the door button, so it has to bear repeats: switching the
// colliders off again changes nothing, and the lid is touched only while it is closed.
void MuseumBehaviour::OnTimerNotNeededAnyMore() {
    if (tapa) {
        for (const Ref<Collider>& c : tapa->colliders)
            if (c) c->SetEnabled(false);
        SetColliders(tapa->gameObject(), false);
        if (tapa->state == OpenCloseBehaviour::openState::CLOSED) tapa->Touched(true, false, nullptr);
    }
    SetColliders(screen.get(), false);
}

void MuseumBehaviour::OpenTapa() {
    if (tapa) tapa->Touched(true, false, nullptr);
}

void MuseumBehaviour::EnableSpawn() {
    spawnEnabled = true;
    for (const Ref<LibrarySpawnerBehaviour>& s : spawners)
        if (s) s->interactuable = true;
}

void MuseumBehaviour::DisableSpawn() {
    spawnEnabled = false;
    for (const Ref<LibrarySpawnerBehaviour>& s : spawners)
        if (s) s->interactuable = false;
}

void MuseumBehaviour::SubtractTimeWithRewarded() {
    // Moving the start back shortens the wait: 10,800 s left become 3,600. A running
    // TimerBehaviour sees it on its next pass, and storing it keeps the cut after a restart.
    startedDateTime -= std::chrono::seconds(static_cast<long long>(kRewardedCut));
    StoreStart();
}

void MuseumBehaviour::OnRewardedVideoFailedOrSkip() { Log::Debug(kLog, "video failed"); }

void MuseumBehaviour::UpdateLights() {
    if (!DeveloperMode::enabled) return;
    // All off first, so that a lower count also takes effect; then the first turnedOnLights of
    // them go on, at most as many as the list holds.
    for (const Ref<GameObject>& l : lights) SetShown(l, false);
    for (int i = 0; i < turnedOnLights && i < static_cast<int>(lights.size()); ++i) SetShown(lights[i], true);
}

void MuseumBehaviour::SetOnMuseumLights() {
    if (!DeveloperMode::enabled) return;
    startedDateTime = dateTime = Clock::UtcNow();
    StoreStart();
    PlayerPrefs::SetInt(kLightsKey, 7);
    turnedOnLights = 7;
}

// Removes only the stored values: a running countdown goes on from startedDateTime in memory. The
// next CheckTimer finds no start and, if the item is not bought and the lock is at 0, begins a new
// day.
void MuseumBehaviour::DeleteMuseumPreferences() {
    if (!DeveloperMode::enabled) return;
    PlayerPrefs::DeleteKey(kDoorKey);
    PlayerPrefs::DeleteKey(kLightsKey);
}
