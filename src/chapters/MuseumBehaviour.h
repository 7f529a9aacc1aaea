#pragma once
#include <string>
#include <vector>

#include "platform/animation/AnimationCurve.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/InstanceSlot.h"
#include "platform/core/Ref.h"
#include "platform/device/Clock.h"

class LibrarySpawnerBehaviour;
class OpenCloseBehaviour;
class SecretDoorBehaviour;
class Text;

// The bunker: its entrance stays locked until a real-time countdown of a day, counted from the first start
// of the game ever, has run out (or the bunker item is bought, or an escape runs it down fast). Open, it
// stays open for good: the opening grants shop item 100.
class MuseumBehaviour : public Behaviour {
public:
    static inline InstanceSlot<MuseumBehaviour> instance;
    static constexpr const char* kDoorKey = "museum_door";      // the countdown's start, ISO 8601 UTC
    static constexpr const char* kLightsKey = "museum_lights";
    static constexpr const char* kNotification = "notification_bunker";
    static constexpr int kBunkerItem = 100;
    static constexpr int kUnlockSeconds = 86400;
    static constexpr float kFastCountdown = 3.0f;  // s
    static constexpr float kOpenTapaDelay = 5.0f;  // s after the first start ever
    static constexpr double kRewardedCut = 2 * 3600.0;  // s taken off by the rewarded reduction

    Clock::TimePoint startedDateTime, dateTime;
    int turnedOnLights = 0;  // 0: locked; 1 or more: open
    int unlockTimeInSeconds = kUnlockSeconds;

    // Scene data.
    Ref<Text> hours, minutes, seconds;
    std::vector<Ref<GameObject>> lights;
    Ref<OpenCloseBehaviour> tapa;  // the lid over the countdown screen
    Ref<SecretDoorBehaviour> secretDoor;
    Ref<GameObject> openedImage, closedImage;
    std::vector<Ref<LibrarySpawnerBehaviour>> spawners;
    AnimationCurve countdownCurve = AnimationCurve::EaseInOut(0, 0, 1, 1);
    Ref<GameObject> screen;  // the countdown screen; its colliders go once the timer is not needed

    bool entered = false;       // the player has walked into the bunker
    bool spawnEnabled = false;  // the book spawners are interactable

    // Evaluates the lock: at start, and after the bunker item was bought.
    void CheckTimer();
    // The bunker-opening cut-scene: the lid opens and the countdown runs down in three seconds.
    void StartCountdown();
    void OnTimerNotNeededAnyMore();
    void OpenTapa();
    void EnableSpawn();
    void DisableSpawn();
    // Two hours off the running countdown.
    void SubtractTimeWithRewarded();
    void OnRewardedVideoCompleted() { SubtractTimeWithRewarded(); }
    void OnRewardedVideoFailedOrSkip();
    // Developer operations.
    void UpdateLights();
    void SetOnMuseumLights();
    void DeleteMuseumPreferences();

    // What the countdown screen shows for `remaining` seconds: its hours, minutes and seconds components
    // beyond whole days, two digits each.
    static std::string Field(long long remaining, int component);
    // The time left of a countdown of `unlockSeconds` started at `started`, at `now`, in seconds.
    static double Remaining(Clock::TimePoint started, Clock::TimePoint now, int unlockSeconds);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    Routine TimerBehaviour();
    Routine FastCountdown();
    void ShowTime(long long remaining);
    void ShowOpen();
    void StoreStart();
};
