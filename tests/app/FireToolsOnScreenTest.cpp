// The child's fire tools in the school drawn in a real window, each worked by its own key as a player on a
// computer works it: X sprays the extinguisher's white fog, V the flame gun's flames, G drives the explosive
// doll out of a locker and B sets it off. With CLOISTER_SHOT_DIR set, the frames are saved there as PNGs.
#include <cmath>
#include <string>

#include "ai/ZombieBehaviour.h"
#include "level/OpenCloseBehaviour.h"
#include "platform/audio/SoundManager.h"
#include "platform/input/InputDriver.h"
#include "platform/level/LevelRoot.h"
#include "platform/physics/CharacterController.h"
#include "level/ExplosiveDollTakeable.h"
#include "level/ExtintorTakeable.h"
#include "level/FireGunTakeable.h"
#include "player/BabyController.h"
#include "player/PlayerController.h"
#include "player/PlayersManager.h"
#include "player/SimpleSmoothMouseLook.h"
#include "player/TakeableObject.h"
#include "progress/ShopManager.h"
#include "screens/GameUIController.h"
#include "support/MenuOnScreen.h"

namespace {

constexpr int W = 640, H = 360;

class FireToolsOnScreen : public MenuOnScreen<W, H> {
protected:
    void SetUp() override {
        MenuOnScreen::SetUp();
        runtime().sound().LoadLibrary(SoundLibrary::DefaultPath());
        PlayerPrefs::SetInt("remove_ads", 1);  // no start-up advert over the menu
        GameScenes::SetGameLevel("school");
        Open(0);
        Advance(3.0f);
        Open(5);
        Advance(7.0f);  // the first day text, then the hand-over
        ui = GameUIController::instance;
        ASSERT_NE(ui, nullptr);
        players = PlayersManager::instance;
        child = players->GetChild();
        look = SimpleSmoothMouseLook::instance;
        ASSERT_FALSE(child->blocked);
        // Nobody comes for the child while he tries his tools.
        for (ZombieBehaviour* nun : GameObject::FindObjectsOfType<ZombieBehaviour>()) nun->gameObject()->SetActive(false);
        level = GameObject::FindObjectOfType<LevelRoot>();
    }
    void TearDown() override { GameScenes::SetGameLevel(""); }

    GameObject* Object(const std::string& path) {
        Transform* t = level ? level->transform().Find(path) : nullptr;
        return t ? t->gameObject() : nullptr;
    }
    // The child's feet at `feet`, looking along `yaw` and `pitch` (degrees, down positive).
    void PutAt(const Vector3& feet, float yaw, float pitch = 0) {
        child->controller->Teleport(feet + Vector3::up() * (child->controller->height / 2));
        look->desiredX = yaw;
        look->desiredY = pitch;
        Step(20);
    }
    void Take(TakeableObject* item) {
        item->gameObject()->SetActive(true);
        Step();
        item->Touched(true, false, nullptr);
        Step(2);
        ASSERT_TRUE(child->Holds());
    }
    void Tap(KeyCode key) {
        keys.PressKey(key);
        Step();
        keys.ReleaseKey(key);
        Step();
    }
    // Pixels of the middle of the picture that pass `test`.
    int Middle(const std::function<bool(const Color&)>& test) {
        return Count(Rect(W * 0.25f, H * 0.2f, W * 0.5f, H * 0.6f), test);
    }

