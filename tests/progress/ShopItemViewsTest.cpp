// The shop's item views and lists as the shop builds them: how each kind of view shows its record's
// state, the texts that name a day or a chapter, the nun's looks, the coin labels of every screen,
// and the focus list that centres the card nearest its middle after a drag.
#include <cmath>
#include <string>

#include "foundation/BaseFocusEffect.h"
#include "foundation/ScrollFocusController.h"
#include "foundation/ScrollPoint.h"
#include "meta/DailyRewardManager.h"
#include "meta/StarterPackManager.h"
#include "platform/input/InputDriver.h"
#include "platform/localization/Localization.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/LocalizedText.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "progress/ShopIconGlow.h"
#include "progress/ShopItemBehaviour.h"
#include "progress/ShopItemNunWeaponBehaviour.h"
#include "progress/ShopScrollController.h"
#include "screens/GameUIController.h"
#include "screens/MenuManager.h"
#include "screens/ShopIcons.h"
#include "screens/ShopScreen.h"
#include "screens/StartMenuManager.h"
#include "support/ProgressWorld.h"

namespace {

using S = ShopItemState;

// These tests read the shop through its widgets: each fixture test changes a record, the language,
// the open section or the pointer, then checks labels, colours, images and positions. The
// constructor installs an edited catalogue, and SetUp then builds the managers and the shop
// screen, so the views come from the edited records. A record's item pointer leads to its view.
// State set by hand shows after UpdateUI, while text, layout and scrolling are read after frames
// have run. The focus strength formula is tested on its own, without a world.
class ShopItemViewsTest : public ProgressWorld {
protected:
    // The descriptions are edited on a local copy, which is then moved into place as the current
    // catalogue. This has to happen before SetUp builds the screen from it.
    ShopItemViewsTest() {
        ShopCatalogue c = SmallCatalogue();
        for (auto& item : c.shopItems) {
            // Both extra days share one description key, so the day number in the sentence has to
            // come from the item: 205 reads "1 of 2" and 206 reads "2 of 2".
            if (item.id == 205 || item.id == 206) item.descriptionKey = "shop_extra_day_desc";
            if (item.id >= 101 && item.id <= 106) item.descriptionKey = "shop_mask_piece_desc";
        }
        ShopCatalogue::SetCurrent(std::move(c));
    }
    void SetUp() override {
        // A failed assertion in SetUp keeps the test body from running, so no test compares texts
        // without the translations. The language is fixed because several tests compare whole
        // English sentences.
        ASSERT_TRUE(Localization::LoadFolder(Localization::DefaultFolder()));
        Localization::SetCurrentLanguage("English");
        Make("EventSystem")->AddComponent<EventSystem>();  // it lays the interface out each frame
        GameObject* m = Make("Managers");
        m->AddComponent<VirtualCurrency>();
        ShopScreen::Build(scene());
        m->AddComponent<DataSyncController>();
        Step();
        shop().UpdateShop();
    }
    // The id must be in the catalogue, since the record is dereferenced at once.
    ShopItemBehaviour* View(int id) { return shop().GetShopItemDataByID(id)->item; }
    static std::string Shown(const Ref<Text>& label) { return label->text; }
    // Gives the translation key rather than the words, so a check on it holds in any language. The
    // label's object must carry a LocalizedText.
    static std::string TermOf(const Ref<Text>& label) { return label->gameObject()->GetComponent<LocalizedText>()->term; }
    // Reads only the interactable flag. Whether the button is shown is a separate question, since
    // a locked item shows a button that can't be pressed.
    static bool Usable(const Ref<GameObject>& button) { return button->GetComponent<Selectable>()->interactable; }
};

// Each state is written straight into record 205, so the looks are tested apart from the purchases
// and dependencies that normally lead to them.
TEST_F(ShopItemViewsTest, EachStateHasItsLook) {
    struct Case {
        S state;
        bool buyShown, buyUsable, lockedShown;
        float opacity;
        bool glow;  // the icon's effect: on for items not owned
        // A pointer to a field of the manager: the row names which colour is expected and its
        // value is read at the comparison, so changing a colour doesn't break the table.
        Color ShopManager::*background;
    };
    // BOUGHT and SELECTED are expected to look alike on this kind of view, and so are LOCKED and
    // DISABLED. The looks that can be worn have a view of their own, tested further down.
    const Case cases[] = {
        {S::UNLOCKED, true, true, false, 1, true, &ShopManager::unlockedBackgroundColor},
        {S::BOUGHT, false, false, false, 1, false, &ShopManager::selectedBackgroundColor},
        {S::SELECTED, false, false, false, 1, false, &ShopManager::selectedBackgroundColor},
        {S::NOT_SELECTED, false, false, false, 1, false, &ShopManager::notSelectedBackgroundColor},
        {S::LOCKED, true, false, true, 0.2f, true, &ShopManager::lockedBackgroundColor},
        {S::DISABLED, true, false, true, 0.2f, true, &ShopManager::lockedBackgroundColor},
    };
    ShopItemBehaviour* view = View(205);
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.state));
        shop().GetShopItemDataByID(205)->state = c.state;
        view->UpdateUI();
        EXPECT_EQ(view->buyButton->activeSelf(), c.buyShown);
        // For a hidden button the buyUsable column isn't compared, so its false in those rows
        // states nothing.
        if (c.buyShown) EXPECT_EQ(Usable(view->buyButton), c.buyUsable);
        EXPECT_EQ(view->lockedMessage->gameObject()->activeSelf(), c.lockedShown);
        EXPECT_FLOAT_EQ(view->lockedContentPanel->alpha, c.opacity);
        EXPECT_EQ(view->itemIcon->gameObject()->GetComponent<ShopIconGlow>()->glow->activeSelf(), c.glow);
        EXPECT_EQ(view->iconBackground->color, shop().*c.background);
        // The name's colour isn't a column because it doesn't follow the state.
        EXPECT_EQ(view->nameLabel->color, shop().deselectedTextColor);
    }
}

