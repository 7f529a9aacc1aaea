// The shafts of light in the school: the library pedestal's falls on it while it takes the book, the mask
// stand's rises through the stand, the hub's rises from the television; each is the beam its owner lights.
#include <gtest/gtest.h>

#include "chapters/MagicLibraryBehaviour.h"
#include "chapters/TvBehaviour.h"
#include "platform/core/Transform.h"
#include "platform/render/VolumetricLightBeam.h"
#include "player/MaskChargeAnimation.h"
#include "player/PlayerWorld.h"
#include "player/TakeableObject.h"

namespace {

class SchoolBeams : public PlayerWorld {
protected:
    void SetUp() override {
        OnLevel("school");
        StepPhysics(5);
    }
    template <class T>
    T* Owner(const std::string& name) {
        GameObject* g = level().Placed(name);
        if (!g) {
            Transform* t = level().gameObject()->transform().Find(name);
            g = t ? t->gameObject() : nullptr;
        }
        EXPECT_NE(g, nullptr) << name;
        return g ? g->GetComponent<T>() : nullptr;
    }
};

}  // namespace

TEST_F(SchoolBeams, EachOwnerLightsItsOwnBeamPointedAtWhatItShows) {
    struct Case {
        const char* what;
        VolumetricLightBeam* beam;
        GameObject* over;  // what the beam shows
        float upward;      // the beam's direction's height: 1 up, -1 down
    };
    auto* pedestal = Owner<MagicLibraryBehaviour>("library pedestal");
    auto* stand = Owner<MaskChargeAnimation>("mask pedestal/mask stand");
    auto* hub = Owner<TvBehaviour>("hub television");
    ASSERT_TRUE(pedestal && stand && hub);
    const Case cases[] = {
        {"the library pedestal's", pedestal->vlb.get(), pedestal->gameObject(), -1},
        {"the mask stand's", stand->vlb.get(), stand->gameObject(), 1},
        {"the hub's", hub->vlb.get(), hub->gameObject(), 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NE(c.beam, nullptr);
        const Transform& t = c.beam->transform();
        EXPECT_GT(t.forward().y * c.upward, 0.95f);
        // It passes over what it shows: the axis comes within a few centimetres of it.
        const Vector3 to = c.over->transform().position() - t.position();
        const Vector3 across = to - t.forward() * Vector3::Dot(to, t.forward());
        EXPECT_LT(across.magnitude(), 0.05f);
        EXPECT_LT(c.beam->color.a, 0.01f) << "unseen until its owner lights it";
    }
    EXPECT_EQ(pedestal->effect.get(), pedestal->vlb->gameObject());
    EXPECT_EQ(stand->effect.get(), stand->vlb->gameObject());
}

TEST_F(SchoolBeams, ThePedestalTakingTheBookLightsItsBeamAndPutsItOutAgain) {
    auto* pedestal = Owner<MagicLibraryBehaviour>("library pedestal");
    ASSERT_NE(pedestal, nullptr);
    VolumetricLightBeam* beam = pedestal->vlb.get();
    ASSERT_NE(beam, nullptr);
    EXPECT_FALSE(beam->gameObject()->activeInHierarchy());
    auto* book = Item<TakeableObject>("book", child->transform().position() + Vector3(0, 0.5f, 0.5f));
    book->id = MagicLibraryBehaviour::kBookID;
    book->Touched(true, false, nullptr);
    ASSERT_TRUE(child->Holds());
    pedestal->interactuable = true;  // the book lying on it was taken
    pedestal->Touched(true, false, nullptr);
    StepPhysics(2);
    EXPECT_TRUE(beam->gameObject()->activeInHierarchy());
    EXPECT_TRUE(std::find(VolumetricLightBeam::enabledBeams().begin(), VolumetricLightBeam::enabledBeams().end(), beam) !=
                VolumetricLightBeam::enabledBeams().end())
        << "drawn";
    Advance(1.1f);
    EXPECT_NEAR(beam->color.a, pedestal->end.a, 0.02f);
    EXPECT_GT(pedestal->end.a, 0.5f);
    Advance(4.2f);
    EXPECT_FALSE(beam->gameObject()->activeInHierarchy()) << "put out after the effect";
}
