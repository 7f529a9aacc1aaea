#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

class GameObject;

// The consent window of the main menu. Until the player has answered it opens by itself; the answer
// is stored and goes at once to the advert service, which starts each run with the stored answer
// (no answer is no consent). The window object is drawn by the screens; this component opens it,
// closes it and keeps the answer.
class GDPRWindowController : public Behaviour {
public:
    static constexpr const char* pprefsKey = "gdpr_consent";

    // The player has answered (either way) on this install. Until then the consent window is the
    // first thing a player meets, and no interstitial comes over it.
    static bool Answered();

    Ref<GameObject> window;
    bool isNewUser = true;  // no answer stored yet

    void ShowWindow();
    void HideWindow();
    void OnAccept();
    void OnDecline();

    void Start() override;

private:
    void Answer(bool accepted);
};
