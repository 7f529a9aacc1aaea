#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "EnvVar.h"
#include "support/TempFolder.h"
#include "platform/core/Log.h"
#include "platform/core/StaticState.h"
#include "platform/device/Application.h"

namespace {
class ApplicationTest : public ::testing::Test {
protected:
    ApplicationTest() {
        StaticState::ResetAll();
        Log::Reset();
        Log::SetSink([this](std::string_view, std::string_view line) { lines.push_back(std::string(line)); });
    }
    ~ApplicationTest() override {
        StaticState::ResetAll();
        Log::Reset();
    }
    std::vector<std::string> lines;
};

// Waits for a file a child process writes; the child is real, so this is the one place a test waits.
bool waitForFile(const std::string& path, std::chrono::seconds limit) {
    auto end = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < end) {
        struct stat st {};
        if (stat(path.c_str(), &st) == 0 && st.st_size > 0) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
}
}  // namespace

TEST_F(ApplicationTest, RefusesWhatIsNotAWebAddress) {
    const char* refused[] = {"",
                             "file:///etc/passwd",
                             "javascript:alert(1)",
                             "ftp://example.com/x",
                             "mailto:a@b.c",
                             "http://",
                             "https:///path",
                             "http:/example.com",
                             "example.com",
                             " http://example.com",
                             "-http://example.com",
                             "http://exa mple.com",
                             "http://example.com/\nnext",
                             "https://example.com/\x7f",
                             "--help"};
    for (const char* url : refused) EXPECT_FALSE(Application::OpenURL(url)) << url;
    EXPECT_TRUE(Application::openedURLs().empty());
    EXPECT_EQ(lines.size(), std::size(refused));
    for (const auto& l : lines) EXPECT_EQ(l.find("passwd"), std::string::npos) << l;  // the address is not logged
}

TEST_F(ApplicationTest, AcceptsWebAddressesAndTestsOnlyRecordThem) {
    EXPECT_FALSE(Application::launchPrograms());  // reset turned launching off
    EXPECT_TRUE(Application::OpenURL("https://store.example.org/apps/details?id=com.x&hl=en"));
    EXPECT_TRUE(Application::OpenURL("HTTP://Example.com"));
    EXPECT_EQ(Application::openedURLs(),
              (std::vector<std::string>{"https://store.example.org/apps/details?id=com.x&hl=en", "HTTP://Example.com"}));
    StaticState::ResetAll();
    EXPECT_TRUE(Application::openedURLs().empty());
}

TEST_F(ApplicationTest, StartsXdgOpenWithTheAddressAsOneArgumentNoShell) {
    TempFolder tmp;
    std::string out = tmp.File("args.txt");
    std::string script = tmp.File("xdg-open");
    // A stand-in xdg-open that writes each argument it got on its own line.
    TempFolder::Write(script, "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" + out + ".part'\nmv '" + out + ".part' '" + out + "'\n");
    ASSERT_EQ(chmod(script.c_str(), 0755), 0);
    EnvVar path("PATH", tmp.path() + ":/usr/bin:/bin");
    Application::SetLaunchPrograms(true);
    // Shell syntax in the address must reach the program untouched and run nothing.
    std::string url = "https://example.com/?q=$(touch${IFS}" + tmp.File("pwned") + ")&a=`id`;b='c'|d";
    ASSERT_TRUE(Application::OpenURL(url));
    ASSERT_TRUE(waitForFile(out, std::chrono::seconds(10)));
    EXPECT_EQ(TempFolder::Read(out), url + "\n");
    EXPECT_FALSE(std::filesystem::exists(tmp.File("pwned")));
}

TEST_F(ApplicationTest, AMissingXdgOpenIsAnErrorLineNotACrash) {
    TempFolder tmp;
    EnvVar path("PATH", tmp.path());
    Application::SetLaunchPrograms(true);
    EXPECT_FALSE(Application::OpenURL("https://example.com"));
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("xdg-open"), std::string::npos);
}

TEST_F(ApplicationTest, AnXdgOpenInTheCurrentFolderIsNeverRun) {
    // An empty PATH entry ("::", or one at either end) and a relative one ("."), mean the current
    // folder: a program planted there must not run, the one in an absolute folder after it does.
    TempFolder here, tools;
    std::string planted = here.File("planted.txt"), real = tools.File("real.txt");
    auto standIn = [](const std::string& script, const std::string& out) {
        // Its PATH may hold nothing but its own folder: mv by its full path.
        TempFolder::Write(script, "#!/bin/sh\nprintf '%s\\n' \"$1\" > '" + out + ".part'\n/bin/mv '" + out + ".part' '" + out + "'\n");
        return chmod(script.c_str(), 0755) == 0;
    };
    ASSERT_TRUE(standIn(here.File("xdg-open"), planted));
    ASSERT_TRUE(standIn(tools.File("xdg-open"), real));
    struct InFolder {
        explicit InFolder(const std::string& p) : old(std::filesystem::current_path()) { std::filesystem::current_path(p); }
        ~InFolder() { std::filesystem::current_path(old); }
        std::filesystem::path old;
    } inHere(here.path());
    Application::SetLaunchPrograms(true);
    for (const std::string& path : {":" + tools.path(), tools.path() + "::/bin", ".:" + tools.path()}) {
        SCOPED_TRACE(path);
        std::filesystem::remove(real);
        EnvVar env("PATH", path);
        ASSERT_TRUE(Application::OpenURL("https://example.com/"));
        ASSERT_TRUE(waitForFile(real, std::chrono::seconds(10)));
    }
    {
        // With only the current folder to search there is nothing to run.
        EnvVar env("PATH", std::string(":"));
        lines.clear();
        EXPECT_FALSE(Application::OpenURL("https://example.com/"));
        EXPECT_EQ(lines.size(), 1u);
    }
    EXPECT_FALSE(std::filesystem::exists(planted));
}
