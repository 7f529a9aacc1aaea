/*
 * Runs the game scene's interface and carries a run from day to day until it is lost or won. A
 * death enters at OnResetGame, goes on to ShowNewDayPanel, which either starts another day or ends
 * the run, and a new day closes with ShowDayText, which lets the next death in. The flags
 * gameOver, completed, dayChanging_ and deathInProgress_ keep these steps from overlapping, so a
 * new path into them has to respect the same checks. The button handlers mostly act on the body
 * PlayersManager gives as current, or on the item it holds. In-level purchases pass through
 * PayInLevel, which has to succeed before anything is handed over.
 */
#include "screens/GameUIController.h"

#include <algorithm>
#include <typeinfo>

#include "ai/NunsManager.h"
#include "ai/ZombieBehaviour.h"
#include "chapters/DreamModeManager.h"
#include "chapters/MuseumBehaviour.h"
#include "chapters/TvBehaviour.h"
#include "foundation/DeveloperMode.h"
#include "foundation/GameManager.h"
#include "foundation/MusicManager.h"
#include "foundation/ProgressManager.h"
#include "foundation/VariablesGlobales.h"
#include "level/DynamiteBoxBehaviour.h"
#include "level/OllasBoxBehaviour.h"
#include "level/ExplosiveDollTakeable.h"
#include "level/ExtintorTakeable.h"
#include "level/FireBehaviourTorch.h"
#include "level/FireGunTakeable.h"
#include "level/OpenCloseBehaviour.h"
#include "platform/animation/Animation.h"
#include "platform/audio/SoundManager.h"
#include "platform/core/Log.h"
#include "platform/core/Mathf.h"
#include "platform/core/Random.h"
#include "platform/core/StaticState.h"
#include "platform/core/Time.h"
#include "platform/localization/Localization.h"
#include "platform/physics/Physics.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/LocalizedText.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "player/BabyController.h"
#include "player/CameraMoveAnimation.h"
#include "player/FastHide.h"
#include "chapters/TakeableMaskBehaviour.h"
#include "player/GumgunTakeable.h"
#include "player/MaskPowerBehaviour.h"
#include "player/TakeableBootsOfHaste.h"
#include "player/MyController.h"
#include "player/PlayerController.h"
#include "player/PlayerMovement.h"
#include "player/PlayerRagDollBehaviour.h"
#include "player/PlayersManager.h"
#include "player/SimpleSmoothMouseLook.h"
#include "player/TakeableObject.h"
#include "player/TorchTakeable.h"
#include "progress/BonusCompletedSaveEvent.h"
#include "progress/CompleteEscapeSaveEvent.h"
#include "progress/DataSyncController.h"
#include "progress/GameOverSaveEvent.h"
#include "progress/LocalSaveDataEvent.h"
#include "progress/ShopManager.h"
#include "progress/SpendCoinSaveEvent.h"
#include "progress/VirtualCurrency.h"
#include "screens/CinematicsManager.h"
#include "level/CarboardController.h"
#include "level/MiniGameGunBehaviour.h"
#include "screens/ExtraLifeWindowController.h"
#include "screens/Joystick.h"
#include "screens/MessagesManager.h"
#include "screens/PlexwynCollectingController.h"
#include "screens/TutorialController.h"
#include "services/AdsManager.h"
#include "services/AnalyticsController.h"
#include "services/RateGameWindowController.h"

// Outlives the controller, so RunIsGameOver can still answer once the scene is gone. It is
// registered with StaticState because a static would otherwise keep its value when the static
// state is reset.
bool GameUIController::lastRunGameOver = false;
const bool GameUIController::runStateReset = StaticState::Register([] { lastRunGameOver = false; });

namespace {
void Play(const char* group, float volume) {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySound(group, volume);
}
// Queued with the upload flag off: nothing goes to the server before the next upload.
template <class Payload>
bool Queue(DataEventType type, const Payload& payload) {
    // False covers both a missing sync controller and an event that was not accepted, so callers
    // can treat false simply as not stored.
    DataSyncController* sync = DataSyncController::instance;
    return sync && sync->AddNewEvent(LocalSaveDataEvent(type, payload.ToJSON()), false);
}
int RunSeconds() { return AnalyticsController::instance ? AnalyticsController::instance->duration() : 0; }
Image* ImageOf(const Ref<GameObject>& g) { return g ? g->GetComponent<Image>() : nullptr; }
// The stand button's posture picture: its icon when it has one drawn over its face, else its face.
Image* PostureImage(const Ref<GameObject>& button) {
    if (!button) return nullptr;
    if (Transform* icon = button->transform().Find("icon"))
        if (auto* image = icon->gameObject()->GetComponent<Image>()) return image;
    return button->GetComponent<Image>();
}
void SetLabel(const Ref<Text>& label, const std::string& text) {
    if (label) label->text = text;
}
}  // namespace

// --- Creation and start -------------------------------------------------------------------------

void GameUIController::Awake() {
    // From here RunIsGameOver reads this controller's own flag, so the result left by the previous
    // run is cleared at the same moment.
    instance = this;
    lastRunGameOver = false;
    if (joystickUI)
        if (auto* rt = joystickUI->GetComponent<RectTransform>()) joystickSize = rt->sizeDelta;
    useJoystick = true;
}

