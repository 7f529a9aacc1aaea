// The small depth picture that leaves out what the walls hide: a box behind a wall is hidden, one beside
// it, in front of it, through a gap in it or reaching behind the eye is not, and a wall seen from its
// back hides nothing, as GL would not draw it.
#include "platform/render/detail/OcclusionBuffer.h"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

namespace {

// The game's view: looking along +z from the origin, mirrored as the renderer mirrors it.
glm::mat4 View() {
    const glm::mat4 projection = glm::perspective(glm::radians(60.0f), 16.0f / 9.0f, 0.1f, 100.0f);
    const glm::mat4 mirror = glm::scale(glm::mat4(1.0f), glm::vec3(-1.0f, 1.0f, 1.0f));
    return mirror * projection * glm::lookAt(glm::vec3(0), glm::vec3(0, 0, 1), glm::vec3(0, 1, 0));
}

// A wall in the plane z = `z`, x from x0 to x1 and y from -3 to 3, its front towards -z (the eye), wound
// as the game's meshes are; `backwards` turns its front away.
void AddWall(OcclusionBuffer& buffer, float z, float x0, float x1, bool backwards = false) {
    std::vector<glm::vec3> p = {{x0, -3, z}, {x1, -3, z}, {x1, 3, z}, {x0, 3, z}};
    std::vector<uint32_t> front = {0, 2, 1, 0, 3, 2}, back = {0, 1, 2, 0, 2, 3};
    buffer.AddOccluder(p, backwards ? back : front, glm::mat4(1.0f));
}

TEST(OcclusionBufferTest, WhatAWallHidesAndWhatItDoesNot) {
    struct Case {
        const char* name;
        bool gap, backwards;
        glm::vec3 min, max;
        bool visible;
    };
    const Case cases[] = {
        {"behind the wall", false, false, {-0.5f, -0.5f, 8}, {0.5f, 0.5f, 9}, false},
        {"in front of the wall", false, false, {-0.5f, -0.5f, 3}, {0.5f, 0.5f, 4}, true},
        {"touching its face", false, false, {-0.5f, -0.5f, 5}, {0.5f, 0.5f, 5.5f}, true},
        {"beside it, beyond its edge", false, false, {6.0f, -0.5f, 8}, {7.0f, 0.5f, 9}, true},
        {"behind a gap in it", true, false, {-0.2f, -0.5f, 8}, {0.2f, 0.5f, 9}, true},
        {"behind it, off the gap", true, false, {-2.0f, -0.5f, 8}, {-1.5f, 0.5f, 9}, false},
        {"reaching behind the eye", false, false, {-0.5f, -0.5f, -1}, {0.5f, 0.5f, 9}, true},
        {"behind its back", false, true, {-0.5f, -0.5f, 8}, {0.5f, 0.5f, 9}, true},
    };
    for (const Case& c : cases) {
        OcclusionBuffer buffer;
        buffer.Begin(View(), 16.0f / 9.0f);
        // The wall at z = 5 spans x from -3 to 3, or has a 0.6 m gap in its middle.
        if (c.gap) {
            AddWall(buffer, 5, -3, -0.3f, c.backwards);
            AddWall(buffer, 5, 0.3f, 3, c.backwards);
        } else {
            AddWall(buffer, 5, -3, 3, c.backwards);
        }
        EXPECT_EQ(buffer.MayBeVisible(c.min, c.max, glm::mat4(1.0f)), c.visible) << c.name;
    }
}

TEST(OcclusionBufferTest, AWallCutByTheNearPlaneStillHides) {
    OcclusionBuffer buffer;
    buffer.Begin(View(), 16.0f / 9.0f);
    // A floor from behind the eye to far ahead, under it, and a box under that floor.
    std::vector<glm::vec3> p = {{-5, -1, -5}, {5, -1, -5}, {5, -1, 30}, {-5, -1, 30}};
    buffer.AddOccluder(p, {0, 2, 1, 0, 3, 2}, glm::mat4(1.0f));
    buffer.AddOccluder(p, {0, 1, 2, 0, 2, 3}, glm::mat4(1.0f));  // whichever way it faces the eye
    EXPECT_FALSE(buffer.MayBeVisible({-0.5f, -3, 6}, {0.5f, -2, 7}, glm::mat4(1.0f)));
    EXPECT_TRUE(buffer.MayBeVisible({-0.5f, -0.5f, 6}, {0.5f, 0.5f, 7}, glm::mat4(1.0f)));
    // Nothing drawn: everything may be seen.
    OcclusionBuffer empty;
    empty.Begin(View(), 16.0f / 9.0f);
    EXPECT_TRUE(empty.MayBeVisible({-0.5f, -0.5f, 50}, {0.5f, 0.5f, 51}, glm::mat4(1.0f)));
}

}  // namespace
