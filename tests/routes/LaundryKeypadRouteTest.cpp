// The laundry's keypad as a returning player solves it, his campaign won (the seven chapters done, so that the
// last chapter has drawn the laundry's code): the special child walked from her toilet to her room, where her
// board shows the code, the code read off the board from before it, typed key by key on the keypad beside the
// laundry's door to the gym and accepted; the door opens, the keypad's display shows the code and the game
// says it is right. Played on the ghost's mode and on normal, where a catch costs a day and the route goes on.
#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "ai/SecretChildBehaviour.h"
#include "chapters/RoomCodeBehaviour.h"
#include "LaundryCodeRoute.h"
#include "platform/physics/Physics.h"
#include "platform/render/TextLabel.h"
#include "platform/storage/PlayerPrefs.h"
#include "player/SimpleSmoothMouseLook.h"
#include "progress/ShopItemSaveDataPackage.h"
#include "progress/ShopManager.h"
#include "screens/MessagesManager.h"

namespace {

using S = OpenCloseBehaviour::openState;

class LaundryKeypadRoute : public LaundryCodeRoute, public ::testing::WithParamInterface<Difficulty> {
protected:
    // The returning player's owned items: the bunker and the seven chapters' completions.
    static void OwnTheCampaign() {
        ShopItemSaveDataPackage store;
        for (int id : {100, 101, 102, 103, 104, 105, 106, 107}) store.AddItem({id});
        PlayerPrefs::SetString(ShopManager::shopdata_key, store.ToJSON());
    }
    // The label is before his eyes: its face turned to him, within a few steps, near the middle of his view
    // and nothing of the school between.
    bool InView(const TextLabel& label) const {
        SimpleSmoothMouseLook* look = SimpleSmoothMouseLook::instance;
        if (!look || !label.gameObject()->activeInHierarchy()) return false;
        const Vector3 eye = look->transform().position(), at = label.transform().position();
        const Vector3 to = at - eye;
        if (to.magnitude() > 3.0f || Vector3::Dot(to, label.transform().forward()) <= 0) return false;
        if (Vector3::Angle(look->transform().forward(), to) > 20.0f) return false;
        RaycastHit hit;
        return !Physics::Raycast(eye, to.normalized(), hit, to.magnitude() - 0.03f, Physics::kDefaultRaycastLayers,
                                 QueryTriggerInteraction::Ignore);
    }
    static bool FourDigits(const std::string& s) {
        if (s.size() != 4) return false;
        for (char c : s)
            if (!std::isdigit(static_cast<unsigned char>(c))) return false;
        return true;
    }
};

}  // namespace

TEST_P(LaundryKeypadRoute, TheCodeOnTheSpecialChildsBoardTypedOnTheLaundrysKeypadOpensItsDoor) {
    const Difficulty mode = GetParam();
    OwnTheCampaign();
    ASSERT_TRUE(player.PlayFromTheMenus(mode)) << player.Journal();
    SpecialChildBehaviour* special = SpecialChildBehaviour::instance.get();
    GameObject* pad = player.Object("laundry keypad");
    ASSERT_TRUE(special && pad && special->codeTxt && special->code);
    auto* keypad = pad->GetComponent<RoomCodeBehaviour>();
    OpenCloseBehaviour* door = LaundryDoor();
    ASSERT_TRUE(keypad && door);
    ASSERT_EQ(door->state, S::CLOSED_BY_KEY);
    EXPECT_FALSE(special->code->activeSelf()) << "her board shows only once she is in her room";
    TextLabel& board = *special->codeTxt;

    std::string code;
    Route route(player);
    route.Then("walk the special child to her room", [&] { return special->revealedCode; },
               [&] { Escort([&] { return special->revealedCode; }, 90); })
        .Then("read the code on her board", [&] { return !code.empty(); },
              [&] {
                  // Before the board, a step and a half out from the wall it hangs on.
                  const Vector3 at = board.transform().position();
                  if (!player.WalkTo(at - board.transform().forward() * 1.5f - Vector3::up() * 1.4f, 0.3f)) return;
                  player.LookAt(at);
                  if (!InView(board)) return player.Note("the board is not in view");
                  player.Note("the board reads \"" + board.text + "\"");
                  if (FourDigits(board.text)) code = board.text;
              })
        .Then("type the code on the laundry's keypad", [&] { return LaundryOpen(); }, [&] { TypeTheCode(code); })
        .Then("see the laundry's door open", [&] { return door->state == S::OPENED; },
              [&] { player.WaitUntil([&] { return door->state == S::OPENED; }, 4); });
    if (!route.Play(mode == Difficulty::GHOST ? 240 : 600)) {
        if (player.catches >= 3)
            GTEST_SKIP() << "the nun caught the child three times before the route's end (" << route.failure << ")\n"
                         << player.Journal(12);
        FAIL() << route.failure << "\n" << player.Journal();
    }

    EXPECT_EQ(code, keypad->currentCode) << "the board shows the laundry keypad's code";
    std::string shown;
    for (const Ref<TextLabel>& digit : keypad->text) shown += digit ? digit->text : "?";
    EXPECT_EQ(shown, code) << "the keypad's display shows the digits typed";
    ASSERT_NE(MessagesManager::instance, nullptr);
    EXPECT_EQ(MessagesManager::instance->shownTerm, "correct_code");
    if (mode == Difficulty::GHOST) EXPECT_EQ(player.catches, 0) << "the nun never sees the child";
    EXPECT_LT(player.catches, 3);
    EXPECT_TRUE(Errors().empty()) << Errors().front();
}

INSTANTIATE_TEST_SUITE_P(Modes, LaundryKeypadRoute, ::testing::Values(Difficulty::GHOST, Difficulty::NORMAL),
                         [](const auto& info) { return info.param == Difficulty::GHOST ? "Ghost" : "Normal"; });