TEST_F(ShopItemViewsTest, TheExtraDaysSayWhichDayTheyAreInEveryLanguage) {
    shop().OpenShop(ShopSectionType::PLAYER);
    Step();
    EXPECT_EQ(Shown(View(205)->descriptionLabel), "One more day in every run (1 of 2).");
    EXPECT_EQ(Shown(View(206)->descriptionLabel), "One more day in every run (2 of 2).");
    // 206 waits for 205: dimmed, its buy button shown and unusable.
    EXPECT_EQ(shop().GetShopItemDataByID(206)->state, S::LOCKED);
    EXPECT_FALSE(Usable(View(206)->buyButton));
    Localization::SetCurrentLanguage("Spanish");
    Step();
    // The Spanish sentence isn't compared whole, so it can be reworded. What must hold is that the
    // item's number appears and that the {0} placeholder has been filled in.
    for (int id : {205, 206}) {
        std::string text = Shown(View(id)->descriptionLabel);
        EXPECT_NE(text.find(id == 205 ? "1" : "2"), std::string::npos) << text;
        EXPECT_EQ(text.find("{0}"), std::string::npos) << text;
    }
}

TEST_F(ShopItemViewsTest, AMaskPieceDuringAnotherChapterIsDimmedWithItsMessageAndNamesItsChapter) {
    shop().OpenShop(ShopSectionType::PROGRESS);
    // Piece 104 stands for the chapter being played: it keeps its state, while the unowned 101
    // goes from UNLOCKED to DISABLED.
    shop().DisableAllMaskPiecesExcept(104);
    Step();
    ShopItemBehaviour* piece = View(101);
    EXPECT_EQ(shop().GetShopItemDataByID(101)->state, S::DISABLED);
    // One label serves both reasons for being locked, and its key is switched with the state. Key
    // and shown text are both checked, because a changed key with the old words still showing
    // would mislead the player.
    EXPECT_EQ(TermOf(piece->lockedMessage), "shop_maskpiece_disabled");
    EXPECT_EQ(Shown(piece->lockedMessage), Localization::GetTranslation("shop_maskpiece_disabled"));
    EXPECT_FLOAT_EQ(piece->lockedContentPanel->alpha, 0.2f);
    EXPECT_FALSE(Usable(piece->buyButton));
    EXPECT_EQ(Shown(piece->descriptionLabel), "The mask piece of the chapter \"The Labyrinth\".");
    // The chapter being played keeps its piece buyable.
    EXPECT_EQ(shop().GetShopItemDataByID(104)->state, S::UNLOCKED);
    shop().EnableAllDisabledMaskPieces();
    // The label is hidden again by now, but its key must be back to the ordinary one, or a later
    // lock would show the chapter message.
    EXPECT_EQ(TermOf(piece->lockedMessage), "shop_progress_maskpiece_locked");
    EXPECT_FALSE(piece->lockedMessage->gameObject()->activeSelf());
}

