#pragma once
#include <string>

#include "platform/animation/AnimationCurve.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/InstanceSlot.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector2.h"
#include "services/CurrencySpendType.h"

class CanvasGroup;
class Image;
class Joystick;
class PlayerController;
class TakeableObject;
class LocalizedText;
class Slider;
class Text;

// The in-game interface of the game scene and the keeper of the run: a run is played in days, a day is
// a life, and losing the last one sells an extra life or ends the run; an escape pays its reward.
// Every widget is a public field that the rest of the game shows and hides (shown = active).
class GameUIController : public Behaviour {
public:
    static inline InstanceSlot<GameUIController> instance;

    // Run flags.
    bool gameOver = false;   // the last day was lost without an extra life
    bool completed = false;  // an escape or dream mode's end is on screen
    bool scoreWasSent = false;
    bool useJoystick = false;
    bool god = false;

    // Tuning.
    int totalDaysAvailable = 3;  // days (lives) of a run
    int dollCountDown = 60;      // s of explosive-doll control
    int dynamitePrice = 10, ollaPrice = 10, chickenFoodPrice = 10, chargeWeaponPrice = 10;  // coins
    AnimationCurve dollSpeedCurve = AnimationCurve::Linear(0, 0.3f, 1, 1);  // speed factor over the countdown
    Vector2 joystickSize;  // interface units, read from the stick at creation

    // Panels and overlays.
    Ref<GameObject> newDayPanel;
    Ref<Text> txt;  // the day text, with a term binding on its object
    Ref<GameObject> newChapterPanel;
    Ref<Text> chapterTxt;
    Ref<GameObject> gameOverPanel, gamecompletePanel, dreamCompletePanel;
    Ref<Text> rewardAmountLabel, dreamModeRewardTxt;
    Ref<GameObject> gameComplete_menuButton, exitTxt;
    Ref<GameObject> dreammodeCaracters;
    // The dream run's bar: its timer label and, under "letters", one label per letter named by its key.
    Ref<GameObject> dreamModeUI;
    Ref<Text> dreamTimerLabel;
    Ref<GameObject> rateWindow;
    Ref<LocalizedText> completeGameText;
    Ref<GameObject> blackScreen;
    Ref<GameObject> bloodDecals;  // with a canvas group: its fader
    Ref<GameObject> cameraMaskGraphic;
    Ref<CanvasGroup> UIgroup;  // the whole interface; alpha = interface opacity
    Ref<Text> hideButtonTxt;
    Ref<Joystick> j;
    Ref<Slider> slider, opacitySlider;
    Ref<Text> coinsInGameLabel, recordModeTimerTxt, schoolLeftTimeMessage, fpsText;
    // The shooting gallery's score and seconds left, and the button that leaves its gun.
    Ref<Text> minigameScoreTxt, minigameTimerTxt;
    Ref<GameObject> minigameFinishButton;

    // Widgets shown and hidden by the game.
    Ref<GameObject> interactionEnabledSprite, actionButton, buyCokeButton, buyBunkerButton, rechargeFoodButton,
        adForDynamiteButton, adForOllaButton, secretButton, releaseButton, activateMaskPower, startDollButton,
        explodeButton, shootButton, rechargeGunButton, startBootsButton, leaveLookingHoleButton, standupButton,
        pauseButton, shopButton, adForTipButton, useExtintorButton, useFireGunButton, buyMaskPieceButton,
        hintsButtonParent, fastHiddingUI, centerPoint, joystickUI, boots_countdown;
    Ref<GameObject> hintsButton;  // in hintsButtonParent; its picture shows whether the hint is free
    std::string hintIcon = "hud/bulb", videoForHintIcon = "shop/video";
    // The mask power's use button and its energy and rest bars, which the power takes when the level
    // names none of its own.
    Ref<GameObject> useMaskPowerButton;
    Ref<Image> maskEnergyBar, maskRestBar;
    Ref<TakeableObject> takeableMask;  // the wearable mask (id 5000), hidden while worn; else the level's
    // The stand button's pictures.
    std::string standupSprite = "hud/standup", crawlSprite = "hud/crawl";

    static constexpr const char* kGameOverKey = "gameover";
    static constexpr const char* kShowRateKey = "showrate";
    static constexpr const char* kOpacityKey = "opacityFactor";
    // Ids of the items the tool buttons act for.
    static constexpr int kGumGunId = 333, kBootsId = 4011, kDollId = 1000, kMaskId = 5000;
    static constexpr int kEscapeCoins = 20, kDreamCoins = 25, kDreamReward = 250;

