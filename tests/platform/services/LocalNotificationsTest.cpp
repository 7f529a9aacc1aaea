/*
 * Checks notifications that are scheduled with a delay, kept in the preferences and shown once
 * they are due. Start plays a restart: the old service goes, the preferences are opened again and
 * a new service reads them. Clock::Advance makes a notification due, and Step lets the running
 * service notice it. What happens then depends on where the game is: on screen it goes to the
 * in-game line or a desktop program, while one that came due in the background or between starts
 * counts as an opening.
 */
#include "platform/services/LocalNotifications.h"

#include <sys/stat.h>

#include <memory>

#include "ServiceFixture.h"
#include "platform/device/Application.h"
#include "platform/device/DataFiles.h"
#include "platform/services/NotificationLine.h"
#include "platform/storage/PlayerPrefs.h"

namespace {
// Joins title and text with a bar, so one string comparison checks both fields and the order in
// which they were shown.
struct RecordingLine : NotificationLine {
    void ShowNotificationLine(const std::string& title, const std::string& text) override {
        shown.push_back(title + "|" + text);
    }
    std::vector<std::string> shown;
};

class LocalNotificationsTest : public ServiceFixture {
protected:
    LocalNotificationsTest() {
        Clock::SetFixedUtcNow(Clock::FromUtc(2026, 12, 26, 13, 0, 0));
        // Opened here as well as in Start, because one test stores preferences before its first
        // Start.
        PlayerPrefs::Open(tmp.File("prefs.db"));
    }

    // A start of the game: the preferences file opened again and a new service over it.
    LocalNotifications& Start(std::string program = {}) {
        // The old service is destroyed before the preferences are reopened, so two services never
        // work on the stored list at once.
        service.reset();
        PlayerPrefs::Open(tmp.File("prefs.db"));
        service = std::make_unique<LocalNotifications>(std::move(program), &line);
        Register(*service);
        return *service;
    }
    int Send(double seconds, const std::string& title = "title", const std::string& text = "text") {
        NotificationService::Request r;
        r.delaySeconds = seconds;
        r.title = title;
        r.text = text;
        r.smallIconTint = Color(1, 0.3f, 0.15f);
        return service->SendNotification(r);
    }

