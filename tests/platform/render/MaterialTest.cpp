// Materials are shared values with named properties; a renderer's first material is material().
#include "platform/render/Material.h"

#include <memory>

#include "platform/core/GameObject.h"
#include "platform/render/MeshRenderer.h"
#include "support/TestWorld.h"

namespace {

using MaterialTest = TestWorld;

TEST_F(MaterialTest, NamedFloatsAndColours) {
    Material m("letter");
    EXPECT_FALSE(m.HasProperty("_Alpha"));
    // An unset float reads as 0, so only HasProperty can tell it from one set to 0.
    EXPECT_FLOAT_EQ(m.GetFloat("_Alpha"), 0.0f);
    m.SetFloat("_Alpha", 0.25f);
    EXPECT_TRUE(m.HasProperty("_Alpha"));
    EXPECT_FLOAT_EQ(m.GetFloat("_Alpha"), 0.25f);

    m.SetColor("_Color", Color(1, 0, 0, 0.5f));
    EXPECT_EQ(m.color, Color(1, 0, 0, 0.5f));
    // Setting "_Color" writes the color field itself; another name is kept apart, so the red set
    // above must survive this.
    m.SetColor("_TintColor", Color(0, 1, 0, 1));
    EXPECT_EQ(m.GetColor("_TintColor"), Color(0, 1, 0, 1));
    EXPECT_EQ(m.color, Color(1, 0, 0, 0.5f));
    EXPECT_EQ(m.mainTextureScale, Vector2::one());
}

TEST_F(MaterialTest, AChangeShowsOnEveryHolderAndACopyIsIndependent) {
    auto shared = std::make_shared<Material>("water");
    auto* a = Make("a")->AddComponent<MeshRenderer>();
    auto* b = Make("b")->AddComponent<MeshRenderer>();
    a->SetMaterial(shared);
    b->SetMaterial(shared);
    // Both renderers point to one material, so a write through a's is seen through b's.
    a->material()->mainTextureOffset = Vector2(0, 0.5f);
    EXPECT_EQ(b->material()->mainTextureOffset, Vector2(0, 0.5f));

    auto copy = std::make_shared<Material>(*shared);
    // The copy has a property table of its own; were it shared, the original would gain "_Alpha"
    // here.
    copy->SetFloat("_Alpha", 1);
    EXPECT_FALSE(shared->HasProperty("_Alpha"));
}

TEST_F(MaterialTest, OwnMaterialCopiesTheFirstMaterialOnce) {
    auto shared = std::make_shared<Material>("sheet");
    auto* a = Make("a")->AddComponent<MeshRenderer>();
    auto* b = Make("b")->AddComponent<MeshRenderer>();
    a->materials = {shared, shared};
    b->SetMaterial(shared);

    // The first call puts a copy in slot 0, and later calls return that same copy. Slot 1 keeps
    // the shared material, although both slots began with the same pointer.
    auto own = a->OwnMaterial();
    EXPECT_NE(own, shared);
    EXPECT_EQ(a->OwnMaterial(), own);
    EXPECT_EQ(a->material(), own);
    EXPECT_EQ(a->materials[1], shared);
    own->color = Color::black();
    EXPECT_EQ(b->material()->color, Color::white());
}

TEST_F(MaterialTest, ARendererWithoutMaterialsHasNone) {
    auto* r = Make("a")->AddComponent<MeshRenderer>();
    EXPECT_EQ(r->material(), nullptr);
    EXPECT_EQ(r->OwnMaterial(), nullptr);
}

}  // namespace
