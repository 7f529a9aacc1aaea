// The tweens of the world's looks: a burning object's material darkening to black and swapped for the
// burnt one, brought back to white, burnt out at once; a light beam's colour and opening.
#include <memory>

#include "TweenWorld.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/VolumetricLightBeam.h"
#include "platform/tween/Tweens.h"

namespace {

using EffectTweensTest = TweenWorld;

// A chair sharing the school's wood with a table; it burns with a copy of its own.
struct Burnable {
    std::shared_ptr<Material> wood, burnt, transition;
    MeshRenderer* chair = nullptr;
    MeshRenderer* table = nullptr;
    void Build(GameObject* chairObject, GameObject* tableObject) {
        wood = std::make_shared<Material>("wood");
        burnt = std::make_shared<Material>("burnt");
        burnt->color = {0.1f, 0.1f, 0.1f, 1};
        chair = chairObject->AddComponent<MeshRenderer>();
        table = tableObject->AddComponent<MeshRenderer>();
        chair->SetMaterial(wood);
        table->SetMaterial(wood);
        transition = std::make_shared<Material>(*wood);
        chair->SetMaterial(transition);
    }
    TweenPtr Blacken(float seconds) {
        return Tweens::DOColor(transition, Color::black(), seconds)->SetEase(Ease::Linear)->OnComplete([this] {
            chair->SetMaterial(burnt);
        });
    }
};

TEST_F(EffectTweensTest, ABurningMaterialDarkensOverTheBurnTimeAndIsThenSwappedForTheBurntOne) {
    Burnable b;
    b.Build(Make("chair"), Make("table"));
    b.Blacken(10);
    struct Case {
        float at;  // seconds since the burn began
        float grey;
        bool swapped;
    };
    const Case cases[] = {{2.5f, 0.75f, false}, {5, 0.5f, false}, {9.9f, 0.01f, false}, {10.1f, 0, true}};
    float now = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.at);
        Advance(c.at - now, 0.1f);
        now = c.at;
        EXPECT_NEAR(b.transition->color.r, c.grey, 0.011f);
        EXPECT_NEAR(b.transition->color.b, c.grey, 0.011f);
        EXPECT_EQ(b.chair->material() == b.burnt, c.swapped);
    }
    // The table's wood, shared with the chair at first, never changed.
    EXPECT_EQ(b.table->material(), b.wood);
    EXPECT_EQ(b.wood->color, Color::white());
}

TEST_F(EffectTweensTest, KillingAMaterialsTweensCompletingThemBurnsItOutAtOnce) {
    Burnable b;
    b.Build(Make("chair"), Make("table"));
    b.Blacken(10);
    Advance(1, 0.1f);
    EXPECT_EQ(Tweens::KillKey(b.transition.get(), true), 1);
    EXPECT_EQ(b.transition->color, Color::black());
    EXPECT_EQ(b.chair->material(), b.burnt);

    // Put out: back to white over 2 s; killed without completing, it stays where it got to.
    b.chair->SetMaterial(b.transition);
    Tweens::DOColor(b.transition, Color::white(), 2)->SetEase(Ease::Linear);
    Advance(1, 0.1f);
    EXPECT_NEAR(b.transition->color.g, 0.5f, 0.011f);
    EXPECT_EQ(Tweens::KillKey(b.transition.get()), 1);
    Advance(2, 0.1f);
    EXPECT_NEAR(b.transition->color.g, 0.5f, 0.011f);
    EXPECT_EQ(b.chair->material(), b.transition);
}

TEST_F(EffectTweensTest, AMaterialTweenRunsOnWhenItsLastHolderLetsGo) {
    std::weak_ptr<Material> watched;
    {
        auto m = std::make_shared<Material>("flash");
        watched = m;
        Tweens::DOColor(m, Color::black(), 1)->SetEase(Ease::Linear);
    }
    Advance(0.5f, 0.1f);
    ASSERT_FALSE(watched.expired());
    EXPECT_NEAR(watched.lock()->color.r, 0.5f, 0.011f);
    Advance(1, 0.1f);
    EXPECT_TRUE(watched.expired());  // let go once it ended
    EXPECT_FALSE(Tweens::DOColor(std::shared_ptr<Material>(), Color::black(), 1)->IsActive());
}

TEST_F(EffectTweensTest, ABeamsColourAndOpeningAreTweenedAndEndWithIt) {
    GameObject* go = Make("beam");
    auto* beam = go->AddComponent<VolumetricLightBeam>();
    const Color start{0.2f, 0.4f, 1, 0.5f}, end{1, 0.8f, 0.2f, 1};
    beam->color = start;
    beam->spotAngle = 20;
    Tweens::DOColor(beam, end, 4)->SetEase(Ease::Linear);
    Tweens::DOSpotAngle(beam, 120, 2.5f)->SetEase(Ease::Linear);
    Advance(1, 0.1f);
    EXPECT_NEAR(beam->color.r, 0.4f, 0.01f);
    EXPECT_NEAR(beam->color.a, 0.625f, 0.01f);
    EXPECT_NEAR(beam->spotAngle, 60, 0.5f);
    Advance(2, 0.1f);
    EXPECT_FLOAT_EQ(beam->spotAngle, 120);
    EXPECT_EQ(Tweens::Kill(beam), 1);  // the colour's, still running
    GameObject::Destroy(go);
    Step();
    EXPECT_FALSE(Tweens::DOSpotAngle(nullptr, 10, 1)->IsActive());
}

}  // namespace
