/*
 * Checks that two local services, analytics and custom events, write what they are told as one
 * JSON object a line into a shared log file. A test builds a service over a path in the temporary
 * folder, asks Ready whether the log can be used, sends events and reads the lines back. The clock
 * is pinned, so the time in a line is known beforehand. File mode, appending after an earlier
 * writer and the behaviour without a writable log are covered as well.
 */
#include "platform/services/LocalAnalyticsService.h"

#include <optional>

#include "ServiceFixture.h"
#include "platform/device/Clock.h"
#include "platform/services/LocalCustomEventService.h"

namespace {
using Status = AnalyticsService::DependencyStatus;

class LocalAnalyticsTest : public ServiceFixture {
protected:
    // The pinned moment is what the time check expects: 13:05:00 on 26 December 2026 must be
    // written as 2026-12-26T13:05:00Z.
    LocalAnalyticsTest() { Clock::SetFixedUtcNow(Clock::FromUtc(2026, 12, 26, 13, 5, 0)); }

    // Returns an empty optional if no answer came, which compares unequal to each Status. The
    // callback writes to a local by reference, so it has to run during Step, before this method
    // returns.
    std::optional<Status> Ready(LocalAnalyticsService& service) {
        std::optional<Status> status;
        service.CheckAndFixDependencies([&status](Status s) { status = s; });
        EXPECT_FALSE(status) << "the answer comes at the next frame";
        Step();
        return status;
    }

    std::string path = tmp.File("analytics.log");
};

TEST_F(LocalAnalyticsTest, EventsPropertiesAndScreensAreJsonLines) {
    LocalAnalyticsService service(path);
    Register(service);
    ASSERT_EQ(Ready(service), Status::Available);
    service.LogEvent("StartGame", {AnalyticsParameter::Text("Mode", "normal"), AnalyticsParameter::Text("Tutorial", "True"),
                                   AnalyticsParameter::Int("StartTimes", 3)});
    service.SetUserProperty("Level", "Starter");
    service.SetCurrentScreen("Menu", "MainMenu");
    // A raw newline in the name would split the entry in two and make five lines. The count of
    // four below holds only if it is escaped.
    service.LogEvent("Quote\"and\nline", {});

    auto lines = JsonLines(path);
    // Stops the test here on a wrong count, since the lines are indexed below in the order of the
    // calls.
    ASSERT_EQ(lines.size(), 4u);
    for (const auto& l : lines) {
        EXPECT_EQ(l.GetString("time"), "2026-12-26T13:05:00Z");
        EXPECT_EQ(l.GetString("service"), "analytics");
    }
    EXPECT_EQ(lines[0].GetString("kind"), "event");
    EXPECT_EQ(lines[0].GetString("name"), "StartGame");
    JsonValue params = lines[0].Get("parameters");
    EXPECT_EQ(params.Keys(), (std::vector<std::string>{"Mode", "Tutorial", "StartTimes"})) << "order kept";
    EXPECT_TRUE(params.Get("Mode").IsString());
    EXPECT_TRUE(params.Get("StartTimes").IsInt()) << "an integer parameter stays a number";
    EXPECT_EQ(params.GetInt("StartTimes"), 3);
    EXPECT_EQ(lines[1].GetString("kind"), "property");
    EXPECT_EQ(lines[1].GetString("name"), "Level");
    EXPECT_EQ(lines[1].GetString("value"), "Starter");
    EXPECT_EQ(lines[2].GetString("kind"), "screen");
    EXPECT_EQ(lines[2].GetString("name"), "Menu");
    EXPECT_EQ(lines[2].GetString("class"), "MainMenu");
    EXPECT_EQ(lines[3].GetString("name"), "Quote\"and\nline") << "a name cannot break the line apart";
    // 0600 means that the owner may read and write and nobody else may do either.
    EXPECT_EQ(ModeOf(path), 0600u);
}

TEST_F(LocalAnalyticsTest, BothServicesShareTheLogAndAppendAcrossStarts) {
    {
        // The inner block destroys the first service before the second opens the same path, which
        // plays the part of a restart. GameOver must still be the first line afterwards.
        LocalAnalyticsService first(path);
        Register(first);
        ASSERT_EQ(Ready(first), Status::Available);
        first.LogEvent("GameOver", {AnalyticsParameter::Int("Duration", 80)});
    }
    // The custom event service is used without Register and without a readiness question, so its
    // lines must be in the file without a frame being run.
    LocalCustomEventService second(path);
    second.CustomEvent("CompleteGame", {AnalyticsParameter::Int("days", 2), AnalyticsParameter::Text("escapetype", "ESCAPE_PARKING"),
                                        AnalyticsParameter::Text("gamemode", "hard")});
    second.CustomEvent("Exit_First_Room", {});

    auto lines = JsonLines(path);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].GetString("name"), "GameOver");
    EXPECT_EQ(lines[1].GetString("service"), "custom");
    EXPECT_EQ(lines[1].Get("data").GetInt("days"), 2);
    EXPECT_EQ(lines[1].Get("data").GetString("escapetype"), "ESCAPE_PARKING");
    EXPECT_EQ(lines[2].GetString("name"), "Exit_First_Room");
    // An event without parameters still carries an empty object, so a reader of the log need not
    // handle a missing field.
    EXPECT_TRUE(lines[2].Get("data").IsObject());
}

TEST_F(LocalAnalyticsTest, ALogLeftReadableByOthersIsMadePrivate) {
    TempFolder::Write(path, "");
    // The mode is set explicitly so that the starting point is known, whatever mode the file was
    // created with.
    ASSERT_EQ(::chmod(path.c_str(), 0644), 0);
    LocalAnalyticsService service(path);
    Register(service);
    ASSERT_EQ(Ready(service), Status::Available);
    EXPECT_EQ(ModeOf(path), 0600u);
    // Both services open it; the second one tightens it too.
    ASSERT_EQ(::chmod(path.c_str(), 0664), 0);
    LocalCustomEventService second(path);
    second.CustomEvent("Exit_First_Room", {});
    EXPECT_EQ(ModeOf(path), 0600u);
}

TEST_F(LocalAnalyticsTest, UnwritableLogIsReportedUnavailable) {
    // The parent folder is never created, so the log cannot be opened, and the services are
    // expected not to create the folder themselves.
    std::string folder = tmp.File("no-such-folder") + "/analytics.log";
    LocalAnalyticsService service(folder);
    Register(service);
    EXPECT_EQ(Ready(service), Status::UnavailableOther);
    service.LogEvent("StartGame", {});  // dropped, no crash
    LocalCustomEventService second(folder);
    second.CustomEvent("CompleteGame", {});
    second.CustomEvent("CompleteGame", {});
    int errors = 0;
    // The comparison adds 1 for a matching line and 0 otherwise. Three events are sent, but the
    // total must be 2, one for each service.
    for (const auto& l : logLines()) errors += l.find("could not open") != std::string::npos;
    EXPECT_EQ(errors, 2) << "one line per service, not one per event";
}
}  // namespace
