#pragma once
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "chapters/CodeDrawerBehaviour.h"
#include "chapters/GreekLetterCodeBehaviour.h"
#include "chapters/MausoleoDoorBehaviour.h"
#include "chapters/MausoleoStonesBehaviour.h"
#include "chapters/MausoleumStone.h"
#include "chapters/MausoleumStoneHole.h"
#include "chapters/TombBehaviour.h"
#include "chapters/TombDoorBehaviour.h"
#include "chapters/TombItem.h"
#include "chapters/TombsManager.h"
#include "level/OpenCloseBehaviour.h"
#include "level/StrongBoxBehaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Quaternion.h"
#include "platform/render/TextLabel.h"
#include "platform/ui/Text.h"
#include "routes/player/Route.h"
#include "routes/player/ScriptedPlayer.h"
#include "screens/MessagesManager.h"

// The cemetery's goals as a player sets them, for every route that goes through it: the puzzle nun's name
// read off the blackboard by the gate, her book found among the tombs and the Greek code on her tomb's plate
// set on the drawer's three letter wheels, the drawer opened; the shovel taken and the tombs dug open. Each
// goal reads only what the school shows (the labels, the wheels, what lies in an open coffin). Beyond the
// tombs, the mausoleum: the sun stone from the nun's safe (its key on her bed), the moon stone from the wheel
// drawer and the ground stone from the children's coffin that hides it, each set in its hole of the plaque,
// and the mausoleum's doors opened.
class CemeteryChain {
public:
    using S = OpenCloseBehaviour::openState;

    explicit CemeteryChain(ScriptedPlayer& player) : player_(player) {}

    // Once the tombs are drawn: the cemetery's pieces by name; false when one is missing.
    bool Find() {
        tombs = TombsManager::instance;
        GameObject* cemetery = player_.Object("cemetery");
        drawer = cemetery ? cemetery->GetComponent<CodeDrawerBehaviour>() : nullptr;
        board = player_.Object("cemetery blackboard");
        shovel = player_.Object("shovel");
        return tombs && drawer && drawer->drawer && drawer->greekLetters.size() == 3 && board && shovel;
    }
    // The mausoleum's plaque, its holes and doors, the loose stones, the safe and its key; false when one is
    // missing.
    bool FindTheMausoleum() {
        stones = tombs ? tombs->stonesBehaviour.get() : nullptr;
        safeKey = player_.Object("safe key");
        GameObject* door = player_.Object("safe door");
        safe = door ? door->GetComponent<StrongBoxBehaviour>() : nullptr;
        for (const char* kind : {"sun", "moon", "ground"}) {
            loose.push_back(player_.Object(std::string(kind) + " stone"));
            holes.push_back(player_.Object(std::string("stone hole ") + kind));
            shown.push_back(player_.Object(std::string("set ") + kind + " stone"));
        }
        bool found = stones && stones->doors.size() == 2 && safeKey && safe;
        for (size_t k = 0; k < 3; ++k) found = found && loose[k] && holes[k] && shown[k];
        return found;
    }
    bool DrawerOpen() const { return drawer->drawer->state == S::OPENING || drawer->drawer->state == S::OPENED; }

    // The name read on the board, her tomb's plate read by her book, the wheels turned to it, the drawer
    // opened. `past` holds once the route has gone beyond what the drawer gives.
    Route& OpenTheWheelDrawer(Route& route, const std::function<bool()>& past = [] { return false; }) {
        const auto opened = [this, past] { return DrawerOpen() || past(); };
        route.Then("read the puzzle nun's name on the blackboard", [this, opened] { return !name.empty() || opened(); },
                   [this] {
                       player_.WalkTo(board->transform().position(), 1.5f);
                       name = NameOnTheBoard();
                       player_.Note("the board names " + name);
                   })
            .Then("find her book among the tombs and read her tomb's plate", [this, opened] { return !plate.empty() || opened(); },
                  [this] { ReadHerPlate(); });
        for (int i = 0; i < 3; ++i)
            route.Then("turn wheel " + std::to_string(i + 1) + " to the plate's letter",
                       [this, i, opened] {
                           const std::vector<int> code = Letters(plate);
                           return opened() || (code.size() == 3 && drawer->greekLetters[i]->currentID == code[i]);
                       },
                       [this, i] {
                           const std::vector<int> code = Letters(plate);
                           if (code.size() == 3) SetWheel(*drawer->greekLetters[i], code[i]);
                       });
        return route.Then("open the wheel drawer", opened,
                          [this] { player_.ActOn(*drawer->drawer->gameObject(), [this] { return DrawerOpen(); }); });
    }

