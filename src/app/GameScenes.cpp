/*
 * Registers the scenes under build indexes 0 to 5, each with a builder that leaves its scene
 * empty.
 */
#include "app/GameScenes.h"

#include "platform/core/SceneManager.h"

void GameScenes::RegisterAll(SceneManager& scenes) {
    scenes.Register(0, "Logo", [](Scene&) {});
    scenes.Register(1, "Configuration", [](Scene&) {});
    scenes.Register(2, "MainMenu", [](Scene&) {});
    scenes.Register(3, "PlayMenu", [](Scene&) {});
    scenes.Register(4, "Intro", [](Scene&) {});
    scenes.Register(5, "myScene", [](Scene&) {});
}
