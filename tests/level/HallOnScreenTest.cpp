// The school's hall drawn in a window with the project's local game server: the fan-art frames on its
// east wall show the server's pictures, each a different one, and the shop's posters and lights hang
// there once owned (pale marks in the posters' place before). With CLOISTER_SHOTS set to a folder, the
// views are also saved there as PNG files to look at.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <set>
#include <string>

#include "level/GameComponents.h"
#include "level/LevelLayers.h"
#include "level/LevelLook.h"
#include "meta/DecorationInGameBehaviour.h"
#include "meta/FanArtBehaviour.h"
#include "meta/FanArtsManager.h"
#include "platform/core/Random.h"
#include "platform/level/LevelBuilder.h"
#include "platform/level/LevelFile.h"
#include "platform/level/LevelRoot.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/ScreenRenderer.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/web/HostSettings.h"
#include "platform/web/WebSystem.h"
#include "progress/ServerManager.h"
#include "progress/ShopLoader.h"
#include "progress/ShopManager.h"
#include "support/LevelFixture.h"
#include "support/LocalGameServer.h"
#include "support/SchoolOnScreen.h"

namespace {

constexpr int W = 640, H = 360;

class HallOnScreen : public SchoolOnScreen {
protected:
    HallOnScreen() : SchoolOnScreen(W, H) {}
    // The server starts before the test world and its threads.
    static void SetUpTestSuite() { server = std::make_unique<LocalGameServer>(); }
    static void TearDownTestSuite() { server.reset(); }

    void Build(bool decorationsOwned) {
        ASSERT_TRUE(server->running()) << "scripts/local-game-server.py did not start (python3 needed)";
        HostSettings s;
        s.serverUrl = server->Url();
        HostSettings::Set(s);
        Random::InitState(8);  // the draw of pictures follows what the school draws as it starts
        if (decorationsOwned) PlayerPrefs::SetString(ShopManager::shopdata_key, R"({"items":[{"id":300},{"id":301}]})");
        GameObject* managers = Make("Managers");
        managers->AddComponent<ShopManager>();
        managers->AddComponent<ServerManager>();
        Make("Level")->AddComponent<ShopLoader>();
        BuildSchool();
        // The list, then the pictures.
        WebSystem& web = *runtime().web();
        for (int i = 0; i < 600 && (i < 3 || web.inFlight() > 0); ++i) {
            web.WaitForActivity(20);
            Step();
        }
    }
    void Look(const char* name, Vector3 eye, float yaw, float pitch) {
        camera->transform().SetPosition(eye);
        camera->transform().SetEulerAngles({pitch, yaw, 0});
        Step(2);
        SaveShotIfAsked(std::string("hall ") + name);
    }
    int Saturated(int x0, int y0, int x1, int y1) {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                const Color c = screen().PixelAt(x, y);
                n += std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b}) > 0.08f;
            }
        return n;
    }
    static inline std::unique_ptr<LocalGameServer> server;
};

}  // namespace

TEST_F(HallOnScreen, TheFramesShowTheServersFanArtsAndTheDecorationsHangOnceOwned) {
    Build(true);
    ASSERT_NE(FanArtsManager::instance, nullptr);
    std::set<std::string> shown;
    for (const Ref<FanArtBehaviour>& frame : FanArtsManager::instance->fanArts) {
        ASSERT_TRUE(frame);
        EXPECT_FALSE(frame->loadedName.empty()) << frame->gameObject()->name;
        shown.insert(frame->loadedName);
        ASSERT_TRUE(frame->mat);
        EXPECT_EQ(frame->mat->mainTexture, FanArtBehaviour::TextureName(frame->loadedName));
    }
    EXPECT_EQ(shown.size(), 3u) << "three frames, three different pictures";
    Look("fan arts", {26.6f, 1.5f, 4.6f}, 90, 4);
    // Each frame close up: its picture's colours on the wall (the plainest of the server's pictures gives
    // some 5,700 such pixels, a bare frame none).
    for (const Ref<FanArtBehaviour>& frame : FanArtsManager::instance->fanArts) {
        const Vector3 at = frame->transform().position();
        Look("fan art", {28.8f, 1.65f, at.z}, 90, 2);
        EXPECT_GT(Saturated(0, 0, W, H), 4000) << "the colours of " << frame->loadedName << " on the wall";
    }

    for (DecorationInGameBehaviour* d : GameObject::FindObjectsOfType<DecorationInGameBehaviour>(true))
        EXPECT_TRUE(d->gameObject()->activeSelf()) << d->gameObject()->name;
    Look("posters", {25.75f, 1.4f, 9.0f}, 0, 4);
    EXPECT_GT(Saturated(W / 4, 0, 3 * W / 4, H), 3000) << "the posters' colours";
}

TEST_F(HallOnScreen, BeforeTheyAreBoughtPaleMarksHangWhereThePostersWould) {
    Build(false);
    for (DecorationInGameBehaviour* d : GameObject::FindObjectsOfType<DecorationInGameBehaviour>(true)) {
        EXPECT_FALSE(d->gameObject()->activeSelf()) << d->gameObject()->name;
        if (d->replaceObject) EXPECT_TRUE(d->replaceObject->activeSelf());
    }
    Look("poster marks", {25.75f, 1.4f, 9.0f}, 0, 4);
}
