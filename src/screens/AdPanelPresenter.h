#pragma once
#include <string>

#include "platform/core/Ref.h"
#include "platform/services/HeadlessAdPresenter.h"

class Button;
class GameObject;
class SceneManager;
class Text;

// The local advert service's panel as the player sees it: a full-screen canvas over everything
// (it survives scene loads and takes every press meant for what lies under it) with a dark
// backdrop, the game's own drawn advert card, a countdown on real time and a close button. The
// countdown and the close rules are the headless panel's: an interstitial's close button wakes
// when the countdown ends; a rewarded video can be closed at any time, but counts as watched
// only once its countdown has reached 0. Pressing the card reports a click.
class AdPanelPresenter : public HeadlessAdPresenter {
public:
    // Sorting order of the panel's canvas: above the scene-change fade.
    static constexpr int kSortingOrder = 2000;
    static constexpr const char* kCanvasName = "AdPanelCanvas";

    explicit AdPanelPresenter(SceneManager& scenes);
    ~AdPanelPresenter() override;

    bool Present(const Panel& panel, Sink sink) override;
    void Tick(float unscaledDt) override;

    // The panel's parts while it is up (null otherwise).
    GameObject* canvas() const { return root_.get(); }
    Button* closeButton() const { return close_.get(); }
    Button* advertCard() const { return card_.get(); }
    Text* countdownLabel() const { return countdown_.get(); }

private:
    void Build(GameObject* root, AdKind kind);
    // Shows the seconds left and wakes the close button as the rules allow.
    void Refresh();
    void TearDown();

    SceneManager& scenes_;
    AdKind kind_ = AdKind::Interstitial;
    Ref<GameObject> root_;
    Ref<Button> close_, card_;
    Ref<Text> countdown_;
};