    // The whole chain to the mausoleum's inside: the sun stone from the safe, the moon stone from the wheel
    // drawer, the ground stone from the coffin that hides it, each set, the doors opened. `past` holds once the
    // route has gone beyond the mausoleum's doors (what lies inside taken).
    Route& OpenTheMausoleum(Route& route, const std::function<bool()>& past = [] { return false; }) {
        const auto inside = [this, past] { return MausoleumOpen() || past(); };
        const auto sunSet = [this, inside] { return Set(kSun) || inside(); };
        route.Then("take the safe key from the nun's bed",
                   [this, sunSet] { return player_.Holds(*safeKey) || safe->state != S::CLOSED_BY_KEY || sunSet(); },
                   [this] { player_.Take(*safeKey); })
            .Then("put the safe key into the safe's lock", [this, sunSet] { return safe->state != S::CLOSED_BY_KEY || sunSet(); },
                  [this] { player_.ActOn(*safe->gameObject(), [this] { return safe->state != S::CLOSED_BY_KEY; }); })
            .Then("turn the safe's crank to open it", [this, sunSet] { return safe->opened || sunSet(); },
                  [this] {
                      player_.WaitUntil([this] { return safe->interactuable; }, 2);
                      player_.ActOn(*safe->gameObject(), [this] { return safe->opened; });
                  });
        TakeAndSet(route, kSun, "take the sun stone from the safe", inside);
        OpenTheWheelDrawer(route, [this, inside] { return Set(kMoon) || player_.Holds(*loose[kMoon]) || inside(); });
        TakeAndSet(route, kMoon, "take the moon stone from the wheel drawer", inside);
        route.Then("dig the children's tombs open until the ground stone shows",
                   [this, inside] { return Unearthed() || inside(); },
                   [this] {
                       for (TombBehaviour* tomb : ChildrensTombs()) {
                           if (!Open(*tomb) && !(DigOut(*tomb) && LiftTheLid(*tomb))) return;
                           if (StoneTomb() == tomb) return;
                       }
                   });
        TakeAndSet(route, kGround, "take the ground stone from the open coffin", inside);
        return route.Then("open the mausoleum's doors", inside, [this] {
            player_.ActOn(*stones->doors.front()->gameObject(), [this] { return MausoleumOpen(); }, 5);
        });
    }
    // A stone taken where it lies and set in its hole of the plaque.
    Route& TakeAndSet(Route& route, int kind, const std::string& take, const std::function<bool()>& past) {
        const char* names[] = {"sun", "moon", "ground"};
        return route.Then(take, [=, this] { return player_.Holds(*loose[kind]) || Set(kind) || past(); },
                          [=, this] { player_.Take(*loose[kind]); })
            .Then(std::string("set the ") + names[kind] + " stone in its hole", [=, this] { return Set(kind) || past(); },
                  [=, this] {
                      if (player_.ActOn(*holes[kind], [=, this] { return Set(kind); })) ReadTheMessage();
                  });
    }
    // What the message box reads as each stone is set, in the order they were set: the stones set so far.
    std::vector<std::string> countsRead;
    void ReadTheMessage() {
        MessagesManager* box = MessagesManager::instance;
        countsRead.push_back(box && box->IsShown() && box->label ? box->label->text : std::string("(no message)"));
    }
    static constexpr int kSun = 0, kMoon = 1, kGround = 2;
    // The stone of that kind shows in its hole.
    bool Set(int kind) const { return shown[kind]->activeSelf(); }
    // Both leaves swung open to their stops: the three stones set and neither leaf left to touch.
    bool MausoleumOpen() const {
        if (stones->stoneAmount() != MausoleoStonesBehaviour::kKinds) return false;
        for (const Ref<MausoleoDoorBehaviour>& leaf : stones->doors)
            if (leaf->interactuable ||
                Quaternion::Angle(leaf->transform().localRotation, Quaternion::Euler(leaf->rotationOpened)) > 2.0f)
                return false;
        return true;
    }
    // The children's tombs, told by their bare headstones, in the cemetery's order.
    std::vector<TombBehaviour*> ChildrensTombs() const {
        std::vector<TombBehaviour*> found;
        for (int t = 1;; ++t) {
            GameObject* o = player_.Object("tomb " + std::to_string(t));
            TombBehaviour* tomb = o ? o->GetComponent<TombBehaviour>() : nullptr;
            if (!tomb) return found;
            if (AChildsTomb(*tomb)) found.push_back(tomb);
        }
    }
    // The opened tomb in whose coffin the ground stone lies for all to see, or null.
    TombBehaviour* StoneTomb() const {
        GameObject& stone = *loose[kGround];
        if (!stone.activeInHierarchy()) return nullptr;
        for (TombBehaviour* tomb : ChildrensTombs()) {
            const Vector3 d = stone.transform().position() - tomb->transform().position();
            if (Open(*tomb) && std::fabs(d.x) < 0.7f && std::fabs(d.z) < 1.05f) return tomb;
        }
        return nullptr;
    }