// Opens the first day behind the black panel. Counted from here: the text comes at 1 s, touches
// pass the panel at 2 s, the cinematic is asked for at 5.8 s, and text and black are both gone at
// 6.5 s.
void GameUIController::Start() {
    gameOver = false;
    completed = false;
    SetShown(newDayPanel, true);
    if (Image* black = ImageOf(newDayPanel)) black->raycastTarget = true;
    SetLabel(txt, "");
    // The delayed call holds a Ref and tests it, because the scene may be unloaded before the
    // second is over.
    Ref<GameUIController> self = this;
    Invoke("ShowDayText", 1.0f, [self] {
        if (self) self->ShowDayText();
    });
    if (!DreamModeManager::IsOn()) StartCoroutine("TipsBehaviour", TipsBehaviour());

    float sensitivity = PlayerPrefs::GetFloat(SimpleSmoothMouseLook::kSensitivityKey, 10.0f);
    // Set without notifying, so the change handler stays quiet while the saved value is loaded;
    // the camera is given the value directly on the next line.
    if (slider) slider->SetValueWithoutNotify(sensitivity);
    if (SimpleSmoothMouseLook* look = SimpleSmoothMouseLook::instance) look->ChangeCameraSensivity(sensitivity);

    float opacity = PlayerPrefs::GetFloat(kOpacityKey, 0.5f);
    if (opacitySlider) {
        // The range has to be set before the value, since the value is read back below to get the
        // limited one: a stored 0 comes back as 0.001 and a stored 1.5 as 1.
        opacitySlider->minValue = 0.001f;
        opacitySlider->maxValue = 1.0f;
        opacitySlider->SetValueWithoutNotify(opacity);
        opacity = opacitySlider->value();  // a stored value outside the slider's range is brought into it
    }
    if (UIgroup) UIgroup->alpha = opacity;

    if (AnalyticsController* analytics = AnalyticsController::instance) {
        analytics->SetAnalyticsScreen("Play", "Playing");
        analytics->OnStartGame();
    }
    if (VirtualCurrency* wallet = VirtualCurrency::instance) UpdateCoins(wallet->coins());
}

void GameUIController::OnDestroy() {
    // Non-null exactly while the game scene is loaded.
    if (instance == this) {
        // Guarded by the comparison above: if another controller has already taken over as
        // instance, this one's end must neither clear it nor overwrite the remembered result.
        instance = nullptr;
        lastRunGameOver = gameOver;
    }
}

// While a controller lives, its own flag answers; afterwards the answer is the one its OnDestroy
// left behind.
bool GameUIController::RunIsGameOver() {
    if (GameUIController* ui = instance) return ui->gameOver;
    return lastRunGameOver;
}

// An unset widget is skipped, which lets the rest of the class show and hide panels without
// testing each field first.
void GameUIController::SetShown(const Ref<GameObject>& widget, bool shown) {
    if (widget) widget->SetActive(shown);
}

// Takes a pointer to a member, so code without a reference to the controller can name the widget
// it wants switched. Nothing happens when no controller exists.
void GameUIController::Show(Ref<GameObject> GameUIController::*widget, bool shown) {
    if (GameUIController* ui = instance) SetShown(ui->*widget, shown);
}

bool GameUIController::Shown(const Ref<GameObject>& widget) { return widget && widget->activeSelf(); }

void GameUIController::FadeImage(const Ref<GameObject>& panel, float alpha, float seconds) {
    if (Image* image = ImageOf(panel)) Tweens::DOFade(image, alpha, seconds);
}

void GameUIController::PlayButtonSound() { Play("button", 1.0f); }

// --- The run of days ----------------------------------------------------------------------------

// 1 s after the start and 3 s after each new-day panel.
void GameUIController::ShowDayText() {
    if (PlayersManager* players = PlayersManager::instance) players->StartChild();
    // Both locks are lifted here, after the whole change of day. Until then OnResetGame drops
    // further deaths and ShowNewDayPanel refuses to advance the day again.
    dayChanging_ = false;
    deathInProgress_ = false;
    auto* binding = txt ? txt->gameObject()->GetComponent<LocalizedText>() : nullptr;
    if (VariablesGlobales::IsDreamMode()) {
        // In dream mode the text is composed by hand below, so the component that would fill it
        // from a term is switched off; the normal branch switches it on again.
        if (binding) binding->SetEnabled(false);
        std::string words = Localization::GetTranslation("dreammode_desc3");
        const std::string letters = "D-R-E-A-M";
        // Each spelled-out "D-R-E-A-M", nine characters, shrinks to one space, leaving the word to
        // the separate letters widget. The search resumes at the position after that space, so
        // several occurrences are handled.
        for (size_t at = words.find(letters); at != std::string::npos; at = words.find(letters, at + 1))
            words.replace(at, letters.size(), " ");
        SetLabel(txt, words);
        if (dreammodeCaracters) SetShown(dreammodeCaracters, true);
        else Log::Debug("GameUIController", "no dream letters to show with the day text");
    } else if (ProgressManager* progress = ProgressManager::instance) {
        if (binding) {
            binding->SetEnabled(true);
            // The last day has a term of its own. With five days, for example, days 1 to 4 show
            // their number and day 5 uses "last_day".
            if (progress->day < totalDaysAvailable) binding->SetTerm("day", std::to_string(progress->day));
            else binding->SetTerm("last_day");
        }
    }
    if (txt) {
        // A fade starts from the present alpha, so the text is made transparent first; otherwise
        // the fade-in would have nothing to do on text that is already opaque.
        Color c = txt->color;
        c.a = 0;
        txt->color = c;
        Tweens::DOFade(txt.get(), 1.0f, 0.5f);
        // Starts at 4.5 s and lasts 1 s, so it ends at 5.5 s together with the fade of the black,
        // which runs from 5.0 s for 0.5 s. The panel can therefore be switched off here without
        // cutting off either fade. The callback holds the panel itself and does not need the
        // controller.
        Tweens::DOFade(txt.get(), 0.0f, 1.0f)->SetDelay(4.5f)->OnComplete([panel = newDayPanel] { SetShown(panel, false); });
    }
    Play("day_sound", 0.7f);
    if (Image* black = ImageOf(newDayPanel)) Tweens::DOFade(black, 0.0f, 0.5f)->SetDelay(5.0f);

    Ref<GameUIController> self = this;
    // Touches are let through well before the black lifts: the picture stays covered until 5 s,
    // but the controls under it answer from 1 s on.
    Invoke("DisableRayCast", 1.0f, [self] {
        if (!self) return;
        if (Image* black = ImageOf(self->newDayPanel)) black->raycastTarget = false;
    });
    // Placed 0.2 s before the black begins to fade, so the cinematic is asked for while the screen
    // is still covered.
    Invoke("CanStartDayCinematic", 4.8f, [self] {
        if (!self) return;
        if (CinematicsManager* cinematics = CinematicsManager::instance) cinematics->StartNewDayCinematic();
    });
    if (AdsManager* ads = AdsManager::instance) ads->FetchAd();
}

