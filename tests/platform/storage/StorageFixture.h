#pragma once
#include <gtest/gtest.h>
#include <grp.h>
#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <vector>

#include "support/TempFolder.h"
#include "platform/core/Log.h"
#include "platform/core/StaticState.h"

// Static state reset, a temporary folder, and every Log line captured as "Class: line".
class StorageFixture : public ::testing::Test {
protected:
    StorageFixture() {
        StaticState::ResetAll();
        Log::Reset();
        Log::SetAllEnabled(true);
        Log::SetSink([this](std::string_view cls, std::string_view line) {
            lines.push_back(std::string(cls) + ": " + std::string(line));
        });
    }
    ~StorageFixture() override {
        StaticState::ResetAll();
        Log::Reset();
    }
    size_t LinesOf(const std::string& cls) const {
        size_t n = 0;
        for (const auto& l : lines) n += l.rfind(cls + ": ", 0) == 0;
        return n;
    }
    bool AnyLineHas(const std::string& text) const {
        for (const auto& l : lines)
            if (l.find(text) != std::string::npos) return true;
        return false;
    }

    // Whether InChild(..., true) can run: root needs the user "nobody" to become.
    static bool CanRunUnprivileged() { return geteuid() != 0 || getpwnam("nobody") != nullptr; }

    // Runs `body` in a forked child and returns the text it handed back ("" when all was well, by
    // the tests' convention). With `unprivileged`, a child of root first becomes "nobody", since root
    // reads and writes whatever the modes say; the temporary folder is handed to that user.
    std::string InChild(const std::function<std::string()>& body, bool unprivileged = false) {
        uid_t uid = geteuid();
        gid_t gid = getegid();
        if (unprivileged && geteuid() == 0) {
            passwd* nobody = getpwnam("nobody");
            if (!nobody) return "no user 'nobody' to run as";
            uid = nobody->pw_uid;
            gid = nobody->pw_gid;
            if (chown(tmp.path().c_str(), uid, gid) != 0) return "cannot hand the folder over";
        }
        int fds[2];
        if (pipe(fds) != 0) return "no pipe";
        pid_t pid = fork();
        if (pid < 0) return "no fork";
        if (pid == 0) {
            close(fds[0]);
            std::string out;
            if (uid != geteuid() && (setgroups(0, nullptr) != 0 || setgid(gid) != 0 || setuid(uid) != 0))
                out = "cannot become an unprivileged user";
            else
                out = body();
            for (size_t done = 0; done < out.size();) {
                ssize_t n = write(fds[1], out.data() + done, out.size() - done);
                if (n <= 0) _exit(3);
                done += size_t(n);
            }
            _exit(0);
        }
        close(fds[1]);
        std::string out;
        char buf[4096];
        for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) > 0;) out.append(buf, size_t(n));
        close(fds[0]);
        int status = 0;
        waitpid(pid, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) out += " [the child did not end cleanly]";
        return out;
    }

    std::vector<std::string> lines;
    TempFolder tmp;
};