    // The service holds the address of this line. Declared first, it is destroyed last and
    // outlives the service.
    RecordingLine line;
    std::unique_ptr<LocalNotifications> service;
};

TEST_F(LocalNotificationsTest, ScheduledNotificationsSurviveARestartAndCanBeCancelledThen) {
    Start();
    int daily = Send(86400, "Daily");
    int dream = Send(86400, "Dream");
    EXPECT_NE(daily, dream);

    Start();
    EXPECT_EQ(service->pendingCount(), 2u);
    EXPECT_FALSE(service->WasOpenedFromNotification()) << "none was due";
    service->CancelNotification(daily);
    service->CancelNotification(9999);  // unknown: ignored
    int next = Send(60);
    EXPECT_GT(next, dream) << "ids are not reused after a restart";

    Start();
    // Three were sent and one cancelled, which leaves Dream and the later one. The unknown id must
    // not have removed anything.
    EXPECT_EQ(service->pendingCount(), 2u);
    // One day makes both due: the later one was set for 60 seconds and Dream for 86400, hence
    // their order in the list below.
    Clock::Advance(86400);
    Step();
    EXPECT_EQ(line.shown, (std::vector<std::string>{"title|text", "Dream|text"})) << "oldest due first";
    EXPECT_EQ(service->pendingCount(), 0u);
    Start();
    EXPECT_EQ(service->pendingCount(), 0u) << "a shown notification is forgotten";
}

TEST_F(LocalNotificationsTest, DueNotificationIsShownOnceOnTheInGameLine) {
    Start();
    Send(10);
    Clock::Advance(9);
    Step();
    EXPECT_TRUE(line.shown.empty());
    // 9 + 1 seconds is exactly the delay of 10, so a notification is due at its moment and not
    // just after it. The three frames that follow must show it a single time.
    Clock::Advance(1);
    Step(3);
    EXPECT_EQ(line.shown.size(), 1u);
    EXPECT_FALSE(service->WasOpenedFromNotification()) << "shown while playing is not an opening";
}

TEST_F(LocalNotificationsTest, StartWithADueNotificationCountsAsOpenedFromIt) {
    Start();
    Send(86400);
    // No frame runs between this and the restart, so the first service gets no chance to show the
    // notification itself.
    Clock::Advance(90000);
    Start();
    EXPECT_TRUE(service->WasOpenedFromNotification());
    EXPECT_FALSE(service->WasOpenedFromNotification()) << "one answer per opening";
    Step();
    EXPECT_TRUE(line.shown.empty()) << "it was seen outside the game";
    Start();
    EXPECT_FALSE(service->WasOpenedFromNotification());
}

TEST_F(LocalNotificationsTest, ReturnFromTheBackgroundAfterOneCameDueCountsAsOpened) {
    Start();
    Send(30);
    service->SetInBackground(true);
    Clock::Advance(60);
    Step();
    EXPECT_TRUE(line.shown.empty()) << "the game is not on screen";
    service->SetInBackground(false);
    EXPECT_TRUE(service->WasOpenedFromNotification());

    service->SetInBackground(true);
    service->SetInBackground(false);
    EXPECT_FALSE(service->WasOpenedFromNotification()) << "nothing came due this time";
}

TEST_F(LocalNotificationsTest, UnreadableStoredDatesCountAsAbsent) {
    // The clock stands at 13:00 on 26 December 2026. Entry 3 has a date in another form and must
    // be dropped, not taken as overdue. Entry 4 is due one day later and stays pending.
    PlayerPrefs::SetString(LocalNotifications::kPrefsKey,
                           R"({"nextId":5,"pending":[{"id":3,"due":"26/12/2026","title":"a","text":"b"},)"
                           R"({"id":4,"due":"2026-12-27T13:00:00Z","title":"c","text":"d"}]})");
    Start();
    EXPECT_EQ(service->pendingCount(), 1u);
    EXPECT_FALSE(service->WasOpenedFromNotification());
    PlayerPrefs::SetString(LocalNotifications::kPrefsKey, "not json");
    Start();
    EXPECT_EQ(service->pendingCount(), 0u);
    // With the whole stored text unreadable, numbering starts again at 1.
    EXPECT_EQ(Send(1), 1);
}

TEST_F(LocalNotificationsTest, DesktopProgramGetsTheTextsAsArgumentsNeverThroughAShell) {
    std::string record = tmp.File("args.txt");
    std::string program = tmp.File("notify");
    // The script writes each argument it receives on a line of its own, so the record shows where
    // one argument ends and the next begins.
    TempFolder::Write(program, "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\" >> '" + record + "'; done\n");
    ::chmod(program.c_str(), 0700);
    // This switch is global to the process, so it is turned off again once the program has
    // finished.
    Application::SetLaunchPrograms(true);

    Start(program);
    // The title looks like an option and the text holds shell syntax. If a shell saw the text,
    // touch would create the file whose absence is checked at the end.
    std::string title = "-u critical";
    std::string text = "$(touch " + tmp.File("pwned") + "); `id` & echo";
    Send(5, title, text);
    Clock::Advance(5);
    Step();
    // The program runs as a process of its own. Without this wait the record could be read before
    // it is complete.
    service->desktop().WaitForAll();
    Application::SetLaunchPrograms(false);

    std::string args = TempFolder::Read(record);
    // The lone -- ends the options, so a title that starts with a dash is still taken as text.
    std::string expected = "--app-name=Cloister\n--\n" + title + "\n" + text + "\n";
    EXPECT_EQ(args, expected);
    EXPECT_FALSE(DataFiles::Exists(tmp.File("pwned")));
    EXPECT_TRUE(line.shown.empty()) << "shown on the desktop, not on the line";
}

TEST(DesktopNotifierTest, FindsOnlyExecutableFilesOnAbsolutePathEntries) {
    EXPECT_EQ(DesktopNotifier::FindProgram("no-such-program-here"), "");
    EXPECT_EQ(DesktopNotifier::FindProgram("/bin/sh"), "") << "a name, not a path";
    // Needs a sh in one of the folders on PATH, as a POSIX system has.
    EXPECT_NE(DesktopNotifier::FindProgram("sh"), "");
    DesktopNotifier none("");
    EXPECT_FALSE(none.available());
    EXPECT_FALSE(none.Show("a", "b"));
}
}  // namespace