void GameUIController::OnResetGame() {
    // One death at a time, and none once the run has ended.
    ++resets;
    // The counter above has already gone up, so it counts calls, including those ignored here, and
    // not days lost.
    if (deathInProgress_ || gameOver || completed) return;
    deathInProgress_ = true;
    if (MyController* body = PlayersManager::Current()) body->LeaveHide();
    ProgressManager* progress = ProgressManager::instance;
    // On the last day the extra-life window comes before the loss of the run. Returning here
    // leaves deathInProgress_ set, so further deaths are ignored while the offer stands. Without
    // that window the code falls through to ShowNewDayPanel, which finds no day left and ends the
    // run.
    if (progress && progress->day == totalDaysAvailable) {
        if (ExtraLifeWindowController* offer = ExtraLifeWindowController::instance) {
            offer->OnShowWindow();
            return;
        }
    }
    ShowNewDayPanel();
}

// Moves the run to its next day or, when none is left, ends it. With five days, a death on day 3
// leads to day 4, while one on day 5 leads to the game over. dayChanging_ keeps a second call
// during the change from using up another day.
void GameUIController::ShowNewDayPanel() {
    if (gameOver || completed || dayChanging_) return;
    SetLabel(txt, "");
    if (j) j->Reset();
    ProgressManager* progress = ProgressManager::instance;
    if (!progress) return;

    if (progress->day < totalDaysAvailable) {
        dayChanging_ = true;
        // Raised before the board is configured and before ShowDayText runs, since the text reads
        // this number three seconds later.
        ++progress->day;
        if (CarboardController* board = CarboardController::instance) board->ConfigCardboard();
        if (AnalyticsController* analytics = AnalyticsController::instance) analytics->OnDied();
        SetShown(newDayPanel, true);
        if (Image* black = ImageOf(newDayPanel)) {
            black->raycastTarget = true;
            Ref<GameUIController> self = this;
            // The world is reset when the black has become opaque, at 0.5 s, so the player does
            // not see bodies and camera jump. The day text follows at 3 s, leaving time between
            // the two.
            Tweens::DOFade(black, 1.0f, 0.5f)->OnComplete([self] {
                if (self) self->OnStartNewDay();
            });
        } else {
            // With no picture to fade there is no completion to wait for, so the day is reset at
            // once.
            OnStartNewDay();
        }
        Ref<GameUIController> self = this;
        Invoke("ShowDayText", 3.0f, [self] {
            if (self) self->ShowDayText();
        });
        return;
    }

    // The run is lost.
    if (AnalyticsController* analytics = AnalyticsController::instance) analytics->OnGameOver();
    // Has to be read before the next line writes the key, after which the key exists. The first
    // game over recorded on a device thus gets StartGameOverCinematic for certain, and later ones
    // get either cinematic with about even chances.
    bool first = !PlayerPrefs::HasKey(kGameOverKey);
    PlayerPrefs::SetInt(kGameOverKey, PlayerPrefs::GetInt(kGameOverKey, 0) + 1);
    // Set before any cinematic starts, so that a late death or an escape reached meanwhile is
    // turned away by the checks on gameOver. deathInProgress_ is cleared here because no
    // ShowDayText follows a lost run to do it.
    gameOver = true;
    deathInProgress_ = false;
    bool classroom = first || Random::value() > 0.5f;
    if (CinematicsManager* cinematics = CinematicsManager::instance) {
        if (classroom) cinematics->StartGameOverCinematic();
        else cinematics->StartCemeteryGameOverCinematic();
    } else {
        ShowGameOver();
    }
}