TEST_F(ShopItemViewsTest, AnOwnedLookNotWornShowsTheRingAndAClickWearsIt) {
    // Buying a look also selects it, so after the purchase item 1 is worn and item 0 is the one
    // owned but not worn.
    ASSERT_TRUE(TakeCoin(300));
    shop().BuyItemByID(1, false);
    // The casts are unchecked: items 0 and 1 must have the nun look's kind of view, the one with a
    // check image.
    auto* worn = static_cast<ShopItemNunWeaponBehaviour*>(View(1));
    auto* other = static_cast<ShopItemNunWeaponBehaviour*>(View(0));
    EXPECT_EQ(worn->checkImage->sprite, ShopIcons::kCheck);
    EXPECT_EQ(other->checkImage->sprite, ShopIcons::kRing);
    EXPECT_FALSE(other->buyButton->activeSelf());
    EXPECT_FALSE(other->selectedTxt->gameObject()->activeSelf());
    // One click has to change both records, refresh the view that lost the selection as well, and
    // store the choice under "nun_weapon".
    other->OnClickItem();
    EXPECT_EQ(shop().GetShopItemDataByID(0)->state, S::SELECTED);
    EXPECT_EQ(shop().GetShopItemDataByID(1)->state, S::NOT_SELECTED);
    EXPECT_EQ(worn->checkImage->sprite, ShopIcons::kRing);
    EXPECT_EQ(PlayerPrefs::GetInt("nun_weapon", -1), 0);
    // A look that is not owned is not worn by a click on it.
    shop().GetShopItemDataByID(1)->state = S::UNLOCKED;
    worn->OnClickItem();
    EXPECT_EQ(PlayerPrefs::GetInt("nun_weapon", -1), 0);
}

TEST_F(ShopItemViewsTest, TheBalanceReachesTheCoinLabelOfEveryScreenAndTheFlyTargetIsTheFirstShown) {
    // Each label gets an object of its own because the loop below hides them one at a time.
    auto label = [&](const char* name) {
        GameObject* go = Make(name);
        go->AddComponent<RectTransform>();
        return Ref<Text>(go->AddComponent<Text>());
    };
    GameObject* screens = Make("Screens");
    auto* game = screens->AddComponent<GameUIController>();
    auto* mainMenu = screens->AddComponent<StartMenuManager>();
    auto* playMenu = screens->AddComponent<MenuManager>();
    auto* daily = screens->AddComponent<DailyRewardManager>();
    auto* pack = screens->AddComponent<StarterPackManager>();
    // These screens are bare components with no interface built, so their label fields are filled
    // by hand, before the balance changes.
    game->coinsInGameLabel = label("inGame");
    mainMenu->currencyTxt = label("mainMenu");
    playMenu->currencyLabel = label("playMenu");
    daily->coinsLabel = label("daily");
    pack->coinsLabel = label("pack");
    ASSERT_TRUE(TakeCoin(7));
    // The order of this array is the order in which the shop is expected to look for a visible
    // label, so a new screen's label belongs at its place in that search.
    const Ref<Text> labels[] = {shop().coinsLabel, game->coinsInGameLabel, mainMenu->currencyTxt,
                                playMenu->currencyLabel, daily->coinsLabel, pack->coinsLabel};
    for (const Ref<Text>& l : labels) EXPECT_EQ(l->text, "7") << l->gameObject()->name;
    // The shop is closed: its label is hidden, so the in-level one comes first; then each in turn.
    for (size_t hidden = 1; hidden < std::size(labels); ++hidden) {
        // With hidden at 1 the in-level label is expected and then switched off, so at 2 the main
        // menu's is next. After the last one nothing is visible and the result is null.
        EXPECT_EQ(shop().GetCurrentEnabledCurrencyWidget(), &labels[hidden]->transform());
        labels[hidden]->gameObject()->SetActive(false);
    }
    EXPECT_EQ(shop().GetCurrentEnabledCurrencyWidget(), nullptr);
    // Opening the shop shows its own label again, which gives coins a target once more.
    shop().OpenShop();
    EXPECT_EQ(shop().GetCurrentEnabledCurrencyWidget(), &shop().coinsLabel->transform());
}

