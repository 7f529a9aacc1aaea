#pragma once
#include <string>
#include <vector>

#include "ai/ChildBehaviour.h"

class BalloonRecipeTakeable;
class BlueChildTouchableTrigger;

// The blue child: in his hut behind a window until the masked player comes while the driver nun is out of
// the way; then four hints in turn (the balloon recipe with the second, the mask's jump power with the
// fourth). When the escape starts he takes the laundry van across the school passage and keeps it as a gate:
// he drives it aside while children or the player stand near it and the nun is not there, and closes it
// again when they have gone or she comes; when nobody needs him he watches the balloon and boards last.
class BlueChildBehaviour : public ChildBehaviour {
public:
    enum class OnCarState { ENTERING = 0, OPENED = 1, OPENING = 2, CLOSED = 3, CLOSING = 4, EXITING = 5 };

    static constexpr float kMessageTime = 10.0f;  // s each of his messages stays
    static constexpr float kNunRetry = 5.0f;      // s before trying to open again while the nun is near
    static constexpr float kClipMargin = 1.0f;    // s after the van's clip before the passage counts as moved

    static inline Ref<BlueChildBehaviour> instance;

    OnCarState carState = OnCarState::ENTERING;
    Ref<GameObject> carSitPosition;  // the van's driver seat
    bool onCar = false;
    Ref<BalloonRecipeTakeable> balloonRecipe;
    Ref<OpenCloseBehaviour> casetaDoor;
    Ref<BlueChildTouchableTrigger> trigger;
    std::vector<std::string> messages;  // his four hints
    int lastMessageID = 0;
    Ref<GameObject> tapa_negra;

    // The player's talk: the next hint.
    void OnTouchChild();
    // The window saw the masked player with the way clear: his hut opens.
    void OpenCaseta();
    // The escape starts: he takes the van.
    void PrepareBallonAndCar();
    // Someone arrived near the van; the last one left.
    void NeedToBeOpened();
    void NeedToClose();
    void EnterCar();
    void ExitCar();
    void GoToCar();
    void OpenWay();
    void CloseWay();
    void OnFinishOpening();
    void OnFinishClosing();
    void BackToBalloon();
    void BlueChildEnterBalloon();
    void StartEnteringChildsToBalloon();
    void ChildMissing();
    void ChildNotMissing();

    void Awake() override;
    void Start() override;

protected:
    void OnTargetReached() override;

private:
    Routine EnteringCar();
    Routine ExitingCar();
    void ShowTrigger(bool shown);
    bool NunNearCar() const;
    bool NobodyNearCar() const;
    float VanClip(const std::string& clip) const;
    void PlayVan(const std::string& clip);
};