// Puts the world back in order between two days, called when the black covers the screen or
// directly if there is no black picture. Each object is tested by itself, so a level lacking one
// of them still resets the others.
void GameUIController::OnStartNewDay() {
    if (AdsManager* ads = AdsManager::instance) ads->CheckAd("dayover");
    if (ZombieBehaviour* nun = NunsManager::MainNun()) nun->transform().SetPosition(Vector3(0, -100, 0));
    // The camera is detached with its world pose kept before the child is initialised and the
    // ragdoll restored, so that it is not carried along if it hangs from one of them.
    if (SimpleSmoothMouseLook* look = SimpleSmoothMouseLook::instance) look->transform().SetParent(nullptr, true);
    PlayersManager* players = PlayersManager::instance;
    if (PlayerController* child = players ? players->GetChild() : nullptr) child->Initialize();
    // The child that fell is whole again: the ragdoll back at rest, hidden.
    if (CameraMoveAnimation* holder = CameraMoveAnimation::instance; holder && holder->playerRagDoll)
        holder->playerRagDoll->RestoreRagDoll();
    if (!players) return;
    // A push from the river belongs to the day that has ended. It is cleared on both bodies,
    // because either may have been the one in the water.
    if (PlayerController* child = players->GetChild())
        if (child->movement) child->movement->riverForce = 0;
    if (BabyController* doll = players->GetBaby())
        if (doll->movement) doll->movement->riverForce = 0;
}

void GameUIController::ShowGameOver() {
    if (gameOverShown_) return;  // each ending shows it once
    gameOverShown_ = true;
    // Storing comes first, but a failure is merely logged: the player still gets the panel and the
    // way out of the run.
    if (!Queue(DataEventType::GAME_OVER, GameOverSaveEvent(VariablesGlobales::difficultyMode, RunSeconds(), 0)))
        Log::Debug("GameUIController", "the game-over event could not be stored");
    SetShown(gameOverPanel, true);
    if (Image* image = ImageOf(gameOverPanel)) {
        Color c = image->color;
        c.a = 0;
        image->color = c;
        Tweens::DOFade(image, 1.0f, 1.0f);
    }
    if (MusicManager* music = MusicManager::instance) music->OnPaused();
    if (AdsManager* ads = AdsManager::instance) ads->CheckAd("gameover");
}

// The first ending to arrive wins: completed is set at once, which shuts out later deaths, a
// second escape and the dream ending. The reward text waits for the one-second fade, or comes
// directly if the panel has no picture.
void GameUIController::ShowGameCompletePanel() {
    if (completed || gameOver) return;
    completed = true;
    SetShown(gamecompletePanel, true);
    Ref<GameUIController> self = this;
    if (Image* image = ImageOf(gamecompletePanel)) {
        Color c = image->color;
        c.a = 0;
        image->color = c;
        Tweens::DOFade(image, 1.0f, 1.0f)->OnComplete([self] {
            if (self) self->ShowFinishText();
        });
    } else {
        ShowFinishText();
    }
    SetShown(shopButton, true);
}

// Pays the escape out once, though it may be called more than once. With no museum light on, it
// fades the panel away and starts the bunker cinematic instead, leaving escapePaid_ unset so that
// a later call can still pay.
void GameUIController::ShowFinishText() {
    if (escapePaid_) return;
    MuseumBehaviour* museum = MuseumBehaviour::instance;
    CinematicsManager* cinematics = CinematicsManager::instance;
    if (museum && museum->turnedOnLights == 0 && cinematics) {
        FadeImage(gamecompletePanel, 0.0f, 1.0f);
        cinematics->StartOpeningBunkerCinematic();
        return;
    }
    escapePaid_ = true;
    SetShown(gameComplete_menuButton, true);
    SetShown(exitTxt, true);

    int type = VariablesGlobales::escapeType;
    int mode = VariablesGlobales::difficultyMode;
    // One figure feeds both the label and the stored event, so what the player reads is what is
    // recorded. Without a shop manager it is 0. The flying coins are a separate, fixed number and
    // do not follow the reward.
    int reward = ShopManager::instance ? ShopManager::instance->EscapeReward(type, mode) : 0;
    SetLabel(rewardAmountLabel, std::to_string(reward));
    if (PlexwynCollectingController* fly = PlexwynCollectingController::_instance; fly && rewardAmountLabel)
        fly->CollectItemAtPosition(kEscapeCoins, rewardAmountLabel->gameObject(), false);
    // The event knows three routes here: PARKING and RESCUE keep their own value, and every other
    // escape type is stored as MAINDOOR.
    int route = type == static_cast<int>(EscapeOption::PARKING) || type == static_cast<int>(EscapeOption::RESCUE)
                    ? type
                    : static_cast<int>(EscapeOption::MAINDOOR);
    if (!Queue(DataEventType::COMPLETE_ESCAPE, CompleteEscapeSaveEvent(route, 0, reward, mode, RunSeconds())))
        Log::Debug("GameUIController", "the escape event could not be stored");

    // The click key depends on the escape type, so having answered the prompt after one kind of
    // escape does not silence it after another. PARKING does not lead to the prompt at all.
    if (type != static_cast<int>(EscapeOption::PARKING) && !PlayerPrefs::HasKey(RateGameWindowController::ClickRateKey(type))) {
        Ref<GameUIController> self = this;
        Invoke("ShowRateWindow", 3.0f, [self] {
            if (self) self->ShowRateWindow();
        });
    }
}

void GameUIController::ShowRateWindow() {
    int type = VariablesGlobales::escapeType;
    // Checked again because three seconds pass between scheduling and showing, and the key may
    // have been written in that time.
    if (PlayerPrefs::HasKey(RateGameWindowController::ClickRateKey(type))) return;
    PlayerPrefs::SetInt(kShowRateKey, 1);
    if (completeGameText)
        completeGameText->SetTerm(type == static_cast<int>(EscapeOption::RESCUE) ? "message_complete_game_final"
                                                                                 : "message_complete_game_basic");
    SetShown(rateWindow, true);
}

