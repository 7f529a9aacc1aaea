/*
 * Loads a scene, leaves it and loads it again, checking that the mesh built in its setup goes and
 * returns with it. The setup runs on every load and places a door whose cut has to close the
 * doorway each time.
 */
#include "platform/navigation/NavigationSystem.h"

#include <gtest/gtest.h>

#include "NavTestLevels.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/navigation/NavMeshCut.h"

using namespace navlevels;

TEST_F(NavWorld, TheMeshGoesWithTheSceneThatBuiltItAndComesBackWithIt) {
    NavMeshCut* cut = nullptr;
    engine().scenes().Register(0, "school", [&](Scene& s) {
        nav().BuildMesh(TwoRooms());
        GameObject* door = s.CreateGameObject("door");
        door->transform().SetPosition({10, 0, 5});
        cut = door->AddComponent<NavMeshCut>();
        // Full sizes here, not half extents: 2.4 m across closes the 2 m doorway.
        cut->SetRectangle({0.5f, 2.4f});
    });
    engine().scenes().Register(1, "menu", [](Scene&) {});

    engine().scenes().LoadScene(0);
    Step();
    ASSERT_NE(NavigationSystem::CurrentMesh(), nullptr);
    EXPECT_TRUE(cut->applied());
    EXPECT_FALSE(mesh().IsPathPossible({5, 0, 5}, {15, 0, 5}));

    engine().scenes().LoadScene(1);
    Step();
    EXPECT_EQ(NavigationSystem::CurrentMesh(), nullptr);

    engine().scenes().LoadScene(0);
    Step();
    ASSERT_NE(NavigationSystem::CurrentMesh(), nullptr);
    // Exactly one: the first load's cut must not be counted again.
    EXPECT_EQ(mesh().cutCount(), 1);
    EXPECT_FALSE(mesh().IsPathPossible({5, 0, 5}, {15, 0, 5}));
}
