#pragma once

class GameObject;
class Scene;
class SocialNetworksManager;

// The main menu's follow-us window, built in code over the menu: a row per page, each with its coins
// while unpaid, and a close button; hidden. The menu's follow-us button gets the window's badge.
struct FollowUsScreen {
    static SocialNetworksManager* Build(Scene& scene, GameObject* menuRoot, GameObject* followButton);
};
