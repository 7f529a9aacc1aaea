#pragma once
#include <gtest/gtest.h>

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

    std::vector<std::string> lines;
    TempFolder tmp;
};
