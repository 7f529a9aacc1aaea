#pragma once
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/InstanceSlot.h"
#include "platform/core/Ref.h"

class Joystick;
class Text;

// The in-game interface of the game scene: the run's day flow, and the widgets the player's code shows and
// hides (each a scene object; shown = active). The screens draw them.
class GameUIController : public Behaviour {
public:
    static inline InstanceSlot<GameUIController> instance;

    int totalDaysAvailable = 3;  // days of a run
    bool gameOver = false;
    bool completed = false;

    Ref<Text> coinsInGameLabel;

    // The game-over flag of the run being played, or of the run just left once the game scene has
    // gone (kept until the next level starts): the advert pacing holds adverts back after a lost run.
    static bool RunIsGameOver();
    // Widgets.
    Ref<GameObject> interactionEnabledSprite, actionButton, buyCokeButton, buyBunkerButton, rechargeFoodButton,
        adForDynamiteButton, adForOllaButton, secretButton, releaseButton, activateMaskPower, startDollButton,
        explodeButton, shootButton, rechargeGunButton, startBootsButton, leaveLookingHoleButton, standupButton,
        pauseButton, shopButton, adForTipButton, useExtintorButton, useFireGunButton, buyMaskPieceButton,
        hintsButtonParent, fastHiddingUI, centerPoint, joystickUI, bloodInCamera;
    Ref<Text> hideButtonTxt;
    bool useJoystick = false;
    Ref<Joystick> j;
    // The stand button's picture: "standup" or "crawl".
    std::string standupSprite = "standup";

    static void SetShown(const Ref<GameObject>& widget, bool shown);
    static bool Shown(const Ref<GameObject>& widget);
    // One hidden object with a button for every widget above, under this object, the buttons wired to
    // the handlers below.
    void CreateWidgets();

    // A new day starts while days are left; on the last one the run ends.
    void ShowNewDayPanel();
    // The end of a death: the hiding mix ends, then the extra life is offered on the last day, else a new
    // day starts. (The extra-life window arrives with the run of days; so far it is only marked offered.)
    void OnResetGame();
    bool extraLifeOffered = false;
    int resets = 0;  // deaths handed over in this scene
    // Shows the coin balance in the level.
    void UpdateCoins(int coins);

    // Buttons.
    void OnClickAction();
    void OnClickRelease();
    void OnClickStandUp();
    void UpdateStandupSprite();
    void SetBloodInCamera(bool on);
    // Leaves the run for the main menu (the game-over and escape screens, the pause panel's question).
    void OnClickMenu();
    // The game-over panel; its save event, fade and advert arrive with the screens.
    void ShowGameOver() { gameOverShown = true; }
    bool gameOverShown = false;

    void Awake() override;
    void OnDestroy() override;

private:
    static bool lastRunGameOver;
    static const bool runStateReset;
};
