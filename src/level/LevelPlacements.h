#pragma once
#include <string>
#include <vector>

class LevelRoot;
class Scene;

// Puts the game's objects on a built level at its named markers and volumes, until the level files carry
// placed objects of their own:
// - "item book" (a book with a body that can be thrown), "item key" (a small key without a body), "item torch";
// - "pushable box", a loose box the child pushes;
// - "climb bottom" and "climb top", the two ends of a climbing jump point on the box "climb crate";
// - the trigger volume "ladder volume" becomes the ladder whose navigation link is "ladder".
// Returns the names of what it placed.
struct LevelPlacements {
    static std::vector<std::string> Place(Scene& scene, LevelRoot& level);
};