// The dream counterpart of ShowGameCompletePanel, sharing the same completed flag so that the two
// exclude each other. Its reward is the constant kDreamReward, not a figure from the shop manager,
// and it is stored as a bonus event.
void GameUIController::ShowDreamCompletePanel() {
    if (completed || gameOver) return;
    completed = true;
    SetShown(dreamCompletePanel, true);
    SetLabel(dreamModeRewardTxt, std::to_string(kDreamReward));
    if (Image* image = ImageOf(dreamCompletePanel)) {
        Color c = image->color;
        c.a = 0;
        image->color = c;
        Tweens::DOFade(image, 1.0f, 1.0f);
    }
    if (PlexwynCollectingController* fly = PlexwynCollectingController::_instance; fly && dreamModeRewardTxt)
        fly->CollectItemAtPosition(kDreamCoins, dreamModeRewardTxt->gameObject(), false);
    if (!Queue(DataEventType::BONUS_COMPLETED, BonusCompletedSaveEvent(kDreamReward, 0)))
        Log::Debug("GameUIController", "the dream-mode event could not be stored");
}

// Runs as a coroutine of about 6 s: 0.5 s in, 5 s standing, 0.5 s out. A panel without a picture
// skips both fades and simply stands for 5 s. The title is read once at the start, so a chapter
// change during the display does not alter it.
Routine GameUIController::NewChapterRoutine() {
    TvBehaviour* tv = TvBehaviour::instance;
    if (chapterTxt && tv && tv->currentChapter) chapterTxt->text = Localization::GetTranslation(tv->currentChapter->chapterName);
    SetShown(newChapterPanel, true);
    Play("day_sound", 1.0f);
    Image* card = ImageOf(newChapterPanel);
    if (card) co_await Tweens::DOFade(card, 1.0f, 0.5f);
    co_await WaitForSeconds(5.0f);
    if (card) co_await Tweens::DOFade(card, 0.0f, 0.5f);
    SetShown(newChapterPanel, false);
}

void GameUIController::UpdateCoins(int coins) { SetLabel(coinsInGameLabel, std::to_string(coins)); }

void GameUIController::OnClickMenu() {
    PlayButtonSound();
    // ShowGameOver pauses the music, so it is resumed here before the scene is left.
    if (MusicManager* music = MusicManager::instance) music->OnContinue();
    if (GameManager* game = GameManager::instance) game->OnLoadScene(2);
}

void GameUIController::HideBlackScreen() { SetShown(blackScreen, false); }

// --- The controls -------------------------------------------------------------------------------

bool GameUIController::PayInLevel(int price, CurrencySpendType kind) {
    VirtualCurrency* wallet = VirtualCurrency::instance;
    // A balance equal to the price is enough: 50 coins buy an item at 50, while 49 do not. False
    // means that no spend was stored, and the callers then leave their button up and deliver
    // nothing.
    if (!wallet || wallet->coins() < price) return false;
    // Delivered only once the spend is stored, so coins and goods never part.
    if (!Queue(DataEventType::SPEND_COINS, SpendCoinSaveEvent(price))) return false;
    if (AnalyticsController* analytics = AnalyticsController::instance) analytics->SpendCurrencyInGame(kind, price);
    return true;
}

void GameUIController::OnClickBuyDynamite() {
    // Payment comes before the button is hidden, so a player short of coins keeps the offer on
    // screen.
    if (!PayInLevel(dynamitePrice, CurrencySpendType::TAKE_DYNAMITE)) return;
    SetShown(adForDynamiteButton, false);
    if (DynamiteBoxBehaviour* box = DynamiteBoxBehaviour::instance) box->SpawnAndTakeNewDynamiteByCoins();
}

void GameUIController::OnClickBuyOlla() {
    if (!PayInLevel(ollaPrice, CurrencySpendType::TAKE_OLLA)) return;
    SetShown(adForOllaButton, false);
    if (OllasBoxBehaviour* box = OllasBoxBehaviour::instance) box->SpawnAndTakeNewOllaByCoins();
}

// Passes the touch to whatever the current body has in reach, then keeps that body from looking
// for another action for half a second. The button is hidden even if there turns out to be nothing
// to touch.
void GameUIController::OnClickAction() {
    MyController* body = PlayersManager::Current();
    if (!body || body->blocked) return;
    if (TutorialController::IsOn()) TutorialController::instance->OnInteractFinished();
    SetShown(actionButton, false);
    if (TouchableElement* current = body->current.get()) {
        // Only a plain door passes the touch on to the doors linked with it.
        auto* door = dynamic_cast<OpenCloseBehaviour*>(current);
        // The cast alone would also accept classes derived from the plain door; comparing the
        // exact type leaves those to handle the touch by themselves. The linked doors are touched
        // before the door itself.
        if (door && typeid(*door) == typeid(OpenCloseBehaviour))
            for (auto& other : door->multipleDoors)
                if (other) other->Touched(true, false, nullptr);
        current->Touched(true, false, nullptr);
    }
    body->canCheckAction = false;
    // The Ref keeps to the body that acted, so that body is the one re-armed even if control
    // passes to another within the half second.
    Ref<MyController> armed = body;
    body->Invoke("CanCheckAction", 0.5f, [armed] {
        if (armed) armed->CanCheckAction();
    });
}

