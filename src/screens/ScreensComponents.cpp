/*
 * Describes the cut-scene, camera event, broom and tutorial components to the registry, so that
 * they can be found and filled by name. Each class is registered under a text name, and its fields
 * are tied to members through member pointers. The cut-scene runner also carries rules, which are
 * yes-or-no checks on a component whose fields have been filled.
 */
#include "screens/ScreensComponents.h"

#include "foundation/CustomAmbientAudio.h"
#include "platform/animation/Animation.h"
#include "platform/render/Camera.h"
#include "player/PlayerController.h"
#include "screens/BroomAnimationEvents.h"
#include "screens/CinematicaCameraAnimationEvents.h"
#include "screens/CinematicsManager.h"
#include "screens/TutorialController.h"

// The quoted names are separate from the C++ ones: renaming a member needs a change to its pointer
// here, while changing the string changes the name the registry knows it by.
void ScreensComponents::Register(ComponentRegistry& r) {
    using C = CinematicsManager;
    // The rules at the end of this chain look at the camera, both nun marks, the classroom mount
    // and clip, and the grave. Fields such as gameCam, blackScreen or mask have no rule, so a
    // level that leaves them empty is not reported by these checks.
    r.Register<CinematicsManager>("CinematicsManager")
        .Field("cam", &C::cam)
        .Field("gameCam", &C::gameCam)
        .Field("blackScreen", &C::blackScreen)
        .Field("nunPositionInGameOver01", &C::nunPositionInGameOver01)
        .Field("gameover1AnimationParent", &C::gameover1AnimationParent)
        .Field("gameOver1AnimationObject", &C::gameOver1AnimationObject)
        .Field("gameOver1Anim", &C::gameOver1Anim)
        .Field("gameoverDecals", &C::gameoverDecals)
        .Field("cartel", &C::cartel)
        .Field("nunPositionInGameOver02", &C::nunPositionInGameOver02)
        .Field("tumbaCemeteryForGameOver", &C::tumbaCemeteryForGameOver)
        .Field("enableObjectsForCemeteryGameover", &C::enableObjectsForCemeteryGameover)
        .Field("disableObjectsForCemeteryGameover", &C::disableObjectsForCemeteryGameover)
        .Field("exitSchoolCameraPosition", &C::exitSchoolCameraPosition)
        .Field("exitSchoolCameraRotation", &C::exitSchoolCameraRotation)
        .Field("breathingSound", &C::breathingSound)
        .Field("exteriorAmbient", &C::exteriorAmbient)
        .Field("finalDoor1", &C::finalDoor1)
        .Field("finishMusic", &C::finishMusic)
        .Field("finalCinematicCamParent", &C::finalCinematicCamParent)
        .Field("camPositionBalloonCinematic", &C::camPositionBalloonCinematic)
        .Field("finishBalloonMusic", &C::finishBalloonMusic)
        .Field("camRootStartPosition", &C::camRootStartPosition)
        .Field("backToEyesCurve", &C::backToEyesCurve)
        .Field("mask", &C::mask)
        .Field("nunMask", &C::nunMask)
        .Rule("cam is a camera with the cut-scenes' clips",
              [](const C& c) {
                  // A missing camera gives a null here instead of being dereferenced, and a camera
                  // object without an Animation gives a null as well. Either one fails the rule
                  // before a clip is looked up.
                  const Animation* clips = c.cam ? c.cam->gameObject()->GetComponent<Animation>() : nullptr;
                  // All three clips are looked up by exact name on the camera's own Animation. If
                  // one is renamed or absent the rule fails, even when the other two are there.
                  return clips && clips->GetClip("complete_game_01") && clips->GetClip("cemetery_gameover_anim") &&
                         clips->GetClip("bunker_opening");
              })
        .Rule("the classroom game over has its nun mark, camera mount and clip",
              [](const C& c) { return c.nunPositionInGameOver01 && c.gameover1AnimationParent && c.gameOver1Anim; })
        .Rule("the cemetery game over has its nun mark and grave",
              [](const C& c) { return c.nunPositionInGameOver02 && c.tumbaCemeteryForGameOver; });
    // The one registered field here is the running flag, so its starting value can be set by name
    // like the object references above.
    r.Register<CinematicaCameraAnimationEvents>("CinematicaCameraAnimationEvents")
        .Field("running", &CinematicaCameraAnimationEvents::running);
    // This class has no fields to fill; registering it makes its name known to the registry.
    r.Register<BroomAnimationEvents>("BroomAnimationEvents");
    // The game scene's interface gives the tutorial its widgets where the level leaves them out.
    using T = TutorialController;
    // No rule follows these fields, since an empty widget is a normal state for this component
    // until the interface supplies it.
    r.Register<TutorialController>("TutorialController")
        .Field("cameraInteractionPanel", &T::cameraInteractionPanel)
        .Field("joystickPanel", &T::joystickPanel)
        .Field("joystickInteractionImage", &T::joystickInteractionImage)
        .Field("crouchButton", &T::crouchButton)
        .Field("actionButton", &T::actionButton)
        .Field("pauseButton", &T::pauseButton)
        .Field("hands_panel", &T::hands_panel)
        .Field("enableLogging", &T::enableLogging);
}
