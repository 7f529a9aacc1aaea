// The coin balance: stored after every change, shown on the labels.
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/Text.h"
#include "support/ProgressWorld.h"

namespace {

class VirtualCurrencyTest : public ProgressWorld {
protected:
    void SetUp() override {
        StartManagers();
        label = Make("CoinsLabel")->AddComponent<Text>();
        shop().coinsLabel = label;
    }
    std::string Stored() { return PlayerPrefs::GetString("currency_data"); }
    Text* label = nullptr;
};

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
    for (Step s : {Step{"get", 25, 25}, Step{"spend", 40, -15}, Step{"server", 900, 900}, Step{"spend", 1000, -100}}) {
        if (std::string(s.what) == "get") wallet().OnGetCurrency(s.amount);
        else if (std::string(s.what) == "spend") wallet().OnSpendCurrency(s.amount);
        else wallet().OnGetCurrencyFromServer(s.amount);
        EXPECT_EQ(wallet().coins(), s.expected) << s.what;
        EXPECT_EQ(Stored(), R"({"coins":)" + std::to_string(s.expected) + "}") << s.what;
        EXPECT_EQ(label->text, std::to_string(s.expected)) << s.what;
    }
}

class VirtualCurrencyRestartTest : public ProgressWorld {};

TEST_F(VirtualCurrencyRestartTest, AStoredBalanceIsReadAtStart) {
    PlayerPrefs::SetString("currency_data", R"({"coins":321})");
    StartManagers();
    EXPECT_EQ(wallet().coins(), 321);
}

TEST_F(VirtualCurrencyRestartTest, AnUnreadableBalanceStartsFromZeroWithAClearLine) {
    PlayerPrefs::SetString("currency_data", "garbage");
    StartManagers();
    EXPECT_EQ(wallet().coins(), 0);
    EXPECT_TRUE(Logged("unreadable"));
}

}  // namespace
