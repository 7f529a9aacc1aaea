/*
 * Checks the path from a stored preference through the slider to the playlist master volume, and
 * back to storage. The preference must be written before Initialize, which reads it; later slider
 * moves reach the volume at once, and OnSaveChanges leaves the value in the preference.
 */
#include <gtest/gtest.h>

#include "foundation/MusicSlider.h"
#include "platform/audio/SoundManager.h"
#include "platform/core/GameObject.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/Slider.h"
#include "support/TestWorld.h"

namespace {
class MusicSliderTest : public TestWorld {
protected:
    MusicSliderTest() {
        GameObject* go = Make("MusicSlider");
        slider = go->AddComponent<Slider>();
        music = go->AddComponent<MusicSlider>();
        // The key must be set before Initialize, which looks the stored value up by it.
        music->pprefName = "music_volume";
    }
    SoundManager& sound = runtime().sound();
    Slider* slider = nullptr;
    MusicSlider* music = nullptr;
};
}  // namespace

TEST_F(MusicSliderTest, TheStoredValueBecomesThePlaylistMasterVolume) {
    PlayerPrefs::SetFloat("music_volume", 0.3f);
    music->Initialize();
    EXPECT_FLOAT_EQ(sound.playlistMasterVolume(), 0.3f);
}

TEST_F(MusicSliderTest, EveryMoveOfTheSliderSetsIt) {
    music->Initialize();
    EXPECT_FLOAT_EQ(sound.playlistMasterVolume(), 1.0f);  // nothing stored: the default
    slider->SetValue(0.7f);
    EXPECT_FLOAT_EQ(sound.playlistMasterVolume(), 0.7f);
    music->OnSaveChanges();
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("music_volume"), 0.7f);
}
