#pragma once
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "level/LevelRules.h"
#include "platform/level/LevelDescription.h"
#include "platform/level/LevelFile.h"
#include "support/LevelFixture.h"
#include "support/TempFolder.h"
#include "support/TestWorld.h"

// The school's checks at load against a copy of it with one piece of text changed.
class SchoolLevelRules : public TestWorld {
protected:
    // The errors of the school with the first `from` replaced by `to`, joined.
    std::string Errors(const std::string& from, const std::string& to) {
        std::ifstream in(LevelFile::PathOf("school"));
        std::stringstream text;
        text << in.rdbuf();
        std::string school = text.str();
        const size_t at = school.find(from);
        if (at == std::string::npos) {
            ADD_FAILURE() << "the school has no " << from;
            return "";
        }
        school.replace(at, from.size(), to);
        const std::string path = folder.File("school.json");
        std::ofstream(path) << school;
        LevelDescription level;
        return testlevels::Joined(LevelRules::Load(path, level));
    }
    TempFolder folder;
};
