// The exact texts of the save events and of the queue that is stored and uploaded.
#include <gtest/gtest.h>

#include "platform/device/Clock.h"
#include "progress/BonusCompletedSaveEvent.h"
#include "progress/BuyIAPSaveEvent.h"
#include "progress/BuyItemSaveEvent.h"
#include "progress/CompleteAchievementSaveEvent.h"
#include "progress/CompleteChapterSaveEvent.h"
#include "progress/CompleteEscapeSaveEvent.h"
#include "progress/DailyRewardSaveEvent.h"
#include "progress/GameOverSaveEvent.h"
#include "progress/LocalSaveDataPackage.h"
#include "progress/SpendCoinSaveEvent.h"
#include "progress/TakeCoinSaveEvent.h"
#include "support/TestWorld.h"

namespace {

// Fixes the clock at 26 December 2026, 13:05:00 UTC before each test. The daily reward and each
// queued event write the current time into their text, so exact comparisons would fail with a
// running clock.
class SaveEventsTest : public TestWorld {
protected:
    SaveEventsTest() { Clock::SetFixedUtcNow(Clock::FromUtc(2026, 12, 26, 13, 5, 0)); }
};

TEST_F(SaveEventsTest, EachPayloadIsItsFieldsInDeclarationOrder) {
    // Payloads are compared as text, so a changed field order fails even though a JSON reader
    // would accept it. Where the constructor's order differs from the written one, the arguments
    // all have different values, so that a swap shows up.
    struct Case {
        std::string json, expected;
    };
    const Case cases[] = {
        {TakeCoinSaveEvent(5).ToJSON(), R"({"amount":5})"},
        {SpendCoinSaveEvent(10).ToJSON(), R"({"amount":10})"},
        {BuyItemSaveEvent(120, 207).ToJSON(), R"({"price":120,"id":207})"},
        {BuyItemSaveEvent(0, 104).ToJSON(), R"({"price":0,"id":104})"},
        // Built as (product, coins, order id, token), written in field order.
        {BuyIAPSaveEvent("com.vexmoor.coins1", 500, "order-9", "tok\"en").ToJSON(),
         R"({"productId":"com.vexmoor.coins1","coins":500,"purchaseToken":"tok\"en","orderId":"order-9"})"},
        // Built as (id, coins, reward, mode, duration), written id, reward, coins, mode, duration.
        {CompleteEscapeSaveEvent(1, 0, 120, 2, 95).ToJSON(), R"({"id":1,"reward":120,"coins":0,"mode":2,"duration":95})"},
        {CompleteChapterSaveEvent(3, 1, 40, 106).ToJSON(), R"({"id":3,"mode":1,"duration":40,"maskPieceID":106})"},
        {BonusCompletedSaveEvent(250, 0).ToJSON(), R"({"amount":250,"duration":0})"},
        {GameOverSaveEvent(4, 300, 0).ToJSON(), R"({"mode":4,"duration":300,"coins":0})"},
        {CompleteAchievementSaveEvent(50, 3, 1, "name").ToJSON(), R"({"id":50,"step":3,"progress":1,"extra":"name"})"},
        {CompleteAchievementSaveEvent(11, 0, 100, "").ToJSON(), R"({"id":11,"step":0,"progress":100,"extra":""})"},
        {DailyRewardSaveEvent(40, 3).ToJSON(), R"({"coins":40,"day":3,"date":"12/26/2026 13:05:00"})"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.json, c.expected);
}

TEST_F(SaveEventsTest, TheQueueKeepsEachPayloadAsAnEscapedString) {
    LocalSaveDataPackage queue;
    queue.AddEvent(LocalSaveDataEvent(DataEventType::TAKE_COIN, TakeCoinSaveEvent(5).ToJSON()));
    // A pickup is type 0. Its payload is stored as a string and not as a nested object, so its
    // quotes are escaped once more.
    EXPECT_EQ(queue.ToJSON(), R"({"events":[{"type":0,"properties":"{\"amount\":5}","date":"12/26/2026 13:05:00"}]})");
}

TEST_F(SaveEventsTest, EmptyQueueTextsReadAsNoEvents) {
    for (const char* text : {"{}", R"({"events":[]})", ""}) {
        LocalSaveDataPackage q;
        // The queue is given an event first, to show that reading replaces its contents and does
        // not add to them.
        q.AddEvent(LocalSaveDataEvent(DataEventType::TAKE_COIN, "{}"));
        EXPECT_TRUE(LocalSaveDataPackage::FromJSON(text, q)) << text;
        EXPECT_TRUE(q.events.empty()) << text;
    }
    EXPECT_EQ(LocalSaveDataPackage().ToJSON(), R"({"events":[]})");
}

TEST_F(SaveEventsTest, AQueueReadsBackAsItWasWritten) {
    LocalSaveDataPackage queue;
    queue.AddEvent(LocalSaveDataEvent(DataEventType::BUY_ITEM, BuyItemSaveEvent(120, 207).ToJSON()));
    queue.AddEvent(LocalSaveDataEvent(DataEventType::DAILY_REWARD, DailyRewardSaveEvent(40, 3).ToJSON()));
    LocalSaveDataPackage back;
    ASSERT_TRUE(LocalSaveDataPackage::FromJSON(queue.ToJSON(), back));
    ASSERT_EQ(back.events.size(), 2u);
    EXPECT_EQ(back.events[0].type, DataEventType::BUY_ITEM);
    EXPECT_EQ(BuyItemSaveEvent::FromJSON(back.events[0].properties).id, 207);
    // The reward's date sits inside its own payload, apart from the date the queue writes for the
    // event, and must survive the escaping too.
    EXPECT_EQ(DailyRewardSaveEvent::FromJSON(back.events[1].properties).date, "12/26/2026 13:05:00");
    // Writing the queue again must give the same text, which also covers the fields not checked
    // one by one above.
    EXPECT_EQ(back.ToJSON(), queue.ToJSON());
}

TEST_F(SaveEventsTest, TextsThatAreNoQueueAreRefused) {
    // Refused are text that is not JSON, a list at the top level, events that are not a list, and
    // an event without a type. The false answer is what tells such a text from an empty queue,
    // which also leaves no events but reads as true.
    for (const char* text : {"not json", "[]", R"({"events":{}})", R"({"events":[{"properties":"x"}]})"}) {
        LocalSaveDataPackage q;
        EXPECT_FALSE(LocalSaveDataPackage::FromJSON(text, q)) << text;
        // A refused text must leave no half-read events behind.
        EXPECT_TRUE(q.events.empty());
    }
}

}  // namespace