void GameUIController::OnClickRelease() {
    MyController* body = PlayersManager::Current();
    if (!body || body->blocked) return;
    // While the doll is being steered nothing can be dropped.
    if (PlayersManager::instance && PlayersManager::instance->isBaby) return;
    if (!body->Holds()) return;
    TakeableObject* item = body->objectOnHand.get();
    if (SimpleSmoothMouseLook* look = SimpleSmoothMouseLook::instance) {
        const Transform& view = look->transform();
        // The test sphere has the item's size as its radius and lies the same distance ahead, so
        // it reaches from the camera to twice the size. For a size of 0.5 it covers 0 to 1 unit in
        // front. A single collider on the body's techo layers refuses the drop; triggers do not
        // count.
        Vector3 centre = view.position() + view.forward() * item->size;
        if (!Physics::OverlapSphere(centre, item->size, body->techo, QueryTriggerInteraction::Ignore).empty()) {
            MessagesManager::ShowMessage("drop_item_no_space_message");
            return;
        }
    }
    item->OnReleaseItem();
}

void GameUIController::OnClickStandUp() {
    MyController* body = PlayersManager::Current();
    if (!body || body->blocked || body->jumpActionEnabled) return;
    // The room check applies to standing up alone; a standing body may crouch anywhere.
    if (!body->standup && !body->CanStandup()) return;
    Play("hide", 1.0f);
    body->standup = !body->standup;
    if (Image* face = PostureImage(standupButton)) face->sprite = body->standup ? standupSprite : crawlSprite;
    if (TutorialController::IsOn()) TutorialController::instance->OnCrouchControlFinished();
    body->UpdateStandUp();
    // The picture is taken once more from the body after UpdateStandUp, so it matches the posture
    // the body really ended in.
    UpdateStandupSprite();
}

void GameUIController::UpdateStandupSprite() {
    MyController* body = PlayersManager::Current();
    // The condition groups as "no body, or a standing one": without a body the button shows the
    // standing picture.
    if (Image* face = PostureImage(standupButton)) face->sprite = !body || body->standup ? standupSprite : crawlSprite;
}

bool GameUIController::WearingTorchWithFire() const {
    MyController* body = PlayersManager::Current();
    if (!body || !body->Holds()) return false;
    // A torch burns while its flame is there.
    auto* torch = dynamic_cast<TorchTakeable*>(body->objectOnHand.get());
    return torch && torch->torchFire && torch->torchFire->fireEmitter;
}

// Offers the hiding button unless the child is blocked or the current body carries a burning
// torch. The label is chosen on each call, because the same button serves for going in and coming
// out.
void GameUIController::ShowFastHiddingUI() {
    PlayersManager* players = PlayersManager::instance;
    PlayerController* child = players ? players->GetChild() : nullptr;
    if ((child && child->blocked) || WearingTorchWithFire()) return;
    SetShown(fastHiddingUI, true);
    MyController* body = PlayersManager::Current();
    SetLabel(hideButtonTxt, Localization::GetTranslation(body && body->isHidden ? "unhide" : "hide"));
}

void GameUIController::HideFastHiddingUI() { SetShown(fastHiddingUI, false); }

void GameUIController::OnClickFastHidding() {
    MyController* body = PlayersManager::Current();
    if (!body || body->blocked) return;
    // During an attack the button neither hides the player nor lets them out; it is withdrawn
    // instead.
    if (NunsManager::IsAnyNunInState(ZombieBehaviour::NunState::ATTACK)) {
        SetShown(fastHiddingUI, false);
        return;
    }
    // Null when the current hiding place is of another kind. The spot's own steps are then
    // skipped, while label, stick and sound still change.
    auto* spot = dynamic_cast<FastHide*>(body->currentHide.get());
    if (body->isHidden) {
        if (spot) spot->OnExitHide();
        if (useJoystick) SetShown(joystickUI, true);
        SetLabel(hideButtonTxt, Localization::GetTranslation("hide"));
        Play("unhide", 1.0f);
    } else {
        SetShown(releaseButton, false);
        if (ZombieBehaviour* nun = NunsManager::MainNun()) nun->FinishPersecutionMusic();
        if (spot) spot->OnHide();
        if (useJoystick) SetShown(joystickUI, false);
        Play("hide", 1.0f);
        SetLabel(hideButtonTxt, Localization::GetTranslation("unhide"));
    }
}

void GameUIController::OnClickOpenShop() {
    MyController* body = PlayersManager::Current();
    if ((body && body->blocked) || CinematicsManager::Showing()) return;
    if (ShopManager* shop = ShopManager::instance) shop->OpenShop();
}

void GameUIController::OnClickUseDoll() {
    MyController* body = PlayersManager::Current();
    if (!body || !body->isHidden) {
        MessagesManager::ShowMessage("must_be_hidden");
        return;
    }
    if (!PutAwayHeldItem()) return;
    SetShown(startDollButton, false);
    // Needs no test of the instance: PutAwayHeldItem has just returned a child, which it can get
    // only through that instance.
    PlayersManager::instance->StartBaby();
}

// Takes the held item out of sight without dropping it: it is detached, deactivated and no longer
// counted as held, yet objectOnHand keeps pointing to it. An empty hand still returns the child;
// null means there is no child at all.
PlayerController* GameUIController::PutAwayHeldItem() {
    PlayersManager* players = PlayersManager::instance;
    PlayerController* child = players ? players->GetChild() : nullptr;
    if (!child) return nullptr;
    if (TakeableObject* item = child->objectOnHand.get()) {
        item->transform().SetParent(nullptr, true);
        item->gameObject()->SetActive(false);
    }
    child->hasObjectOnHand = false;
    return child;
}

