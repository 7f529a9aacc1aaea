#pragma once
// A world for the level-rule tests: a small level of one floor holding the given objects, built with the
// game's components, its refusals gathered in `errors`.
#include <string>
#include <vector>

#include "level/GameComponents.h"
#include "level/LevelLayers.h"
#include "platform/level/LevelRoot.h"
#include "support/LevelFixture.h"
#include "support/TestWorld.h"

class RulesWorld : public TestWorld {
protected:
    LevelRoot* Load(const std::string& objects, std::vector<std::string>& errors) {
        const std::string text = R"({"name": "rules", "blocks": [
            {"kind": "floor", "name": "ground", "position": [0, 0, 0], "size": [10, 0.2, 10]}], "objects": [)" +
                                 objects + "]}";
        return testlevels::BuildText(text, LevelLayers::Conventions(), GameComponents::Registry(), scene(), errors);
    }
    static bool Mentions(const std::vector<std::string>& errors, const std::string& fragment) {
        for (const auto& e : errors)
            if (e.find(fragment) != std::string::npos) return true;
        return false;
    }
};
