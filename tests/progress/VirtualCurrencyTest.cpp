// The coin balance: stored after every change, shown on the labels.
#include <climits>

#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/Text.h"
#include "progress/BuyItemSaveEvent.h"
#include "progress/SpendCoinSaveEvent.h"
#include "progress/TakeCoinSaveEvent.h"
#include "support/ProgressWorld.h"

namespace {

// Drives the wallet by direct calls, queued save events and login replies, then compares the
// balance in memory with the exact JSON kept under "currency_data", and in one test with the
// label's text too. The managers must be running before a test touches the wallet or the shop.
// This fixture starts them in its set-up, while the restart fixture further down leaves that to
// each test, so that a balance can be planted first.
class VirtualCurrencyTest : public ProgressWorld {
protected:
    void SetUp() override {
        StartManagers();
        label = Make("CoinsLabel")->AddComponent<Text>();
        shop().coinsLabel = label;
    }
    // Returns the raw stored text, so the comparisons also pin its form: one "coins" key and no
    // spaces.
    std::string Stored() { return PlayerPrefs::GetString("currency_data"); }
    Text* label = nullptr;
};

// Nothing is planted or earned here, so the stored zero has to come from the start itself.
TEST_F(VirtualCurrencyTest, AFirstStartStoresZeroCoins) {
    EXPECT_EQ(Stored(), R"({"coins":0})");
    EXPECT_EQ(wallet().coins(), 0);
}

TEST_F(VirtualCurrencyTest, EveryChangeIsStoredAndShownAtOnce) {
    struct Step {
        const char* what;
        int amount;
        int expected;
    };
    // The steps share one wallet, each going on from the last: 0 + 25 = 25, then 25 - 40 = -15, so
    // a spend may take the balance below zero. The server's 900 replaces the balance instead of
    // adding to it, and 900 - 1000 gives -100.
    for (Step s : {Step{"get", 25, 25}, Step{"spend", 40, -15}, Step{"server", 900, 900}, Step{"spend", 1000, -100}}) {
        if (std::string(s.what) == "get") wallet().OnGetCurrency(s.amount);
        else if (std::string(s.what) == "spend") wallet().OnSpendCurrency(s.amount);
        else wallet().OnGetCurrencyFromServer(s.amount);
        EXPECT_EQ(wallet().coins(), s.expected) << s.what;
        EXPECT_EQ(Stored(), R"({"coins":)" + std::to_string(s.expected) + "}") << s.what;
        EXPECT_EQ(label->text, std::to_string(s.expected)) << s.what;
    }
}

// Sums that would leave the wallet's range stop at its edge; nothing wraps round.
TEST_F(VirtualCurrencyTest, SumsStopAtTheEdgesOfTheWalletsRange) {
    constexpr int kMax = VirtualCurrency::kMaxCoins, kMin = VirtualCurrency::kMinCoins;
    struct Case {
        int start;
        const char* what;
        int amount;
        int expected;
    };
    // Some rows would overflow a plain int: spending INT_MIN from 0 means adding 2147483648, one
    // more than INT_MAX. Others fit an int but leave the wallet's range, as 10 + INT_MIN does. The
    // last two rows step back inward, showing that a balance at an edge is not stuck there.
    const Case cases[] = {
        {kMax - 1, "get", 1, kMax},          {kMax, "get", 1, kMax},
        {kMax, "get", INT_MAX, kMax},        {0, "get", INT_MAX, kMax},
        {10, "get", INT_MIN, kMin},          {kMin + 1, "spend", 1, kMin},
        {kMin, "spend", 1, kMin},            {kMin, "spend", INT_MAX, kMin},
        {-10, "spend", INT_MAX, kMin},       {0, "spend", INT_MIN, kMax},
        {kMax, "spend", 1, kMax - 1},        {kMin, "get", 1, kMin + 1},
    };
    for (const Case& c : cases) {
        // A server figure replaces the balance, so each row begins at its own start whatever the
        // row before left. If it were refused, the row would run from the wrong balance, hence the
        // ASSERT.
        ASSERT_TRUE(wallet().OnGetCurrencyFromServer(c.start));
        // A change cut short at an edge still counts as accepted and returns true.
        if (std::string(c.what) == "get") EXPECT_TRUE(wallet().OnGetCurrency(c.amount));
        else EXPECT_TRUE(wallet().OnSpendCurrency(c.amount));
        EXPECT_EQ(wallet().coins(), c.expected) << c.start << " " << c.what << " " << c.amount;
        EXPECT_EQ(Stored(), R"({"coins":)" + std::to_string(c.expected) + "}") << c.start << " " << c.what << " " << c.amount;
    }
}

// Events whose amounts reach the ends of an int (a queue written by hand, a server's event) are
// applied saturated, and the queue still takes them.
TEST_F(VirtualCurrencyTest, EventsWithExtremeAmountsSaturateTheBalance) {
    struct Case {
        const char* what;
        LocalSaveDataEvent event;
        int start;
        int expected;
    };
    const Case cases[] = {
        {"pickup of INT_MAX", {DataEventType::TAKE_COIN, TakeCoinSaveEvent(INT_MAX).ToJSON()}, 5, VirtualCurrency::kMaxCoins},
        {"pickup of INT_MIN", {DataEventType::TAKE_COIN, TakeCoinSaveEvent(INT_MIN).ToJSON()}, 5, VirtualCurrency::kMinCoins},
        {"spend of INT_MIN", {DataEventType::SPEND_COINS, SpendCoinSaveEvent(INT_MIN).ToJSON()}, 5, VirtualCurrency::kMaxCoins},
        {"spend of INT_MAX", {DataEventType::SPEND_COINS, SpendCoinSaveEvent(INT_MAX).ToJSON()}, 5, VirtualCurrency::kMinCoins},
        {"price of INT_MIN", {DataEventType::BUY_ITEM, BuyItemSaveEvent(INT_MIN, 205).ToJSON()}, 5, VirtualCurrency::kMaxCoins},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(wallet().OnGetCurrencyFromServer(c.start));
        // No wallet method is called for the change itself: adding the event to the queue is what
        // moves the balance.
        EXPECT_TRUE(sync().AddNewEvent(c.event, false)) << c.what;
        EXPECT_EQ(wallet().coins(), c.expected) << c.what;
    }
}

// A server figure is taken only inside the wallet's range; one outside leaves the balance as it was.
TEST_F(VirtualCurrencyTest, AServerFigureOutsideTheWalletsRangeLeavesTheBalance) {
    struct Case {
        std::string coins;
        int expected;  // the balance after a login reply, from 77
    };
    // The LL suffix makes the sums one step past each edge in a wider type than int. The last row
    // shows that 0 is a real figure that replaces 77, not a sign of a missing one.
    const Case cases[] = {
        {std::to_string(VirtualCurrency::kMaxCoins), VirtualCurrency::kMaxCoins},
        {std::to_string(VirtualCurrency::kMinCoins), VirtualCurrency::kMinCoins},
        {std::to_string(VirtualCurrency::kMaxCoins + 1LL), 77},
        {std::to_string(VirtualCurrency::kMinCoins - 1LL), 77},
        {std::to_string(INT_MAX), 77},
        {std::to_string(INT_MIN), 77},
        {"\"2147483647\"", 77},
        {"0", 0},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(wallet().OnGetCurrencyFromServer(77));
        // The figure is spliced in as raw text, so the row with inner quotes arrives as a JSON
        // string, not a number.
        sync().OnGetDataFromServer(R"({"coins":)" + c.coins + R"(,"items":[]})", true, false);
        EXPECT_EQ(wallet().coins(), c.expected) << c.coins;
        EXPECT_EQ(Stored(), R"({"coins":)" + std::to_string(c.expected) + "}") << c.coins;
    }
}

class VirtualCurrencyRestartTest : public ProgressWorld {};

TEST_F(VirtualCurrencyRestartTest, AStoredBalanceIsReadAtStart) {
    // The balance must be stored before the managers start, because it is read during the start.
    PlayerPrefs::SetString("currency_data", R"({"coins":321})");
    StartManagers();
    EXPECT_EQ(wallet().coins(), 321);
}

// Unlike a server figure, which is refused when out of range, a stored one is pulled to the
// nearest edge.
TEST_F(VirtualCurrencyRestartTest, AStoredBalanceOutsideTheRangeIsTakenAtItsEdge) {
    PlayerPrefs::SetString("currency_data", R"({"coins":2147483647})");
    StartManagers();
    EXPECT_EQ(wallet().coins(), VirtualCurrency::kMaxCoins);
    wallet().OnGetCurrency(5);
    EXPECT_EQ(wallet().coins(), VirtualCurrency::kMaxCoins);
}

TEST_F(VirtualCurrencyRestartTest, AnUnreadableBalanceStartsFromZeroWithAClearLine) {
    PlayerPrefs::SetString("currency_data", "garbage");
    StartManagers();
    EXPECT_EQ(wallet().coins(), 0);
    EXPECT_TRUE(Logged("unreadable"));
}

}  // namespace
