#pragma once
#include <algorithm>
#include <cmath>
#include <set>
#include <cstdio>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/navigation/NavMesh.h"
#include "platform/navigation/NavigationSystem.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/render/TextLabel.h"
#include "progress/ShopItemSaveDataPackage.h"
#include "progress/ShopManager.h"
#include "RouteWorld.h"

// The puzzles' routes: a returning player whose store already owns the chapters he completed (their shop
// items, as the pedestal granted them) and the bunker's opening, so that the puzzles their chapters gate
// answer; the school entered from the menus as every route enters it.
class PuzzleRouteWorld : public RouteWorld {
protected:
    // The shop items that record the chapters' completions, by chapter id 1 to 7; the bunker's is 100.
    static constexpr int kChapterItems[] = {104, 103, 106, 102, 101, 105, 107};
    static constexpr int kBunkerItem = 100;

    // The player's store: the chapters `done` (ids) and the bunker owned.
    static void Completed(const std::set<int>& done) {
        ShopItemSaveDataPackage store;
        store.AddItem({kBunkerItem});
        for (int id : done) store.AddItem({kChapterItems[id - 1]});
        PlayerPrefs::SetString(ShopManager::shopdata_key, store.ToJSON());
    }
    // The text a player reads on the label `name` in the school ("" when there is none).
    std::string Reads(const std::string& name) const {
        GameObject* o = player.Object(name);
        TextLabel* t = o ? o->GetComponent<TextLabel>() : nullptr;
        return t ? t->text : std::string();
    }
    // Why the child cannot come to `thing` when the school is at fault, or "" when nothing keeps him from
    // it: it fell out of the world, no way of the mesh leads near it, or no spot he can reach lets his hand
    // touch it.
    std::string OutOfReach(GameObject& thing) const {
        const Vector3 at = thing.transform().position();
        char where[96];
        std::snprintf(where, sizeof where, " (%.1f %.1f %.1f)", at.x, at.y, at.z);
        if (at.y < -10) return thing.name + " fell out of the world" + where;
        NavMesh* mesh = NavigationSystem::CurrentMesh();
        const NavMesh::Hit below = mesh ? mesh->NearestPoint(at - Vector3::up() * 1.2f) : NavMesh::Hit{};
        if (mesh && below.found && !mesh->IsPathPossible(player.Feet(), below.position)) {
            std::string doors;
            for (const std::string& line : player.journal)
                if (line.find(" is locked") != std::string::npos) doors = "; " + line.substr(line.find("] ") + 2);
            return "no way of the navigation mesh leads to " + thing.name + where + doors;
        }
        // Below the floor it lies on: sunk into it.
        RaycastHit floor;
        if (Physics::Raycast(at + Vector3::up() * 1.0f, -Vector3::up(), floor, 1.5f) && floor.point.y > at.y + 0.02f &&
            floor.collider && floor.collider->gameObject() != &thing)
            return thing.name + " sank into the floor" + where;
        Vector3 feet;
        if (!player.StandingPointFor(at, feet)) return thing.name + " lies where no spot of the child's reaches it" + where;
        return "";
    }
    // The school's fault that stopped `route` at one of its goals, each goal named with the thing it goes
    // to; "" when the route failed at a goal whose thing the child can reach (the route's own failure).
    std::string FaultOnTheWay(const Route& route, const std::vector<std::pair<std::string, GameObject*>>& things) const {
        for (const auto& [goal, thing] : things)
            if (thing && route.failure.find(goal) != std::string::npos) {
                const std::string why = OutOfReach(*thing);
                if (!why.empty()) return "stopped at \"" + goal + "\": " + why;
            }
        return "";
    }
    // One press on `part`: true once what it moves shows the change (`changed`).
    bool PressOnce(GameObject& part, const std::function<bool()>& changed, float seconds = 1.5f) {
        return player.ActOn(part, changed, seconds);
    }
};
