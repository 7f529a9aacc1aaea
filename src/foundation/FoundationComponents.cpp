/*
 * Ties component names and field names, as text, to the classes and members they stand for, so
 * that level files can create and fill the components. Register is the entry point and passes the
 * registry to one function that lists them. The texts are part of the level file format: a C++
 * member can be renamed freely, but its text must stay as the files have it.
 */
#include "foundation/FoundationComponents.h"

#include "foundation/AnimateUVs.h"
#include "foundation/AutoRotate.h"
#include "foundation/BloodController.h"
#include "foundation/BloodDecalsBehaviour.h"
#include "foundation/BloodStepsBehaviour.h"
#include "foundation/ChainBehaviour.h"
#include "foundation/CustomAmbientAudio.h"
#include "foundation/CustomAmbientAudioZone.h"
#include "foundation/LightFlicker.h"
#include "foundation/ProgressManager.h"
#include "foundation/TileAnimation.h"

namespace {

// The foundation's level components and the level's managers.
void Foundation(ComponentRegistry& r) {
    r.Register<ProgressManager>("ProgressManager")
        .Field("day", &ProgressManager::day)
        .Field("lightState", &ProgressManager::lightState)
        .Field("schoolOpened", &ProgressManager::schoolOpened);
    // Only the tuning is listed; the zone count, the current sound and the state are run-time
    // values and stay out of level files.
    r.Register<CustomAmbientAudio>("CustomAmbientAudio")
        .Field("ambient_sound_name", &CustomAmbientAudio::ambient_sound_name)
        .Field("fadeInTime", &CustomAmbientAudio::fadeInTime)
        .Field("fadeOutTime", &CustomAmbientAudio::fadeOutTime);
    // A main given here is replaced when an ambience above this zone starts, as that assigns
    // itself.
    r.Register<CustomAmbientAudioZone>("CustomAmbientAudioZone").Field("main", &CustomAmbientAudioZone::main);
    r.Register<AnimateUVs>("AnimateUVs")
        .Field("y", &AnimateUVs::y)
        .Field("x", &AnimateUVs::x)
        .Field("scrollSpeed", &AnimateUVs::scrollSpeed)
        .Field("animate", &AnimateUVs::animate);
    r.Register<AutoRotate>("AutoRotate")
        .Field("Speed", &AutoRotate::Speed)
        .Field("RotateOnX", &AutoRotate::RotateOnX)
        .Field("RotateOnY", &AutoRotate::RotateOnY)
        .Field("RotateOnZ", &AutoRotate::RotateOnZ);
    r.Register<BloodController>("BloodController").Field("bloodDecals", &BloodController::bloodDecals);
    // No fields: the decals are the object's children, found on each enable.
    r.Register<BloodDecalsBehaviour>("BloodDecalsBehaviour");
    // Both references are needed; with either unset the component does nothing but log once.
    r.Register<BloodStepsBehaviour>("BloodStepsBehaviour")
        .Field("particles", &BloodStepsBehaviour::particles)
        .Field("followRotationY", &BloodStepsBehaviour::followRotationY);
    // No fields here either, since the links and their length are read from the child objects.
    r.Register<ChainBehaviour>("ChainBehaviour");
    r.Register<TileAnimation>("TileAnimation")
        .Field("xFrames", &TileAnimation::xFrames)
        .Field("yFrames", &TileAnimation::yFrames)
        .Field("speed", &TileAnimation::speed)
        .Field("billboard", &TileAnimation::billboard)
        .Field("mainCamera", &TileAnimation::mainCamera);
    r.Register<LightFlicker>("LightFlicker")
        .Field("amount", &LightFlicker::amount)
        .Field("speed", &LightFlicker::speed)
        .Field("adjustLocation", &LightFlicker::adjustLocation)
        .Field("locationAdjustAmount", &LightFlicker::locationAdjustAmount)
        .Field("adjustScale", &LightFlicker::adjustScale)
        .Field("scaleAdjustAmount", &LightFlicker::scaleAdjustAmount)
        .Field("scaleObject", &LightFlicker::scaleObject);
}

}  // namespace

// A new component has to be added to the function called here, or its name stays unknown to the
// registry.
void FoundationComponents::Register(ComponentRegistry& r) {
    Foundation(r);
}
