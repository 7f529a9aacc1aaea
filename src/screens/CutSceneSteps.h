#pragma once
#include <string>

class Animation;
class Camera;
class GameObject;
class Image;
class MyController;
class Transform;

// The steps the game's cut-scenes share, for every component that runs one (the level's cut-scenes and
// the chapter scenes at the television): freezing the body the player drives, turning the ambience down,
// fading the black screen, and the lengths of the clips a scene waits on.
namespace CutSceneSteps {

// The body stops where it is: blocked, its capsule off, the look and the camera bob stopped.
void FreezeBody(MyController* body);
// The body the player drives now (the doll while it is driven, else the child).
MyController* Body();
// Every playing sound of the ambience bus fades out over 1 s.
void AmbienceDown();
// The image of a full-screen fader (a black screen object with an Image), or null.
Image* ImageOf(GameObject* fader);
// Sets the image's alpha at once.
void SetAlpha(Image* image, float alpha);
// Seconds of the clip `name` on `clips`; 0 for a clip it does not hold (with a debug line).
float ClipLength(const Animation* clips, const std::string& name);
// Seconds of the clip the player plays by default (its `clip`).
float DefaultClipLength(const Animation* clips);
// The transform the player's look turns (the camera root), or null.
Transform* CameraRoot();
// The listener of the game's sounds moves to `listener` (the game camera's ear is off while a
// cut-scene's camera shows).
void ListenFrom(Transform* listener);

}  // namespace CutSceneSteps
