#pragma once
#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <vector>

#include "support/ChildProcess.h"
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
        return RunInChild(body, unprivileged, tmp.path());
    }

    std::vector<std::string> lines;
    TempFolder tmp;
};