Routine GameUIController::DollCountDown() {
    float countdown = static_cast<float>(dollCountDown);
    SetShown(explodeButton, true);
    PlayersManager* players = PlayersManager::instance;
    Ref<BabyController> doll = players ? players->GetBaby() : nullptr;
    // A count of zero or less ends here with the explode button already up, and
    // OnCountDownFinished is not called.
    if (!doll || dollCountDown <= 0) co_return;
    Ref<Animation> clips = doll->gameObject()->GetComponentInChildren<Animation>(true);
    // The walk's pace follows the doll's speed: a normalised speed of 1 walks one cycle a second.
    auto pace = [&clips](float a) {
        if (!clips) return;
        // A walk clip 1.2 s long, for example, plays at 1.2 times its speed at full pace and so
        // takes one second; at half pace it takes two.
        if (AnimationState* walk = clips->GetState("walk")) walk->speed = a * walk->length();
    };
    if (clips) clips->Play("walk");
    pace(1.0f);
    float maxSpeed = doll->maxDollSpeed;
    while (countdown > 0) {
        countdown -= Time::deltaTime();
        // The curve is read by the share of time gone: with a count of 10 and 4 s left it is
        // evaluated at 0.6. The last step can overshoot, as -0.02 s left gives 1.002, and the
        // clamp holds the result between 0 and 1 whatever the curve returns.
        float a = std::clamp(dollSpeedCurve.Evaluate(1.0f - countdown / static_cast<float>(dollCountDown)), 0.0f, 1.0f);
        // The doll may be destroyed between two frames, so it is tested on every pass before it is
        // touched.
        if (!doll) co_return;
        doll->dollSpeed = Mathf::Lerp(0.0f, maxSpeed, a);
        pace(a);
        co_await NextFrame();
    }
    // Time is up: the doll stands where it is with its last speed, and waits to be set off.
    if (doll) doll->OnCountDownFinished();
}

// Stops the coroutine by name, so it has to be started under exactly this one. Stopping it this
// way skips OnCountDownFinished.
void GameUIController::StopCountDown() {
    SetShown(explodeButton, false);
    StopCoroutine("DollCountDown");
}

void GameUIController::OnClickExplodeButton() {
    // The countdown ends first, so it no longer drives the doll's speed while the doll explodes.
    StopCountDown();
    if (PlayersManager* players = PlayersManager::instance) players->ExplodeDoll();
}

void GameUIController::OnClickUseExtintor() {
    PlayersManager* players = PlayersManager::instance;
    PlayerController* child = players ? players->GetChild() : nullptr;
    if (!child || !child->Holds() || child->objectOnHand->id != ExtintorTakeable::kId) return;
    if (auto* extinguisher = dynamic_cast<ExtintorTakeable*>(child->objectOnHand.get())) extinguisher->UseExtintor();
}

void GameUIController::OnClickUseFireGun() {
    PlayersManager* players = PlayersManager::instance;
    PlayerController* child = players ? players->GetChild() : nullptr;
    if (!child || !child->Holds()) return;
    if (auto* gun = dynamic_cast<FireGunTakeable*>(child->objectOnHand.get())) gun->UseGun();
}

void GameUIController::OnClickUseBootsOfHaste() {
    SetShown(boots_countdown, true);
    if (!PutAwayHeldItem()) return;
    SetShown(startBootsButton, false);
    SetShown(releaseButton, false);
    if (auto* current = dynamic_cast<PlayerController*>(PlayersManager::Current())) current->OnUseBoots();
}

// Null for a missing body and for an empty hand alike. The charging methods cast the result
// without testing it, which works because a dynamic_cast of null gives null.
TakeableObject* GameUIController::HeldItem() {
    MyController* body = PlayersManager::Current();
    return body && body->Holds() ? body->objectOnHand.get() : nullptr;
}

void GameUIController::OnClickShoot() {
    // At the gallery the gallery's gun fires.
    if (SimpleSmoothMouseLook* look = SimpleSmoothMouseLook::instance; look && look->minigameMode) {
        if (MiniGameGunBehaviour* gun = MiniGameGunBehaviour::instance) gun->Shoot();
        return;
    }
    TakeableObject* held = HeldItem();
    if (!held || held->id != kGumGunId) return;
    if (auto* gun = dynamic_cast<GumgunTakeable*>(held)) gun->Shoot();
}

void GameUIController::OnUseMaskPower() {
    MaskPowerBehaviour* power = MaskPowerBehaviour::instance;
    if (power && power->canJump && power->canUse && power->activated) power->OnUsed();
}

// One button serves the four rechargeable items. The id picks the handler, and each handler checks
// the item's class again before any coins are spent.
void GameUIController::OnClickPayForChargeWeapon() {
    TakeableObject* held = HeldItem();
    if (!held) return;
    if (held->id == kBootsId) OnClickPayForChargeBoots();
    else if (held->id == kDollId) OnClickPayForChargeDoll();
    else if (held->id == kGumGunId) OnClickPayForChargeGun();
    else if (held->id == kMaskId) OnClickPayForChargeMask();
}

