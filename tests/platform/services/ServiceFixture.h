#pragma once
#include <sys/stat.h>

#include <string>
#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/json/JsonReader.h"
#include "support/TempFolder.h"
#include "support/TestWorld.h"

// A test world with a temporary data folder; the service under test is registered with the engine
// so that its answers come at frames, as in the game.
class ServiceFixture : public TestWorld {
protected:
    // A system leaves the engine by itself when it is destroyed.
    void Register(EngineSystem& system) { engine().AddSystem(&system); }
    static unsigned ModeOf(const std::string& path) {
        struct stat st{};
        return ::stat(path.c_str(), &st) == 0 ? (st.st_mode & 0777) : 0u;
    }
    // Each line of a JSON-lines file, parsed.
    static std::vector<JsonValue> JsonLines(const std::string& path) {
        std::vector<JsonValue> out;
        std::string text = TempFolder::Read(path);
        size_t start = 0;
        while (start < text.size()) {
            size_t end = text.find('\n', start);
            if (end == std::string::npos) end = text.size();
            out.push_back(JsonReader::Parse(text.substr(start, end - start)));
            start = end + 1;
        }
        return out;
    }

    TempFolder tmp;
};