TEST(FocusEffectTest, TheStrengthGrowsTowardsTheMiddleOfTheList) {
    struct Case {
        float distance, strength;
    };
    // Linear from 0.5 at 0.4 or more to 1 at 0.
    const Case cases[] = {{0.0f, 1.0f}, {0.2f, 0.75f}, {0.4f, 0.5f}, {0.41f, 0.5f}, {2.0f, 0.5f}};
    // The arguments after the distance are the reach 0.4, the weakest strength 0.5 and the
    // strongest 1. A distance of 0.2 is half the reach, giving 1 - 0.5 * 0.5 = 0.75; beyond 0.4
    // the strength stays at 0.5.
    for (const Case& c : cases)
        EXPECT_NEAR(BaseFocusEffect::Strength(c.distance, 0.4f, 0.5f, 1.0f, EasingTypes::Linear), c.strength, 1e-5f)
            << c.distance;
}

TEST_F(ShopItemViewsTest, AfterADragTheListEasesToTheNearestCardAndFocusesIt) {
    shop().OpenShop(ShopSectionType::PROGRESS);
    Step(2);
    ShopScrollController* list = shop().selectedShopSection->scrollController.get();
    ScrollFocusController* focus = list->controller.get();
    ASSERT_EQ(focus->focusPoints.size(), 7u);
    Rect view = focus->scrollRect->viewport->screenRect();
    ASSERT_GT(view.width, 0);
    // Taken before the press, as dragging left lowers the content's x from here.
    const float startX = focus->scrollRect->content->anchoredPosition.x;
    InputDriver driver(runtime().input());
    Vector2 from{view.x + view.width / 2, view.y + view.height / 2};
    driver.PressMouse(MouseButton::Left, from);
    Step();
    // The pointer travels 370 to the left in ten moves with a frame after each, so the list meets
    // a continuing drag and not a single jump.
    for (int i = 1; i <= 10; ++i) {
        driver.MoveMouse({from.x - 37.0f * static_cast<float>(i), from.y});
        Step();
    }
    driver.ReleaseMouse(MouseButton::Left, {from.x - 370, from.y});
    Advance(3.0f);  // the list coasts, slows below the snap speed, then eases
    // The bound is looser than the 370 travelled, because the easing at the end shifts the list
    // again to centre a card.
    EXPECT_LT(focus->scrollRect->content->anchoredPosition.x, startX - 300) << "the drag moved the list";
    ScrollPoint* focused = focus->CurrentFocusPoint.PropertyValue().get();
    ASSERT_NE(focused, nullptr);
    const Rect card = focused->gameObject()->GetComponent<RectTransform>()->screenRect();
    EXPECT_NEAR(card.x + card.width / 2, view.x + view.width / 2, 2.0f);
    // The card in focus is drawn widest.
    for (const Ref<ScrollPoint>& p : focus->focusPoints) {
        // The focused card is skipped, since the comparison is strict and would fail against
        // itself.
        if (p.get() == focused) continue;
        // The width comes from the child named "Card", not from the point's own rectangle, which
        // is the one used for the centring check above.
        auto width = [](ScrollPoint* s) {
            return s->gameObject()->transform().Find("Card")->gameObject()->GetComponent<RectTransform>()->sizeDelta.x;
        };
        EXPECT_LT(width(p.get()), width(focused)) << p->distance << " " << focused->distance;
    }
}

TEST_F(ShopItemViewsTest, ShowingAnItemOpensTheShopOnItsTabAndCentresIt) {
    // Opening and closing on another section first means that the later landing on PROGRESS has to
    // come from OnShowItem.
    shop().OpenShop(ShopSectionType::NUN);
    shop().CloseShop();
    shop().OnShowItem(106);
    EXPECT_TRUE(shop().IsShopOpen());
    Step(3);
    EXPECT_EQ(shop().selectedShopSection->section, ShopSectionType::PROGRESS);
    ScrollFocusController* focus = shop().selectedShopSection->scrollController->controller.get();
    ASSERT_NE(focus->CurrentFocusPoint.PropertyValue().get(), nullptr);
    // The focus point and the item view are different components, so they are matched by the
    // object they share.
    EXPECT_EQ(focus->CurrentFocusPoint.PropertyValue()->gameObject(), View(106)->gameObject());
    const Rect view = focus->scrollRect->viewport->screenRect();
    ASSERT_GT(view.width, 0);
    const Rect card = View(106)->gameObject()->GetComponent<RectTransform>()->screenRect();
    EXPECT_NEAR(card.x + card.width / 2, view.x + view.width / 2, 2.0f);
}

}  // namespace