// The order protects the player's coins: the held item must be a T before payment is tried, and
// the charge runs after the spend is stored. A refused payment leaves the recharge button up for
// another try.
template <class T>
void GameUIController::PayForCharge(CurrencySpendType kind, void (GameUIController::*charge)()) {
    if (!dynamic_cast<T*>(HeldItem())) return;
    if (!PayInLevel(chargeWeaponPrice, kind)) return;
    SetShown(rechargeGunButton, false);
    (this->*charge)();
}

void GameUIController::OnClickPayForChargeGun() {
    PayForCharge<GumgunTakeable>(CurrencySpendType::RECHARGE_GUN, &GameUIController::ChargeGums);
}

void GameUIController::OnClickPayForChargeBoots() {
    PayForCharge<TakeableBootsOfHaste>(CurrencySpendType::RECHARGE_BOOTS, &GameUIController::ChargeBoots);
}

void GameUIController::OnClickPayForChargeDoll() {
    PayForCharge<ExplosiveDollTakeable>(CurrencySpendType::RECHARGE_DOLL, &GameUIController::ChargeDoll);
}

void GameUIController::OnClickPayForChargeMask() {
    PayForCharge<TakeableMaskBehaviour>(CurrencySpendType::RECHARGE_MASK, &GameUIController::ChargeMask);
}

void GameUIController::ChargeDoll() {
    if (auto* doll = dynamic_cast<ExplosiveDollTakeable*>(HeldItem())) doll->ChargeAmmnunitionWithVideo();
}

void GameUIController::ChargeGums() {
    if (auto* gun = dynamic_cast<GumgunTakeable*>(HeldItem())) gun->ChargeAmmnunitionWithVideo();
}

void GameUIController::ChargeBoots() {
    if (auto* boots = dynamic_cast<TakeableBootsOfHaste*>(HeldItem())) boots->ChargeAmmnunitionWithVideo();
}

void GameUIController::ChargeMask() {
    auto* mask = dynamic_cast<TakeableMaskBehaviour*>(HeldItem());
    if (!mask) return;
    mask->ChargeWithVideo();
    // The power belonging to the mask in takeableMask is preferred; if that mask has none, the
    // shared instance is recharged. OnWearMask then puts the mask on, so recharging also means
    // wearing it again.
    auto* worn = dynamic_cast<TakeableMaskBehaviour*>(takeableMask.get());
    MaskPowerBehaviour* power = worn && worn->maskPower ? worn->maskPower.get() : MaskPowerBehaviour::instance.get();
    if (power) power->OnRechargePower();
    OnWearMask();
}

// Takes the mask's effects off the player, then gives the object back to the world. The search
// includes inactive objects, because a mask being worn may be switched off, and it has to be
// active again before it is released.
void GameUIController::MaskOutOfEnergy() {
    OnUnwearMask();
    TakeableObject* mask = takeableMask ? takeableMask.get() : GameObject::FindObjectOfType<TakeableMaskBehaviour>(true);
    if (!mask) return;
    mask->gameObject()->SetActive(true);
    mask->Release();
}

void GameUIController::OnClickSecretButton() {
    if (!DeveloperMode::enabled) return;  // free flight is a developer's
    god = !god;
    if (fpsText) fpsText->gameObject()->SetActive(true);
    if (MyController* body = PlayersManager::Current())
        if (body->movement) body->movement->boosted = god;
    if (secretButton && secretButton->transform().childCount() > 0)
        if (auto* label = secretButton->transform().GetChild(0)->gameObject()->GetComponent<Text>())
            label->text = god ? "GOD" : "NORMAL";
}

void GameUIController::SetBloodInCamera(bool s) {
    if (!VariablesGlobales::bloodEnabled || !bloodDecals) return;
    SetShown(bloodDecals, s);
    // The fade starts from nothing on each call, so a new hit shows the blood rising again. Hiding
    // does not wait for a fade, since the decals have already been switched off above.
    if (auto* fader = bloodDecals->GetComponent<CanvasGroup>()) {
        fader->alpha = 0;
        Tweens::DOFade(fader, 1.0f, 0.3f);
    }
}

// Gathers what wearing the mask changes: the view, the child's flag, the nun's knowledge of it
// and, if the power is enabled, its button. ChargeMask ends here too, so these steps have to bear
// being repeated while the mask is on.
void GameUIController::OnWearMask() {
    Play("hide", 1.0f);
    SetShown(cameraMaskGraphic, true);
    PlayersManager* players = PlayersManager::instance;
    if (PlayerController* child = players ? players->GetChild() : nullptr) child->usingMask = true;
    if (ZombieBehaviour* nun = NunsManager::MainNun()) nun->OnPlayerStartUsingMask();
    if (MaskPowerBehaviour* power = MaskPowerBehaviour::instance; power && power->maskPowerEnabled)
        SetShown(activateMaskPower, true);
}

void GameUIController::OnUnwearMask() {
    SetShown(cameraMaskGraphic, false);
    PlayersManager* players = PlayersManager::instance;
    if (PlayerController* child = players ? players->GetChild() : nullptr) child->usingMask = false;
    SetShown(activateMaskPower, false);
}

void GameUIController::OnSensivityChanged() {
    if (slider && SimpleSmoothMouseLook::instance) SimpleSmoothMouseLook::instance->ChangeCameraSensivity(slider->value());
}

// Applies the slider while it is being dragged; writing the value under kOpacityKey, which Start
// reads, is not part of this method.
void GameUIController::OnUIOpacityChanged() {
    if (UIgroup && opacitySlider) UIgroup->alpha = opacitySlider->value();
}
