/*
 * Drives an ambience zone and its child zone through enter and exit messages and checks the player
 * count, the fade state and the volume of the one voice they share. The fixture builds the hall,
 * the corridor and a player collider and runs one frame so the components can start. Most tests
 * then call the trigger handlers directly and advance time past the one-second fades. The last
 * test walks a real character controller through the boxes, so the physics decides when and in
 * which order the messages arrive.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "foundation/CustomAmbientAudio.h"
#include "foundation/CustomAmbientAudioZone.h"
#include "platform/audio/SoundManager.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Slider.h"
#include "screens/PauseController.h"
#include "screens/SoundSlider.h"
#include "support/TestWorld.h"

namespace {

using State = CustomAmbientAudio::AmbientSoundState;

// The group loops, so the voice cannot run out while a test advances time. Its volume of 0.8 is
// the full level that the fades are measured against.
constexpr const char* kLibrary = R"({
  "buses": [{"name": "SFX"}, {"name": "AMBIENT"}], "defaultBus": "SFX",
  "groups": [{"name": "ambient_hall", "loop": true, "bus": "AMBIENT", "volume": 0.8}],
  "playlists": [], "snapshots": []
})";

// A hall ambience with one child zone (the corridor beside it) and the player's collider. The
// trigger messages are sent by hand, as the physics would send them; the player stands far from
// the boxes so the physics itself reports nothing.
class CustomAmbientAudioTest : public TestWorld {
protected:
    CustomAmbientAudioTest() {
        std::string error;
        sound.SetLibrary(*SoundLibrary::Parse(kLibrary, "t", error));

        GameObject* hall = Make("HallAmbience");
        hallBody = hall->AddComponent<Rigidbody>();
        hallBox = hall->AddComponent<BoxCollider>();
        hallBox->size = {10, 4, 10};
        ambience = hall->AddComponent<CustomAmbientAudio>();
        ambience->ambient_sound_name = "ambient_hall";
        ambience->fadeInTime = 1.0f;
        ambience->fadeOutTime = 1.0f;

        GameObject* corridor = Make("Corridor");
        corridor->transform().SetParent(&hall->transform());
        corridor->transform().localPosition = {8, 0, 0};
        corridorBody = corridor->AddComponent<Rigidbody>();
        corridorBox = corridor->AddComponent<BoxCollider>();
        corridorBox->size = {8, 4, 3};  // x 4..12: it overlaps the hall (x -5..5) at the doorway
        zone = corridor->AddComponent<CustomAmbientAudioZone>();

        GameObject* player = Make("Player");
        player->tag = "Player";
        player->transform().SetPosition({0, 100, 0});
        playerBox = player->AddComponent<BoxCollider>();
        // Parent, bodies, boxes and sound name must all be in place before this frame. The zone is
        // never told its ambience, yet main points to it afterwards, and the bodies and boxes have
        // become kinematic triggers.
        Step();  // Start
    }

    void EnterHall() { ambience->OnTriggerEnter(playerBox); }
    void LeaveHall() { ambience->OnTriggerExit(playerBox); }
    void EnterCorridor() { zone->OnTriggerEnter(playerBox); }
    void LeaveCorridor() { zone->OnTriggerExit(playerBox); }

    // The base class is constructed first, so runtime() is usable here, and this reference is
    // bound before the constructor body loads the library through it.
    SoundManager& sound = runtime().sound();
    Rigidbody* hallBody = nullptr;
    BoxCollider* hallBox = nullptr;
    CustomAmbientAudio* ambience = nullptr;
    Rigidbody* corridorBody = nullptr;
    BoxCollider* corridorBox = nullptr;
    CustomAmbientAudioZone* zone = nullptr;
    BoxCollider* playerBox = nullptr;
};

}  // namespace

TEST_F(CustomAmbientAudioTest, AtStartTheZoneIsMadeOfKinematicTriggers) {
    EXPECT_TRUE(hallBody->isKinematic);
    EXPECT_TRUE(hallBox->isTrigger);
    EXPECT_TRUE(corridorBody->isKinematic);
    EXPECT_TRUE(corridorBox->isTrigger);
    EXPECT_EQ(zone->main.get(), ambience);
    EXPECT_EQ(ambience->state(), State::NONE);
}

TEST_F(CustomAmbientAudioTest, ThePlayerEnteringFadesTheAmbienceInFromSilence) {
    EnterHall();
    // The hall itself counts 2 and the corridor 1, so the sum tells which parts hold the player: 2
    // hall, 1 corridor, 3 both, 0 neither.
    EXPECT_EQ(ambience->zoneCount, 2);
    EXPECT_EQ(ambience->state(), State::FADE_IN);
    ASSERT_TRUE(ambience->currentSound.IsPlaying());
    EXPECT_EQ(ambience->currentSound.group(), "ambient_hall");
    EXPECT_FLOAT_EQ(ambience->currentSound.volume(), 0.0f);
    Advance(0.5f);
    // Halfway through the one-second fade the volume is 0.8 x 0.5 = 0.4. The tolerance leaves room
    // for the length of a frame.
    EXPECT_NEAR(ambience->currentSound.volume(), 0.4f, 0.02f);
    Advance(0.55f);
    EXPECT_EQ(ambience->state(), State::PLAYING);
    EXPECT_FLOAT_EQ(ambience->currentSound.volume(), 0.8f);  // the group's volume
}

TEST_F(CustomAmbientAudioTest, LeavingFadesItOutAndStopsTheVoice) {
    EnterHall();
    Advance(1.1f);
    LeaveHall();
    EXPECT_EQ(ambience->state(), State::FADE_OUT);
    Advance(0.5f);
    EXPECT_NEAR(ambience->currentSound.volume(), 0.4f, 0.02f);
    // The two advances add up to 1.05 s, just beyond the fade-out time, when the voice must be
    // stopped and not merely silent.
    Advance(0.55f);
    EXPECT_EQ(ambience->state(), State::NONE);
    EXPECT_FALSE(ambience->currentSound.IsPlaying());
    EXPECT_FALSE(sound.IsSoundGroupPlaying("ambient_hall"));
}

TEST_F(CustomAmbientAudioTest, WalkingIntoTheChildZoneAndOutAgainNeverDropsTheCountToZero) {
    EnterHall();
    Advance(1.1f);
    struct Move {
        std::function<void()> step;
        int count;
    } walk[] = {
        {[this] { EnterCorridor(); }, 3},  // the boxes overlap at the doorway
        {[this] { LeaveHall(); }, 1},
        {[this] { EnterHall(); }, 3},
        {[this] { LeaveCorridor(); }, 2},
    };
    // From 2 the walk goes 3, 1, 3, 2. Each pause of 1.5 s outlasts a whole fade, so a fade-out
    // started by mistake would have lowered the volume or reached NONE by the time of the checks.
    for (const Move& m : walk) {
        m.step();
        EXPECT_EQ(ambience->zoneCount, m.count);
        Advance(1.5f);
        EXPECT_NE(ambience->state(), State::FADE_OUT);
        EXPECT_NE(ambience->state(), State::NONE);
        EXPECT_FLOAT_EQ(ambience->currentSound.volume(), 0.8f);
    }
    // Still a single voice: entering the hall again did not start a second one on top of the
    // first.
    EXPECT_EQ(sound.PlayingVoices().size(), 1u);
    LeaveHall();
    EXPECT_EQ(ambience->zoneCount, 0);
    EXPECT_EQ(ambience->state(), State::FADE_OUT);
}

TEST_F(CustomAmbientAudioTest, ReenteringDuringTheFadeOutFadesTheSameVoiceBackIn) {
    EnterHall();
    Advance(1.1f);
    // This handle is kept to prove that the later fade-in works on the same voice and not on a new
    // one of the same group.
    PlayingSound first = ambience->currentSound;
    LeaveHall();
    Advance(0.5f);
    EnterHall();
    EXPECT_EQ(ambience->state(), State::FADE_IN);
    EXPECT_TRUE(ambience->currentSound == first);
    EXPECT_EQ(sound.PlayingVoices().size(), 1u);
    // The fade-out's timer is still armed and comes due now; it finds FADE_IN and leaves it.
    Advance(0.6f);
    EXPECT_TRUE(first.IsPlaying());
    EXPECT_EQ(ambience->state(), State::FADE_IN);
    // The fade-in began 0.6 s ago, so this brings it to 1.1 s and past its end.
    Advance(0.5f);
    EXPECT_EQ(ambience->state(), State::PLAYING);
    EXPECT_FLOAT_EQ(first.volume(), 0.8f);
}

TEST_F(CustomAmbientAudioTest, TheSoundSliderIsReadWhenTheFadeInStarts) {
    GameObject* panel = Make("PausePanel");
    auto* pause = panel->AddComponent<PauseController>();
    GameObject* sliderObject = Make("SoundSlider");
    auto* slider = sliderObject->AddComponent<Slider>();
    slider->SetValue(0.5f);
    auto* settings = sliderObject->AddComponent<SoundSlider>();
    settings->mSlider = slider;
    // The ambience is given no reference to the slider; it has to reach it through the pause
    // controller, so this link must be set before the player enters.
    pause->soundSlider = settings;

    EnterHall();
    Advance(1.1f);
    EXPECT_FLOAT_EQ(ambience->currentSound.volume(), 0.4f);  // half the group's 0.8
    // Moving the slider while the sound plays must not change it. Two seconds on, the volume is
    // still the 0.4 fixed when the fade-in started.
    slider->SetValue(1.0f);
    Advance(2.0f);
    EXPECT_FLOAT_EQ(ambience->currentSound.volume(), 0.4f);
}

TEST_F(CustomAmbientAudioTest, OnlyThePlayerCounts) {
    // The nun has a collider but not the "Player" tag. Hall and corridor each receive a message,
    // because both have to filter on their own.
    GameObject* nun = Make("Nun");
    nun->transform().SetPosition({0, 200, 0});
    auto* nunBox = nun->AddComponent<BoxCollider>();
    ambience->OnTriggerEnter(nunBox);
    zone->OnTriggerEnter(nunBox);
    EXPECT_EQ(ambience->zoneCount, 0);
    EXPECT_FALSE(sound.IsSoundGroupPlaying("ambient_hall"));
}


TEST_F(CustomAmbientAudioTest, APlayerWalkingThroughTheDoorwayAndOutOfTheHallHearsItToTheEnd) {
    // A real capsule this time: the physics sends the trigger messages.
    GameObject* walker = Make("Walker");
    // The tag makes this object count as the player, whatever its name. The fixture's own player
    // stays far above and takes no part.
    walker->tag = "Player";
    walker->transform().SetPosition({-20, 0, 0});
    auto* cc = walker->AddComponent<CharacterController>();
    cc->radius = 0.3f;
    cc->height = 1.8f;
    // Stays false during the approach from x = -20, when silence is correct.
    bool entered = false;
    // Walks at 4 m/s, one move per frame, watching the ambience at every frame while any part holds the player.
    auto walkTo = [&](float x) {
        const float dt = 1.0f / 60.0f;
        for (int frame = 0; frame < 1000; ++frame) {
            float left = x - walker->transform().position().x;
            if (std::fabs(left) < 1e-4f) break;
            // A full move is 4 / 60 = 0.067 m. The clamp shortens the last one so that the walker
            // lands on x instead of stepping back and forth around it. The longest leg, 20 m,
            // takes about 300 of the 1000 frames allowed.
            cc->Move({std::clamp(left, -4 * dt, 4 * dt), 0, 0});
            Step(1, dt);
            entered = entered || ambience->zoneCount > 0;
            if (entered && ambience->zoneCount > 0) {
                // A failed ASSERT returns only from this lambda, which therefore has to return
                // void; the test body then goes on with its next statement.
                ASSERT_TRUE(ambience->currentSound.IsPlaying());
                ASSERT_NE(ambience->state(), State::FADE_OUT);
                ASSERT_NE(ambience->state(), State::NONE);
            }
        }
    };
    struct Stop {
        float x;
        int count;  // hall 2, corridor 1
    } stops[] = {{0, 2}, {4.5f, 3}, {8, 1}, {4.5f, 3}, {0, 2}};
    // x = 4.5 lies in both boxes (hall up to 5, corridor from 4) and gives 2 + 1 = 3, while x = 8
    // is in the corridor alone and gives 1. The way back passes the same doorway in the other
    // direction.
    for (const Stop& s : stops) {
        walkTo(s.x);
        EXPECT_EQ(ambience->zoneCount, s.count) << s.x;
        Advance(1.5f);
        EXPECT_EQ(ambience->state(), State::PLAYING) << s.x;
        EXPECT_FLOAT_EQ(ambience->currentSound.volume(), 0.8f) << s.x;
    }
    EXPECT_EQ(sound.PlayingVoices().size(), 1u);
    // With a radius of 0.3 the capsule reaches to -5.2 here, and the hall ends at -5.
    walkTo(-5.5f);  // just clear of the hall's far wall
    EXPECT_EQ(ambience->zoneCount, 0);
    EXPECT_EQ(ambience->state(), State::FADE_OUT);
    Advance(1.1f);
    EXPECT_EQ(ambience->state(), State::NONE);
    EXPECT_FALSE(sound.IsSoundGroupPlaying("ambient_hall"));
}
