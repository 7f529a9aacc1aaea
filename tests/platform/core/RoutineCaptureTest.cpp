// Waits built inline in a co_await with lambdas that own things: each capture must be released
// exactly once. (GCC 12 destroys such temporaries twice, which is why the game builds with clang.)
#include <memory>

#include "platform/core/Behaviour.h"
#include "support/TestWorld.h"

namespace {

class Waiter : public Behaviour {
public:
    std::shared_ptr<int> owned = std::make_shared<int>(7);
    bool done = false;

    Routine WaitOnCaptures() {
        std::shared_ptr<int> copy = owned;
        co_await WaitUntil([copy] { return *copy == 7; });
        co_await WaitWhile([copy, self = this] { return !self->owned; });
        done = true;
    }
};

class RoutineCaptureTest : public TestWorld {};

TEST_F(RoutineCaptureTest, ACaptureInAnInlineWaitIsReleasedOnce) {
    auto* w = Make("Waiter")->AddComponent<Waiter>();
    std::weak_ptr<int> watch = w->owned;
    w->StartCoroutine("Wait", w->WaitOnCaptures());
    Step(4);
    EXPECT_TRUE(w->done);
    EXPECT_EQ(watch.use_count(), 1) << "only the component still owns it";
}

TEST_F(RoutineCaptureTest, AStoppedRoutineReleasesTheCaptureOfItsWait) {
    auto* w = Make("Waiter")->AddComponent<Waiter>();
    *w->owned = 0;  // the first wait never ends
    std::weak_ptr<int> watch = w->owned;
    w->StartCoroutine("Wait", w->WaitOnCaptures());
    Step(2);
    w->StopCoroutine("Wait");
    EXPECT_EQ(watch.use_count(), 1);
}

}  // namespace
