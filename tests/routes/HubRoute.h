#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "chapters/MuseumBehaviour.h"
#include "chapters/MuseumDoorButtonBehaviour.h"
#include "chapters/TvBehaviour.h"
#include "level/OpenCloseBehaviour.h"
#include "platform/core/GameObject.h"
#include "platform/storage/PlayerPrefs.h"
#include "progress/BuyItemSaveEvent.h"
#include "progress/ShopItemSaveDataPackage.h"
#include "progress/ShopManager.h"
#include "RouteWorld.h"

// The chapter hub in the bunker as a player comes to it: the grail cup found in the school, the bunker's
// door opened with its button from the labyrinth, shut and barred behind him, the cup put into the
// television from its platform. A returning player's save says what he has done before (the bunker, the
// chapters completed), as the shop keeps it.
class HubRoute : public RouteWorld {
protected:
    using S = OpenCloseBehaviour::openState;

    // The shop's owned items of a player who has played before: the bunker (100) and the pieces of the
    // chapters he completed; read by the game as it starts.
    static void OwnedFromEarlierRuns(const std::vector<int>& items) {
        ShopItemSaveDataPackage store;
        for (int id : items) store.AddItem({id});
        PlayerPrefs::SetString(ShopManager::shopdata_key, store.ToJSON());
    }

    // How often shop item `id` was granted for nothing in the queued save events; a sale counts as -100.
    static int FreeGrantsOf(int id) {
        int granted = 0;
        for (const LocalSaveDataEvent& e : Queued(DataEventType::BUY_ITEM)) {
            const BuyItemSaveEvent buy = BuyItemSaveEvent::FromJSON(e.properties);
            if (buy.id == id) granted += buy.price == 0 ? 1 : -100;
        }
        return granted;
    }

    // Once in the school: the hub's pieces, found by name.
    bool FindTheHub() {
        cup = player.Object("grail cup");
        button = player.Object("bunker door button");
        bar = player.Object("bunker door bar");
        door = player.Object("bunker secret door leaf");
        television = player.Object("hub television");
        platform = player.Object("tv platform");
        pedestal = player.Object("mask pedestal");
        tv = TvBehaviour::instance;
        return cup && button && bar && door && television && platform && pedestal && tv;
    }

    S DoorState() const { return door->GetComponent<OpenCloseBehaviour>()->state; }
    S BarState() const { return bar->GetComponent<OpenCloseBehaviour>()->state; }
    bool InBunker() const {
        const Vector3 f = player.Feet();
        return f.x > 40.2f && f.x < 48 && f.z > 14 && f.z < 30 && f.y < -2.0f;
    }
    bool Started(int chapterID) const {
        return tv->playingChapter && tv->currentChapter && tv->currentChapter->chapterID == chapterID;
    }

    // Into the bunker: the door opened by its button (beside it in the labyrinth), and through it.
    void EnterTheBunker() {
        if (InBunker()) return;
        auto* pressed = button->GetComponent<MuseumDoorButtonBehaviour>();
        if (DoorState() != S::OPENED)
            player.ActOn(*button, [&] { return DoorState() == S::OPENED || (pressed->touched && DoorState() == S::OPENING); }, 4);
        player.WaitUntil([&] { return DoorState() == S::OPENED; }, 3);
        player.WalkTo(Vector3(43.0f, -3.6f, 26.5f), 0.5f);  // a step in from its door
    }
    // The door shut behind him and barred, so that the hub and the pedestal take what he brings.
    void BarTheDoor() {
        EnterTheBunker();
        if (!InBunker()) return;
        if (DoorState() != S::CLOSED && DoorState() != S::CLOSED_FOREVER)
            player.ActOn(*door, [&] { return DoorState() == S::CLOSED; }, 4);
        player.ActOn(*bar, [&] { return BarState() == S::CLOSED; }, 4);
    }
    // Out again: the bar swung up and the door opened from inside.
    void LeaveTheBunker() {
        if (!InBunker()) return;
        if (BarState() != S::OPENED) player.ActOn(*bar, [&] { return BarState() == S::OPENED; }, 4);
        if (DoorState() != S::OPENED) player.ActOn(*door, [&] { return DoorState() == S::OPENED; }, 4);
    }
    bool Barred() const { return InBunker() && BarState() == S::CLOSED && DoorState() == S::CLOSED_FOREVER; }

    // The cup put into the television from the platform; the start's cut-scene plays out.
    void PutTheCupIn() {
        BarTheDoor();
        if (!Barred()) return;
        // On the platform the television is within reach: he looks at it from there.
        if (!player.WalkTo(platform->transform().position(), 0.25f)) return;
        PressAt(*television, [&] { return tv->playingChapter; });
        player.WaitUntil([&] { return tv->playingChapter && player.Playing(); }, 60);
    }

    // Looks at the target from where he stands and presses the action key; true once `done` holds.
    bool PressAt(GameObject& target, const std::function<bool()>& done) {
        if (!player.AimAt(target)) return false;
        player.Wait(0.5f);  // the action waits half a second after an earlier press
        player.Tap(KeyCode::E);
        return player.WaitUntil(done, 3);
    }

    // The route to the chapter's start, shared by every chapter: the cup, the bunker, the television.
    Route& ToTheTelevision(Route& route, int chapterID) {
        return route
            .Then("take the grail cup", [=, this] { return player.Holds(*cup) || Started(chapterID); },
                  [this] { player.Take(*cup); })
            .Then("open the bunker's door with its button", [=, this] { return InBunker() || Started(chapterID); },
                  [this] { EnterTheBunker(); })
            .Then("bar the bunker's door behind him", [=, this] { return Barred() || Started(chapterID); },
                  [this] { BarTheDoor(); })
            .Then("put the cup in the television from its platform",
                  [=, this] { return Started(chapterID) && player.Playing(); }, [this] { PutTheCupIn(); });
    }


    // Why a route failed for what is not the hub's, or nothing: the way planned through a door locked to the
    // child (the mesh keeps the locked doors open, for the nuns), or the run lost to the nun's three catches.
    std::string NotTheHubs(const Route& route) const {
        if (player.catches >= 3)
            return "the nun caught the child three times before the route's end (" + route.failure + ")\n" +
                   player.Journal(12);
        for (const std::string& line : player.journal)
            if (line.find("is locked") != std::string::npos && line.find("bunker") == std::string::npos)
                return "the walk is planned through a locked door: " + line + " (" + route.failure + ")\n" +
                       player.Journal(8);
        return "";
    }

    GameObject *cup = nullptr, *button = nullptr, *bar = nullptr, *door = nullptr, *television = nullptr,
               *platform = nullptr, *pedestal = nullptr;
    TvBehaviour* tv = nullptr;
};
