// A hanging chain: links hung in a straight column 0.01 apart, each hinged about Z to the one above.
#include "foundation/ChainBehaviour.h"

#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/HingeJoint.h"
#include "platform/physics/Rigidbody.h"
#include "support/TestWorld.h"

namespace {

class ChainBehaviourTest : public TestWorld {
protected:
    // A chain of `links` links whose model is `linkLength` tall, all placed at the anchor's position,
    // built inactive and then switched on, as the level loader does.
    GameObject* MakeChain(int links, float linkLength) {
        GameObject* anchor = Make("chain");
        anchor->SetActive(false);
        anchor->transform().SetPosition({2, 5, -1});
        anchor->AddComponent<Rigidbody>()->isKinematic = true;
        for (int i = 0; i < links; ++i) {
            GameObject* link = Make("link" + std::to_string(i));
            link->transform().SetParent(&anchor->transform(), false);
            link->transform().localPosition = {0, -0.3f, 0};
            auto* box = link->AddComponent<BoxCollider>();
            box->size = {0.1f, linkLength, 0.1f};
            box->center = {0, -linkLength / 2, 0};
            link->AddComponent<Rigidbody>();
            link->AddComponent<HingeJoint>();
            GameObject* model = Make("model");
            model->transform().SetParent(&link->transform(), false);
            model->transform().localScale = {0.1f, linkLength, 0.1f};
        }
        anchor->AddComponent<ChainBehaviour>();
        anchor->SetActive(true);
        return anchor;
    }
    static GameObject* Link(GameObject* chain, int i) { return chain->transform().GetChild(i)->gameObject(); }
};

TEST_F(ChainBehaviourTest, LinksHangInAColumnEachHingedToTheOneAbove) {
    GameObject* chain = MakeChain(4, 0.5f);
    Vector3 top(2, 4.7f, -1);
    for (int i = 0; i < 4; ++i) {
        GameObject* link = Link(chain, i);
        EXPECT_EQ(link->transform().position(), top - Vector3(0, 0.51f * static_cast<float>(i), 0)) << i;
        auto* hinge = link->GetComponent<HingeJoint>();
        Rigidbody* above = i == 0 ? chain->GetComponent<Rigidbody>() : Link(chain, i - 1)->GetComponent<Rigidbody>();
        EXPECT_EQ(hinge->connectedBody, above) << i;
        EXPECT_EQ(hinge->axis, Vector3(0, 0, 1)) << i;
    }
}

TEST_F(ChainBehaviourTest, TheChainStaysHangingUnderGravity) {
    GameObject* chain = MakeChain(3, 0.4f);
    std::vector<Vector3> hung;
    for (int i = 0; i < 3; ++i) hung.push_back(Link(chain, i)->transform().position());
    Advance(1.0f);
    // Free, the links would have fallen about 5 m by now.
    for (int i = 0; i < 3; ++i) EXPECT_LT(Vector3::Distance(Link(chain, i)->transform().position(), hung[i]), 0.05f) << i;
}

TEST_F(ChainBehaviourTest, AChainWithoutLinksIsLeftAlone) {
    GameObject* anchor = Make("chain");
    auto* c = anchor->AddComponent<ChainBehaviour>();
    EXPECT_EQ(c->mTrans, &anchor->transform());
    EXPECT_TRUE(Logged("[ChainBehaviour] chain: no links"));
}

}  // namespace
