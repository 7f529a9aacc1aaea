/*
 * Makes books on request and hands them to the player after a short delay. SpawnAndTakeNewBook
 * copies the template, gives it a drawn look, and leaves the taking to a coroutine that touches
 * the book as the player would.
 */
#include "chapters/LibrarySpawnerManager.h"

#include <algorithm>

#include "chapters/LibrarySpawnerBehaviour.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/level/LevelRoot.h"
#include "platform/render/MeshRenderer.h"
#include "player/TakeableObject.h"

void LibrarySpawnerManager::Awake() {
    instance = this;
    // Spawners must register after this, or they are dropped from the list.
    spawners.clear();
}

void LibrarySpawnerManager::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void LibrarySpawnerManager::AddSpawner(LibrarySpawnerBehaviour* spawner) { spawners.push_back(spawner); }

// A count of 0 also gives 0, so the caller must rule out an empty list before indexing.
int LibrarySpawnerManager::DrawLook(int count) { return count <= 1 ? 0 : Random::Range(0, count - 1); }

void LibrarySpawnerManager::SpawnAndTakeNewBook(const Vector3& at) {
    LevelRoot* level = gameObject()->GetComponentInParent<LevelRoot>();
    GameObject* made = level ? level->Instantiate(book_template, at) : nullptr;
    TakeableObject* book = made ? made->GetComponent<TakeableObject>() : nullptr;
    if (!book) {
        Log::Debug("LibrarySpawnerManager", "no book template " + book_template);
        return;
    }
    if (!book_meshes.empty())
        if (GameObject* look = book_meshes[DrawLook(static_cast<int>(book_meshes.size()))].get()) {
            auto* from = look->GetComponent<MeshRenderer>();
            auto* to = made->GetComponent<MeshRenderer>();
            if (from && to) {
                to->shape = from->shape;
                to->SetMesh(from->sharedMesh());
                to->materials = from->materials;
            }
        }
    StartCoroutine(OnTakeNewBook(book));
    // Reached only when a book was made, so a missing template uses up none of the limit.
    ++spawnAmount;
}

Routine LibrarySpawnerManager::OnTakeNewBook(Ref<TakeableObject> book) {
    co_await WaitForSeconds(kTakeDelay);
    // The book may have been destroyed during the delay, hence the check.
    if (book) book->Touched(true, false, nullptr);
}