    // The tomb dug out in two strokes of the shovel (taken first when not in the hand); true once dug out.
    bool DigOut(TombBehaviour& tomb) {
        if (!player_.Holds(*shovel) && !player_.Take(*shovel)) return false;
        for (int stroke = 0; stroke < 2 && tomb.digProgression < 2; ++stroke) {
            const int before = tomb.digProgression;
            player_.ActOn(*tomb.gameObject(), [&] { return tomb.digProgression != before; });
        }
        return tomb.digProgression >= 2;
    }
    // The ground stone is out of the earth: set, in the hand, in its opened coffin, or lying out of every tomb
    // (let go where a catch took the child on his way to the plaque).
    bool Unearthed() const {
        GameObject& stone = *loose[kGround];
        if (Set(kGround) || player_.Holds(stone) || StoneTomb()) return true;
        if (!stone.activeInHierarchy()) return false;
        for (int t = 1;; ++t) {
            GameObject* o = player_.Object("tomb " + std::to_string(t));
            if (!o) return true;
            const Vector3 d = stone.transform().position() - o->transform().position();
            if (std::fabs(d.x) < 0.7f && std::fabs(d.z) < 1.05f) return false;
        }
    }
    // The dug tomb's coffin lid lifted and thrown off; true once lifted.
    bool LiftTheLid(TombBehaviour& tomb) {
        if (!tomb.ataud_door) return false;
        TombDoorBehaviour& lid = *tomb.ataud_door;
        return player_.ActOn(*lid.gameObject(), [&] { return lid.used; });
    }
    static bool Open(const TombBehaviour& tomb) { return tomb.ataud_door && tomb.ataud_door->used; }
    // A children's tomb, as the player tells them: no nun's book on its headstone.
    static bool AChildsTomb(const TombBehaviour& tomb) { return !tomb.nunBook || !tomb.nunBook->activeInHierarchy(); }

    // The letters of a plate, as the wheels number them; empty when a letter is none of the cemetery's.
    std::vector<int> Letters(const std::string& text) const {
        std::vector<int> out;
        for (size_t at = 0; at < text.size();) {
            bool found = false;
            for (const GreekCaracter& c : tombs->caracters)
                if (!c.caracterString.empty() && text.compare(at, c.caracterString.size(), c.caracterString) == 0) {
                    out.push_back(static_cast<int>(c.letter));
                    at += c.caracterString.size();
                    found = true;
                    break;
                }
            if (!found) return {};
        }
        return out;
    }
    // The name on the blackboard's plate that shows: its label's text.
    std::string NameOnTheBoard() const {
        for (const Ref<GameObject>& plate : tombs->blackboard_nun_names) {
            if (!plate || !plate->activeInHierarchy()) continue;
            for (TextLabel* t : plate->GetComponentsInChildren<TextLabel>())
                if (!t->text.empty()) return t->text;
        }
        return "";
    }
    // The tombs' books walked to one by one until the one with her name: its tomb's plate read.
    void ReadHerPlate() {
        for (const Ref<TombBehaviour>& tomb : tombs->nunTombs) {
            if (!tomb->nunBook || !tomb->nunBook->activeInHierarchy()) continue;
            // Read where he stands before it, not from afar.
            if (!player_.WalkTo(tomb->nunBook->transform().position(), 1.2f)) continue;
            TextLabel* book = tomb->nunBook->GetComponentInChildren<TextLabel>();
            if (!book || book->text != name || !tomb->codeText) continue;
            plate = tomb->codeText->text;
            player_.Note("her plate reads " + plate);
            return;
        }
    }
    // Turns the wheel until it faces `letter`, each turn seen to its end.
    bool SetWheel(GreekLetterCodeBehaviour& wheel, int letter) {
        for (int i = 0; i < GreekLetterCodeBehaviour::kLetters && wheel.currentID != letter; ++i) {
            const int before = wheel.currentID;
            if (!player_.ActOn(*wheel.gameObject(), [&] { return wheel.currentID != before; }, 1.5f)) return false;
            player_.WaitUntil([&] { return wheel.canRotate; }, 2);
        }
        return wheel.currentID == letter;
    }

    TombsManager* tombs = nullptr;
    CodeDrawerBehaviour* drawer = nullptr;
    GameObject *board = nullptr, *shovel = nullptr;
    std::string name, plate;  // what the player read: the puzzle nun's name, her tomb's plate
    MausoleoStonesBehaviour* stones = nullptr;
    StrongBoxBehaviour* safe = nullptr;
    GameObject* safeKey = nullptr;
    std::vector<GameObject*> loose, holes, shown;  // by kind: sun, moon, ground

private:
    ScriptedPlayer& player_;
};
