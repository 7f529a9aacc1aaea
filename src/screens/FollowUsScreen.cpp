/*
 * Builds the follow-us window from a table of pages, one row for each entry. A row copies its
 * page's data into a behaviour of its own, and a press anywhere on the row goes to that behaviour.
 * The manager receives the window, the rows in table order and, if there is a button to pin it to,
 * the badge. Its holder stays off until this is done.
 */
#include "screens/FollowUsScreen.h"

#include <string>

#include "meta/SocialNetworkItemBehaviour.h"
#include "meta/SocialNetworksManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/TextureLibrary.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBuild.h"
#include "screens/MenuIcons.h"
#include "screens/MenuWidgets.h"
#include "screens/ScreenPalette.h"
#include "screens/ShopIcons.h"

namespace {
using P = ScreenPalette;
using W = MenuWidgets;

// Scene data: the pages, their keys and their coins.
struct Page {
    const char* name;
    const char* term;
    const char* key;
    const char* url;
    const char* icon;
    int coins;
};
// The order here is the order of the rows from top to bottom. The window's height is fixed, so a
// new page needs more room as well as a new entry.
const Page kPages[] = {
    {"videos", "follow_videos", "social_videos", "https://vexmoor.com/follow/videos", ShopIcons::kVideo, 50},
    {"pictures", "follow_pictures", "social_pictures", "https://vexmoor.com/follow/pictures", ShopIcons::kStar, 50},
    {"community", "follow_community", "social_community", "https://vexmoor.com/follow/community", MenuIcons::kStar, 100},
};
constexpr float kRowWidth = 580, kRowHeight = 76;
}  // namespace

SocialNetworksManager* FollowUsScreen::Build(Scene& scene, GameObject* menuRoot, GameObject* followButton) {
    RectTransform* holder = UiBuild::Stretch(scene, menuRoot, "SocialNetworksManager");
    // The holder is off before the manager is added, so that switching it on at the end finds the
    // window, the rows and the badge in place.
    holder->gameObject()->SetActive(false);
    auto* manager = holder->gameObject()->AddComponent<SocialNetworksManager>();
    Ref<SocialNetworksManager> self = manager;
    GameObject* panel = nullptr;
    manager->window = W::Window(scene, holder->gameObject(), "FollowUsWindow", "follow_title", {680, 490}, &panel);
    for (int i = 0; i < static_cast<int>(std::size(kPages)); ++i) {
        const Page& page = kPages[i];
        // Rows lie 76 + 14 = 90 apart, so their tops are 116, 206 and 296 below the panel's top
        // and the third ends at 372. The close button starts at 490 - 26 - 56 = 408. A fourth row
        // would run from 386 to 462 and cover it.
        RectTransform* rt = UiBuild::Place(scene, panel, std::string("Row_") + page.name, {0.5f, 1}, {0.5f, 1},
                                           {0, -116 - i * (kRowHeight + 14)}, {kRowWidth, kRowHeight});
        // This fill still takes touches, while the icon, the coin and the amount laid over it have
        // theirs turned off, so a press on them reaches the row.
        UiBuild::Fill(rt, P::kGrey, TextureLibrary::kButton);
        GameObject* r = rt->gameObject();
        auto* item = r->AddComponent<SocialNetworkItemBehaviour>();
        item->name = page.name;
        item->key = page.key;
        item->url = page.url;
        item->coins = page.coins;
        Ref<SocialNetworkItemBehaviour> row = item;
        // The handler keeps its own Ref to the row's behaviour and tests it on each press, as the
        // button's subscription must not count on the behaviour still being there.
        r->AddComponent<Button>()->onClick.Subscribe([row] {
            if (row) row->OnClickGetCoins();
        });
        UiBuild::Fill(UiBuild::Place(scene, r, "icon", {0, 0.5f}, {0, 0.5f}, {22, 0}, {44, 44}), P::kOffWhite, page.icon)
            ->raycastTarget = false;
        RectTransform* title = UiBuild::Place(scene, r, "Title", {0, 0.5f}, {0, 0.5f}, {84, 0}, {340, 44});
        W::Term(title, page.term, FontFace::Sans, W::kBodyText, P::kOffWhite, TextAnchor::MiddleLeft);
        // The coin and the amount sit under one object, so the item can show or hide the pair
        // through its single `rewardLabel`.
        RectTransform* reward = UiBuild::Place(scene, r, "rewardLabel", {1, 0.5f}, {1, 0.5f}, {-18, 0}, {120, 44});
        UiBuild::Fill(UiBuild::Place(scene, reward->gameObject(), "coin", {0, 0.5f}, {0, 0.5f}, {0, 0}, {28, 28}), P::kGold,
                      MenuIcons::kCoin)
            ->raycastTarget = false;
        // In a group 120 wide the coin covers 0 to 28 and this box 36 to 120, which keeps 8 units
        // between them.
        Text* coins = UiBuild::Label(UiBuild::Place(scene, reward->gameObject(), "coins", {1, 0.5f}, {1, 0.5f}, {0, 0}, {84, 44}),
                                     "+" + std::to_string(page.coins), FontFace::Sans, 26, P::kGold, TextAnchor::MiddleRight);
        coins->raycastTarget = false;
        item->rewardLabel = reward->gameObject();
        manager->items.push_back(item);
    }
    W::MakeButton(scene, panel, "CloseButton", "menu_close", {0.5f, 0}, {0.5f, 0}, {0, 26}, {230, 56}, {P::kGrey, 26},
                  W::Call(self, &SocialNetworksManager::CloseWindow));
    // The menu's badge on the follow-us button's corner.
    if (followButton) manager->alertIcon = W::Badge(scene, followButton, "socialAlertIcon", 22, true);
    holder->gameObject()->SetActive(true);
    return manager;
}
