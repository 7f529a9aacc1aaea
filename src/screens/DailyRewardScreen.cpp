/*
 * Builds the daily-reward window piece by piece and hands the parts that change later to the
 * manager or to the day's card behaviour. Build makes the root and its manager first, then the
 * window, the balance and the seven cards, and switches the root on at the end. Card fills one
 * behaviour with its pictures, labels and button, and Build stores it beside that day's data. From
 * then on a take button calls its card and the close button calls the manager.
 */
#include "screens/DailyRewardScreen.h"

#include <string>

#include "foundation/AutoRotate.h"
#include "meta/DailyRewardItemBehaviour.h"
#include "meta/DailyRewardManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/TextureLibrary.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/LocalizedText.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBuild.h"
#include "screens/AchievementIcons.h"
#include "screens/MenuIcons.h"
#include "screens/MenuWidgets.h"
#include "screens/ScreenPalette.h"
#include "screens/ShopIcons.h"

namespace {
using P = ScreenPalette;
using W = MenuWidgets;
// Scene data: the seven days' coins.
constexpr int kRewards[] = {25, 50, 75, 100, 150, 200, 400};
// Seven cards need 7 * 128 = 896 units of a row that is 1060 - 60 = 1000 wide, which leaves 104
// for the gaps between them. Check this sum again when the card or the window changes size.
constexpr Vector2 kCardSize{128, 270};

// One day's card: its day (while it cannot be taken), the gift or the tick with the shine behind,
// its coins, and the button that takes it or counts down to it.
DailyRewardItemBehaviour* Card(Scene& scene, GameObject* row, int day) {
    RectTransform* rt = UiBuild::Place(scene, row, "Day" + std::to_string(day), {0, 0.5f}, {0.5f, 0.5f}, {}, kCardSize);
    auto* item = rt->gameObject()->AddComponent<DailyRewardItemBehaviour>();
    GameObject* c = rt->gameObject();
    item->background = UiBuild::Fill(rt, Color::white(), TextureLibrary::kButton);
    // The card's pictures do not take touches, here and below, which leaves the take button as the
    // part of the card that is pressed.
    item->background->raycastTarget = false;
    // The face is tinted by the row's colour over a dark card.
    RectTransform* face = UiBuild::Stretch(scene, c, "face");
    // On a stretched rectangle a negative size is an inset: the face is 122 by 264 on a card of
    // 128 by 270, so the tinted background shows around it as a thin rim.
    face->sizeDelta = {-6, -6};
    UiBuild::Fill(face, Color(0.13f, 0.12f, 0.12f, 0.96f), TextureLibrary::kButton)->raycastTarget = false;

    RectTransform* title = UiBuild::Place(scene, c, "dayText", {0.5f, 1}, {0.5f, 1}, {0, -12}, {kCardSize.x - 12, 34});
    item->dayText = W::Term(title, "day", FontFace::Serif, 26, P::kOffWhite, TextAnchor::MiddleCenter);
    item->dayText->gameObject()->GetComponent<Text>()->wrap = false;

    // The shine, the gift and the tick share one anchor, pivot and offset, so they are centred on
    // the same point. The shine is made first to lie behind the other two, and at 104 units it
    // stands out around the gift (64) and the tick (56). Move the three together.
    RectTransform* shine = UiBuild::Place(scene, c, "iconShinyEffect", {0.5f, 1}, {0.5f, 0.5f}, {0, -98}, {104, 104});
    UiBuild::Fill(shine, Color(P::kGold.r, P::kGold.g, P::kGold.b, 0.45f), ShopIcons::kGlow)->raycastTarget = false;
    auto* turn = shine->gameObject()->AddComponent<AutoRotate>();
    turn->Speed = 40;
    // With X and Y off, the flat picture does not tip out of the plane of the screen as it turns.
    turn->RotateOnX = turn->RotateOnY = false;
    item->iconShinyEffect = shine->gameObject();
    RectTransform* gift = UiBuild::Place(scene, c, "availableIcon", {0.5f, 1}, {0.5f, 0.5f}, {0, -98}, {64, 64});
    UiBuild::Fill(gift, P::kGold, ShopIcons::kGift)->raycastTarget = false;
    item->availableIcon = gift->gameObject();
    RectTransform* tick = UiBuild::Place(scene, c, "completedIcon", {0.5f, 1}, {0.5f, 0.5f}, {0, -98}, {56, 56});
    UiBuild::Fill(tick, P::kGold, AchievementIcons::kTick)->raycastTarget = false;
    item->completedIcon = tick->gameObject();

    RectTransform* coins = UiBuild::Place(scene, c, "reward", {0.5f, 0}, {0.5f, 0}, {0, 70}, {kCardSize.x - 12, 36});
    // The line is 128 - 12 = 116 wide. The coin covers 14 to 38 and the amount's box 34 to 104, so
    // the boxes overlap by 4 units; the amount is aligned right, which keeps a short number off
    // the coin.
    RectTransform* coin = UiBuild::Place(scene, coins->gameObject(), "coin", {0, 0.5f}, {0, 0.5f}, {14, 0}, {24, 24});
    UiBuild::Fill(coin, P::kGold, MenuIcons::kCoin)->raycastTarget = false;
    RectTransform* amount = UiBuild::Place(scene, coins->gameObject(), "amount", {1, 0.5f}, {1, 0.5f}, {-12, 0}, {70, 36});
    item->reward = UiBuild::Label(amount, "", FontFace::Sans, 26, P::kGold, TextAnchor::MiddleRight);
    item->reward->wrap = false;

    Ref<DailyRewardItemBehaviour> self = item;
    Button* take = W::MakeButton(scene, c, "getRewardButton", "daily_rewards_take", {0.5f, 0}, {0.5f, 0}, {0, 14},
                                 {kCardSize.x - 16, 46}, {P::kAccent, 21}, W::Call(self, &DailyRewardItemBehaviour::OnTakeReward));
    item->getRewardButton = take;
    // The same label carries the take word and the countdown. The lookup counts on MakeButton
    // naming its text child "label" and giving it both a LocalizedText and a Text.
    item->buttonTimeText = take->transform().Find("label")->gameObject()->GetComponent<LocalizedText>();
    Text* words = item->buttonTimeText->gameObject()->GetComponent<Text>();
    words->wrap = false;
    // A countdown can be longer than the take word, so the text stays on one line and shrinks from
    // 21 down to 14 to fit a button 128 - 16 = 112 wide.
    words->resizeTextForBestFit = true;
    words->resizeTextMinSize = 14;
    words->resizeTextMaxSize = 21;
    return item;
}
}  // namespace