    // The game-over flag of the run being played, or of the run just left once the game scene has
    // gone (kept until the next level starts): the advert pacing holds adverts back after a lost run.
    static bool RunIsGameOver();
    static void SetShown(const Ref<GameObject>& widget, bool shown);
    // The same for a widget of the interface in play, named by its field; nothing without one.
    static void Show(Ref<GameObject> GameUIController::*widget, bool shown);
    static bool Shown(const Ref<GameObject>& widget);

    // The run of days.
    // The end of a death: the next day, or on the last day the extra-life offer. Once per death.
    void OnResetGame();
    int resets = 0;  // deaths handed over in this scene (including those ignored while one is played)
    // The next day while days are left, else the run is lost.
    void ShowNewDayPanel();
    void ShowDayText();
    // At the end of the fade to black of a day change: the level is set back for the new day.
    void OnStartNewDay();
    void ShowGameOver();
    void ShowGameCompletePanel();
    // Pays the escape, once; while the bunker is still dark its cut-scene plays first.
    void ShowFinishText();
    void ShowRateWindow();
    void ShowDreamCompletePanel();
    Routine NewChapterRoutine();
    // The hint button's two actions: the free hint shown, or a rewarded video asked for to pay for it.
    void OnShowTip();
    void OnWatchAdForTip();
    void UpdateCoins(int coins);
    void OnClickMenu();
    void HideBlackScreen();

    // The controls.
    void OnClickAction();
    void OnClickRelease();
    void OnClickStandUp();
    void UpdateStandupSprite();
    void ShowFastHiddingUI();
    void HideFastHiddingUI();
    void OnClickFastHidding();
    void OnClickOpenShop();
    void OnClickUseDoll();
    void OnClickExplodeButton();
    // A stick or a pot from its box once the free ones are gone, for dynamitePrice or ollaPrice coins.
    void OnClickBuyDynamite();
    void OnClickBuyOlla();
    // The extinguisher and flame-gun buttons: each works its tool when the child holds it.
    void OnClickUseExtintor();
    void OnClickUseFireGun();
    // The doll's recharge for chargeWeaponPrice coins, and the recharge itself of the doll in the hand.
    void OnClickPayForChargeDoll();
    void ChargeDoll();
    void StopCountDown();
    void OnClickUseBootsOfHaste();
    void OnClickShoot();
    void OnUseMaskPower();
    // The one recharge button: by the id of the item in the hand.
    void OnClickPayForChargeWeapon();
    void OnClickPayForChargeGun();
    void OnClickPayForChargeBoots();
    void OnClickPayForChargeMask();
    // Each recharges the item in the hand, when it is of its kind.
    void ChargeGums();
    void ChargeBoots();
    // The spent mask in the hand: its energy back and on the child's face again.
    void ChargeMask();
    // The mask's energy ran out, or the child died wearing it: off his face and out of his hand.
    void MaskOutOfEnergy();
    void OnClickSecretButton();
    void SetBloodInCamera(bool s);
    void OnWearMask();
    void OnUnwearMask();
    void OnSensivityChanged();
    void OnUIOpacityChanged();
    bool WearingTorchWithFire() const;
    Routine DollCountDown();

    // The in-level coin purchases' common steps: enough coins, the spend queued and reported, then
    // `deliver`. False, with nothing taken, when the coins are short or the spend could not be stored.
    static bool PayInLevel(int price, CurrencySpendType kind);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    // From level start (except in dream mode) for as long as the level runs: the current hint every 2 s.
    Routine TipsBehaviour();
    void SetUpHintButton();
    static void FadeImage(const Ref<GameObject>& panel, float alpha, float seconds);
    static void PlayButtonSound();
    // The child's held item leaves the hand, hidden (the doll and the boots are used, not dropped).
    static PlayerController* PutAwayHeldItem();
    // The item held by the body under control, or null.
    static TakeableObject* HeldItem();
    // A recharge paid in the level: nothing, and no coin taken, unless the hand holds a `T`.
    template <class T>
    void PayForCharge(CurrencySpendType kind, void (GameUIController::*charge)());

    bool deathInProgress_ = false;  // from a death until its new day's text
    bool dayChanging_ = false;      // from a new-day panel until its day text
    bool escapePaid_ = false;
    bool gameOverShown_ = false;

    static bool lastRunGameOver;
    static const bool runStateReset;
};
