#pragma once
#include <string>
#include <vector>

class LevelDescription;

// What the game's code takes for granted of the level it is played in, checked on the level's scene data
// before the game scene starts: a level that breaks a rule does not start, and each message names the
// object and the rule ("object \"positions/place GYM\": ...").
//
// Every level:
// - the child's start, a marker "player start";
// - markers of the nun's places (PositionBehaviour) need the places' registry (PositionsController), and
//   a level has at most one registry;
// - an id that the puzzles look up (a TouchableElement's or a carried item's) is on one object only, except
//   the ids several objects share by design (mask pieces and the explosive doll, ghost hands, gas bottles).
// A level the nun hunts in (one with the places' registry), also:
// - every place has exactly one centre marker among its active markers;
// - there is a place of each kind she asks for: a common zone, a room she searches, and a spot where she may
//   start a day;
// The game's own level (the school the menus lead into), whatever it holds, also:
// - the places' registry, and with it every rule of a level the nun hunts in;
// - every id the game's code tests is present;
// - one item placement (ItemsManager), whose reorderableItems hold a CUP entry naming the grail cup and whose
//   cupStartPosition names the cup's start place;
// - each of the creators' collectibles, once.
// A trial level opened with --level (a test house, a hall of doors) is spared those: it holds only what
// it tries out.
// Load also makes the level's placed objects off-stage (LevelBuilder::Check), so that each class's own rules
// (a locker's door, a quick spot's box, ...) and the kinds of the objects its references name are tested
// before the game scene starts.
class LevelRules {
public:
    enum class Scope { Game, Trial };

    static std::vector<std::string> Check(const LevelDescription& level, Scope scope = Scope::Game);

    // Reads a level file with the game's tags, layers and components, then checks it, its placed objects'
    // class rules included (this needs a running engine). Every message (the file's own problems or a broken
    // rule) is logged; `out` is written only when there is none.
    static std::vector<std::string> Load(const std::string& path, LevelDescription& out, Scope scope = Scope::Game);

    // The ids the game's code tests on level objects, each with what it is.
    struct FixedId {
        int id;
        const char* what;
        bool shared;  // several objects may carry it
    };
    static const std::vector<FixedId>& FixedIds();
    // The creators' collectibles the game's level holds, one of each, by class.
    static const std::vector<const char*>& Collectibles();
};