DailyRewardManager* DailyRewardScreen::Build(Scene& scene) {
    // The cards draw their shine, gift and tick from these two icon sets, so both are registered
    // before a card is built.
    ShopIcons::Register();
    AchievementIcons::Register();
    GameObject* root = W::ScreenRoot(scene, "DailyReward", kCanvasOrder);
    auto* manager = root->AddComponent<DailyRewardManager>();
    // The manager is told the same order the root was made with; both come from one constant so
    // that they cannot drift apart.
    manager->canvasOrder = kCanvasOrder;
    manager->dailyCanvas = root;
    Ref<DailyRewardManager> self = manager;

    GameObject* panel = nullptr;
    // Window returns the outer object, which the manager keeps, and sets `panel` to the part that
    // the contents below are placed in.
    GameObject* window = W::Window(scene, root, "DailyRewardWindow", "daily_rewards_title", kWindowSize, &panel);
    manager->window = window;
    RectTransform* note = UiBuild::Place(scene, panel, "Description", {0.5f, 1}, {0.5f, 1}, {0, -104}, {kWindowSize.x - 120, 34});
    W::Term(note, "daily_rewards_desc", FontFace::Sans, W::kSmallText, P::kMuted, TextAnchor::MiddleCenter);
    // The window's own badge, by its title, while a reward waits.
    manager->alertNotification = W::Badge(scene, panel, "alertNotification", 22, true, {-kWindowSize.x / 2 - 250, -56});
    // The balance in the top-right corner.
    RectTransform* coins = UiBuild::Place(scene, panel, "Coins", {1, 1}, {1, 1}, {-22, -26}, {150, 40});
    UiBuild::Fill(UiBuild::Place(scene, coins->gameObject(), "coin", {0, 0.5f}, {0, 0.5f}, {6, 0}, {26, 26}), P::kGold, MenuIcons::kCoin)
        ->raycastTarget = false;
    manager->coinsLabel = UiBuild::Label(UiBuild::Place(scene, coins->gameObject(), "coinsLabel", {1, 0.5f}, {1, 0.5f}, {-6, 0}, {100, 36}),
                                         "0", FontFace::Sans, 24, P::kGold, TextAnchor::MiddleRight);

    // The row starts 148 below the top and is 270 high, so it ends at 418. The close button, 56
    // high and 26 above the bottom of 520, starts at 438, which leaves 20 units between them.
    RectTransform* days = W::Row(scene, panel, "Days", {0.5f, 1}, {0.5f, 1}, {0, -148}, {kWindowSize.x - 60, kCardSize.y}, 12);
    // Days count from 1 and the coins from index 0: day 4 takes kRewards[3], 100 coins, and day 7
    // takes the last, 400. Both lists grow in the same pass, so an index means the same day in
    // each. The limit 7 has to match the length of kRewards.
    for (int day = 1; day <= 7; ++day) {
        DailyRewardData data;
        data.day = day;
        data.reward = kRewards[day - 1];
        manager->dailyRewards.push_back(data);
        manager->dailyRewardItems.push_back(Card(scene, days->gameObject(), day));
    }
    W::MakeButton(scene, panel, "CloseButton", "menu_close", {0.5f, 0}, {0.5f, 0}, {0, 26}, {230, 56}, {P::kGrey, 26},
                  W::Call(self, &DailyRewardManager::CloseWindow));
    // This comes last so that whatever runs on activation finds the window fields and both day
    // lists filled.
    root->SetActive(true);
    return manager;
}
