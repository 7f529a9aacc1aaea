#pragma once
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/InstanceSlot.h"
#include "platform/core/Ref.h"

class LibrarySpawnerBehaviour;
class TakeableObject;

// The library's books: a spawner touched makes a new book from the level's template, with one of the book
// looks, and puts it into the player's hand; a level hands out at most `maxBookAmount` of them.
class LibrarySpawnerManager : public Behaviour {
public:
    static inline InstanceSlot<LibrarySpawnerManager> instance;
    static constexpr float kTakeDelay = 0.02f;  // s

    int maxBookAmount = 10;
    int spawnAmount = 0;  // books handed out so far; never lowered
    std::vector<Ref<LibrarySpawnerBehaviour>> spawners;
    std::string book_template;                // the level's template of a book
    std::vector<Ref<GameObject>> book_meshes;  // book looks: a book takes the shape and material of one

    bool canSpawn() const { return spawnAmount < maxBookAmount; }
    void AddSpawner(LibrarySpawnerBehaviour* spawner);
    // A new book at `at`, taken into the hand a moment later.
    void SpawnAndTakeNewBook(const Vector3& at);
    // The book look drawn for `count` looks: uniform over all but the last (one look: that one).
    static int DrawLook(int count);

    void Awake() override;
    void OnDestroy() override;

private:
    Routine OnTakeNewBook(Ref<TakeableObject> book);
};
