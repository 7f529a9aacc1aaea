// Finding objects and components across the loaded scenes.
#include "Journal.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "support/TestWorld.h"

namespace {

using GameObjectTest = TestWorld;

// Checks the lookups that find objects and components by name, tag and type, over all loaded
// scenes or along one branch of the hierarchy. Marker carries an id that tells the results apart,
// and SpecialMarker shows that a search for a base type also finds derived ones. The tests then
// load a scene, deactivate or destroy objects, and look again.
struct Marker : Component {
    int id = 0;
};
struct SpecialMarker : Marker {};

TEST_F(GameObjectTest, FindObjectsOfTypeSearchesEveryLoadedSceneAndSkipsInactiveOnes) {
    engine().scenes().Register(1, "one", [](Scene& s) { s.CreateGameObject("in one")->AddComponent<Marker>()->id = 1; });
    GameObject* keeper = Make("keeper");
    keeper->AddComponent<SpecialMarker>()->id = 2;
    DontDestroyOnLoad(keeper);
    engine().scenes().LoadScene(1);
    Step();
    // Made after the load, which would otherwise have removed it with the old scene.
    GameObject* hidden = Make("hidden");
    hidden->AddComponent<Marker>()->id = 3;
    hidden->SetActive(false);

    std::vector<int> ids;
    for (Marker* m : GameObject::FindObjectsOfType<Marker>()) ids.push_back(m->id);
    // The loaded scene's object comes before the kept one, although keeper was created first.
    EXPECT_EQ(ids, (std::vector<int>{1, 2}));
    EXPECT_EQ(GameObject::FindObjectsOfType<Marker>(true).size(), 3u);
    ASSERT_NE(GameObject::FindObjectOfType<SpecialMarker>(), nullptr);
    EXPECT_EQ(GameObject::FindObjectOfType<SpecialMarker>()->id, 2);
    EXPECT_EQ(GameObject::FindObjectOfType<Marker>()->id, 1);
    EXPECT_EQ(GameObject::FindObjectOfType<Host>(), nullptr);
}

TEST_F(GameObjectTest, AnObjectBeingDestroyedIsNoLongerFound) {
    GameObject* go = Make("target");
    go->tag = "Player";
    go->AddComponent<Marker>();
    EXPECT_EQ(GameObject::Find("target"), go);
    EXPECT_EQ(GameObject::FindWithTag("Player"), go);
    Destroy(go);
    // No Step has run since Destroy, so lookups must skip an object as soon as it is marked, not
    // when it is removed.
    EXPECT_EQ(GameObject::Find("target"), nullptr);
    EXPECT_EQ(GameObject::FindWithTag("Player"), nullptr);
    EXPECT_EQ(GameObject::FindObjectOfType<Marker>(), nullptr);
}

TEST_F(GameObjectTest, ComponentLookupInChildrenAndParents) {
    GameObject* root = Make("root");
    GameObject* mid = Make("mid");
    GameObject* leaf = Make("leaf");
    mid->transform().SetParent(&root->transform());
    leaf->transform().SetParent(&mid->transform());
    auto* rootMarker = root->AddComponent<Marker>();
    auto* leafMarker = leaf->AddComponent<SpecialMarker>();
    // The search starts at the object itself, so leaf finds its own marker, while mid has none and
    // goes up to root.
    EXPECT_EQ(leaf->GetComponentInParent<Marker>(), leafMarker);
    EXPECT_EQ(mid->GetComponentInParent<Marker>(), rootMarker);
    EXPECT_EQ(mid->GetComponentInChildren<SpecialMarker>(), leafMarker);
    EXPECT_EQ(root->GetComponentsInChildren<Marker>().size(), 2u);
    leaf->SetActive(false);
    EXPECT_EQ(mid->GetComponentInChildren<SpecialMarker>(), nullptr);
    EXPECT_EQ(mid->GetComponentInChildren<SpecialMarker>(true), leafMarker);
}

}  // namespace
