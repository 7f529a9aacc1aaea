/*
 * Drives one row of the daily reward list through its states: locked, counting down, ready to
 * take, and taken. Initialize comes first and puts the row in a neutral look; then one of the
 * On... methods sets the state together with the matching icons, button and colour. A countdown
 * moves the row to ready by itself, and taking the reward marks it completed before
 * DailyRewardManager is told.
 */
#include "meta/DailyRewardItemBehaviour.h"

#include <cmath>
#include <cstdio>

#include "meta/DailyRewardManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/LocalizedText.h"
#include "platform/ui/Text.h"
#include "screens/PlexwynCollectingController.h"

namespace {
// The count handed to the collecting controller, the same for every day; it is not the day's
// reward.
constexpr int kFlyingCoins = 20;
constexpr double kWaitSeconds = 24 * 3600.0;
}  // namespace

void DailyRewardItemBehaviour::Show(const Ref<GameObject>& o, bool shown) {
    if (o) o->SetActive(shown);
}

void DailyRewardItemBehaviour::Initialize(const DailyRewardData& day) {
    // A countdown left from earlier use would otherwise call OnRewardReady on the freshly reset
    // row.
    StopCoroutine("UpdateTime");
    data = day;
    // The state that came with the day is dropped; the row waits for one of the On... methods.
    data.state = DailyRewardItemState::INITIALIZED;
    if (dayText) {
        dayText->SetTerm("day", std::to_string(day.day));
        dayText->gameObject()->SetActive(false);
    }
    Show(completedIcon, false);
    Show(availableIcon, false);
    Show(iconShinyEffect, false);
    if (background) background->color = Color::white();
    if (reward) reward->text = std::to_string(day.reward);
}

// Does not hide completedIcon or stop a countdown, so it relies on Initialize having done both.
void DailyRewardItemBehaviour::OnRewardNotAvailable() {
    data.state = DailyRewardItemState::REWARD_NOT_AVAILABLE;
    if (getRewardButton) getRewardButton->gameObject()->SetActive(false);
    if (dayText) dayText->gameObject()->SetActive(true);
    Show(availableIcon, false);
    Show(iconShinyEffect, false);
    if (background && DailyRewardManager::instance) background->color = DailyRewardManager::instance->notAvailableColor;
}

void DailyRewardItemBehaviour::OnRewardCompleted() {
    data.state = DailyRewardItemState::REWARD_COMPLETED;
    // Without this, a running countdown could turn the taken row back to ready.
    StopCoroutine("UpdateTime");
    if (getRewardButton) getRewardButton->gameObject()->SetActive(false);
    if (dayText) dayText->gameObject()->SetActive(false);
    Show(availableIcon, false);
    Show(completedIcon, true);
    Show(iconShinyEffect, false);
    if (background && DailyRewardManager::instance) background->color = DailyRewardManager::instance->notAvailableColor;
}

void DailyRewardItemBehaviour::OnRewardReady() {
    data.state = DailyRewardItemState::REWARD_AVAILABLE;
    if (getRewardButton) {
        getRewardButton->gameObject()->SetActive(true);
        getRewardButton->interactable = true;
    }
    if (dayText) dayText->gameObject()->SetActive(false);
    Show(completedIcon, false);
    Show(availableIcon, true);
    Show(iconShinyEffect, true);
    if (background) background->color = Color::white();
    if (buttonTimeText) {
        // OnNextReward disables this component while the countdown owns the label, so it is
        // enabled again before the term is set.
        buttonTimeText->SetEnabled(true);
        buttonTimeText->SetTerm("daily_rewards_take");
    }
    if (DailyRewardManager* manager = DailyRewardManager::instance) manager->OnRewardReady(*this);
}

void DailyRewardItemBehaviour::OnNextReward(Clock::TimePoint lastTime) {
    data.state = DailyRewardItemState::NEXT_REWARD;
    if (getRewardButton) {
        getRewardButton->gameObject()->SetActive(true);
        getRewardButton->interactable = false;
    }
    if (dayText) dayText->gameObject()->SetActive(false);
    Show(availableIcon, false);
    Show(iconShinyEffect, true);
    if (background) background->color = Color::white();
    if (buttonTimeText) buttonTimeText->SetEnabled(false);  // the countdown writes the label
    DailyRewardManager* manager = DailyRewardManager::instance;
    // With the window closed no countdown starts, so the row does not become ready by itself until
    // this is called again with the window open.
    if (manager && manager->window && manager->window->activeInHierarchy()) {
        // Stopping first keeps two countdowns from running on the same row.
        StopCoroutine("UpdateTime");
        StartCoroutine("UpdateTime", UpdateTime(lastTime));
    }
}

std::string DailyRewardItemBehaviour::CountdownText(double secondsLeft) {
    // Fractions are dropped and negative time counts as 0. For 3725.9 seconds s is 3725, shown as
    // 01:02:05; hours do not wrap, so a full day reads 24:00:00.
    const long long s = secondsLeft > 0 ? static_cast<long long>(std::floor(secondsLeft)) : 0;
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02lld:%02lld:%02lld", s / 3600, (s / 60) % 60, s % 60);
    return buf;
}

Routine DailyRewardItemBehaviour::UpdateTime(Clock::TimePoint lastTime) {
    for (;;) {
        // Computed afresh from the clock on each pass, so the short waits add up no error. If
        // lastTime was 23 hours ago, 86400 - 82800 leaves 3600 seconds, shown as 01:00:00.
        const double left = kWaitSeconds - Clock::SecondsBetween(lastTime, Clock::UtcNow());
        if (left <= 0) {
            OnRewardReady();
            co_return;
        }
        if (buttonTimeText)
            if (Text* label = buttonTimeText->gameObject()->GetComponent<Text>()) label->text = CountdownText(left);
        // Waits in real time, so a paused or slowed game does not hold up the countdown.
        co_await WaitForSecondsRealtime(0.1f);
    }
}

void DailyRewardItemBehaviour::OnTakeReward() {
    Log::Debug("DailyRewardItemBehaviour",
               "Recoger monedas del dia " + std::to_string(data.day) + " = " + std::to_string(data.reward));
    DailyRewardManager* manager = DailyRewardManager::instance;
    // Only the waiting day is taken, once.
    if (!manager || data.state != DailyRewardItemState::REWARD_AVAILABLE) return;
    // Changes the state before the manager is called, so a second click fails the check above and
    // cannot take the day twice.
    OnRewardCompleted();
    if (PlexwynCollectingController* fly = PlexwynCollectingController::_instance)
        fly->CollectItemAtPosition(kFlyingCoins, gameObject(), false);
    manager->OnTakeReward(data.day);
}