    GameUIController* ui = nullptr;
    PlayersManager* players = nullptr;
    PlayerController* child = nullptr;
    SimpleSmoothMouseLook* look = nullptr;
    LevelRoot* level = nullptr;
    InputDriver keys{runtime().input()};
};

TEST_F(FireToolsOnScreen, GDrivesTheDollOutOfALockerAndBSetsItOff) {
    BabyController* doll = players->GetBaby();
    ASSERT_NE(doll, nullptr);
    doll->doll->gameObject()->SetActive(true);
    Step();
    doll->doll->ChargeAmmnunitionByChilds();  // as the lift hands it out
    Take(doll->doll.get());
    GameObject* locker = Object("locker corridor 1");
    ASSERT_NE(locker, nullptr);
    auto* door = locker->transform().Find("door")->gameObject()->GetComponent<OpenCloseBehaviour>();
    door->Touched(true, false, nullptr);
    Step(40);
    PutAt(locker->transform().TransformPoint({0, 0, -0.02f}), locker->transform().eulerAngles().y);
    door->Touched(true, false, nullptr);
    Step(40);
    ASSERT_TRUE(child->isHidden);
    ASSERT_TRUE(GameUIController::Shown(ui->startDollButton)) << "the charged doll offers its drive in hiding";

    Step();  // laid out before a key can reach it
    Tap(KeyCode::G);
    ASSERT_TRUE(players->isBaby) << "G drives the doll";
    Advance(2.0f);
    Keep("doll-driven");
    // The doll from behind: its red dress and pink head in the lower middle of the picture.
    const int doll_pixels = Count(Rect(W * 0.35f, 0, W * 0.3f, H * 0.6f),
                                  [](const Color& c) { return c.r > 0.2f && c.r > 1.6f * c.b && c.r > 1.3f * c.g; });
    EXPECT_GT(doll_pixels, 40) << "the doll is seen walking ahead";
    ASSERT_TRUE(GameUIController::Shown(ui->explodeButton));
    const int flashBefore = Count(Rect(0, 0, W, H), [](const Color& c) { return c.r > 0.85f && c.g > 0.5f; });
    Tap(KeyCode::B);
    EXPECT_FALSE(doll->gameObject()->activeSelf()) << "B sets it off";
    Step(6);
    Keep("doll-set-off");
    EXPECT_GT(Count(Rect(0, 0, W, H), [](const Color& c) { return c.r > 0.85f && c.g > 0.5f; }), flashBefore + 500)
        << "the explosion's flash";
    Advance(1.6f);
    EXPECT_FALSE(players->isBaby);
    Keep("doll-back-in-the-locker");
}

TEST_F(FireToolsOnScreen, XSpraysTheExtinguishersWhiteFogAndVTheFlameGunsFlames) {
    auto white = [](const Color& c) { return Luma(c) > 0.42f && c.b > 0.9f * c.r; };
    auto flame = [](const Color& c) { return c.r > 0.75f && c.g > 0.3f && c.b < 0.55f * c.r; };
    PutAt({30, 0, 14}, 90, 5);  // down the ground floor's corridor
    auto* e = Object("extinguisher")->GetComponent<ExtintorTakeable>();
    ASSERT_NE(e, nullptr);
    Take(e);
    Step(5);
    Keep("extinguisher-held");
    const int fogBefore = Middle(white);
    ASSERT_TRUE(GameUIController::Shown(ui->useExtintorButton));
    Tap(KeyCode::X);
    Advance(0.5f);
    Keep("extinguisher-spray");
    EXPECT_GT(Middle(white), fogBefore + 300) << "X sprays a white fog ahead";
    Advance(1.2f);
    ui->OnClickRelease();
    Step(5);

    for (ShopItemData& r : ShopManager::instance->shopItems)
        if (r.id == FireGunTakeable::kShopItem) r.state = ShopItemState::BOUGHT;
    GameObject* gun = Object("flame gun");
    ASSERT_NE(gun, nullptr);
    gun->transform().SetPosition({31, 0.1f, 14});
    Take(gun->GetComponent<FireGunTakeable>());
    Step(5);
    const int flamesBefore = Middle(flame);
    ASSERT_TRUE(GameUIController::Shown(ui->useFireGunButton));
    Tap(KeyCode::V);
    Advance(0.5f);
    Keep("flame-gun");
    EXPECT_GT(Middle(flame), flamesBefore + 300) << "V fires flames ahead";
}

}  // namespace
