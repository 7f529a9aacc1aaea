/*
 * Tells the component registry which fields a level file may set on the lift's and the gallery's
 * classes, and which rules a placed object must keep. Each rule pairs a text saying what is
 * required with a test that returns true when the object has it. Register runs Lift and Gallery on
 * the same registry, where "TouchableElement" is looked up by name for the classes that extend it.
 */
#include "level/MachinesComponents.h"

#include "level/ElevatorBehaviour.h"
#include "level/ElevatorButtonBehaviour.h"
#include "level/ElevatorCageTrigger.h"
#include "level/ElevatorMechanicSystemBehaviour.h"
#include "level/ExplosiveDollTakeable.h"
#include "level/MiniGameGunBehaviour.h"
#include "level/MiniGameLogicBehaviour.h"
#include "level/MinigameTargetComponent.h"
#include "level/OpenCloseBehaviour.h"
#include "level/ShootMinigameCardBoardBehaviour.h"
#include "level/TouchableChickenMachine.h"
#include "platform/render/TextLabel.h"
#include "platform/ui/Text.h"
#include "player/TakeableObject.h"
#include "platform/animation/Animation.h"
#include "player/GumBallFields.h"
#include "player/GumgunTakeable.h"
#include "player/TakeableBootsOfHaste.h"

namespace {

void Lift(ComponentRegistry& r) {
    using E = ElevatorBehaviour;
    // GetClip is reached only when anim is set, as && stops at the first false. The rule's text
    // spells out "go_down" while the test uses kClip, so a change to the clip has to be made in
    // both.
    r.Register<E>("ElevatorBehaviour")
        .Field("aguja", &E::aguja)
        .Field("anim", &E::anim)
        .Field("cagetrigger", &E::cagetrigger)
        .Field("itemPosition", &E::itemPosition)
        .Field("explosiveBomb", &E::explosiveBomb)
        .Field("craftedgun", &E::craftedgun)
        .Field("craftedBoots", &E::craftedBoots)
        .Rule("its cage (cagetrigger) and the point where crafted items stand (itemPosition)",
              [](const E& e) { return e.cagetrigger && e.itemPosition; })
        .Rule("a clip player (anim) with the clip \"go_down\"",
              [](const E& e) { return e.anim && e.anim->GetClip(E::kClip); })
        .Rule("the three items it crafts: explosiveBomb, craftedgun and craftedBoots",
              [](const E& e) { return e.explosiveBomb && e.craftedgun && e.craftedBoots; });
    // Has no fields or rules of its own; registering the name is what lets a level file place the
    // cage's trigger.
    r.Register<ElevatorCageTrigger>("ElevatorCageTrigger");
    // The cast makes the lambda return a bool. A lone reference would otherwise be returned as a
    // reference, whereas the && in the lift's rules already yields a bool.
    r.Register<ElevatorButtonBehaviour>("ElevatorButtonBehaviour").Extends(r, "TouchableElement")
        .Field("elevator", &ElevatorButtonBehaviour::elevator)
        .Rule("its lift (elevator)", [](const ElevatorButtonBehaviour& b) { return static_cast<bool>(b.elevator); });
    r.Register<ElevatorMechanicSystemBehaviour>("ElevatorMechanicSystemBehaviour").Extends(r, "TouchableElement")
        .Field("elevator", &ElevatorMechanicSystemBehaviour::elevator)
        .Rule("its lift (elevator)",
              [](const ElevatorMechanicSystemBehaviour& m) { return static_cast<bool>(m.elevator); });
}

// The gallery's rails and targets: enough free ones that a round's four launches always find theirs, and the
// time bonus at index 4.
bool EnoughTargets(const MiniGameLogicBehaviour& g) {
    // Index 4 must exist, so four targets fail and five pass. Equal lengths let the loop below
    // index both lists with one counter.
    if (g.targetObjects.size() <= MiniGameLogicBehaviour::kTimeTarget || g.targetTypes.size() != g.targetObjects.size())
        return false;
    int game = 0;
    for (size_t i = 0; i < g.targetTypes.size(); ++i) {
        const bool time = i == MiniGameLogicBehaviour::kTimeTarget;
        // Comparing the two answers catches both mistakes at once: another type at index 4, and a
        // time target elsewhere. Types {1,1,1,2,2} fail at index 3, where the type is 2 but the
        // index is not the time target's. An entry that names no object fails too.
        if (time != (g.targetTypes[i] == static_cast<int>(MiniGameTargetType::Time)) || !g.targetObjects[i]) return false;
        // The comparison adds 1 or 0. Types {1,1,1,1,2} count four and pass; {1,1,1,0,2} count
        // three and fail below.
        game += g.targetTypes[i] == static_cast<int>(MiniGameTargetType::Game);
    }
    return game >= MiniGameLogicBehaviour::kLaunches;
}

void Gallery(ComponentRegistry& r) {
    using G = MiniGameLogicBehaviour;
    // Kept in a variable because targets.dynamic is added after the chain. No rule here asks for
    // maskPiece, the score and timer texts or finishButton, so a level may leave them out without
    // breaking one.
    auto logic = r.Register<G>("MiniGameLogicBehaviour");
    logic.Field("movements.start", &G::movementStarts)
        .Field("movements.end", &G::movementEnds)
        .Field("movements.staticPosition", &G::movementStatics)
        .Field("targets.obj", &G::targetObjects)
        .Field("targets.type", &G::targetTypes)
        .Field("targets.points", &G::targetPoints)
        .Field("startButton", &G::startButton)
        .Field("chickenMachine", &G::chickenMachine)
        .Field("door", &G::door)
        .Field("maskPiece", &G::maskPiece)
        .Field("scoreTxt", &G::scoreTxt)
        .Field("timerTxt", &G::timerTxt)
        .Field("finishButton", &G::finishButton)
        .Field("durationInSeconds", &G::durationInSeconds).Above(0)
        .Rule("at least four rails: movements.start, movements.end and movements.staticPosition of one length, each "
              "naming an object",
              [](const G& g) {
                  const size_t n = g.movementStarts.size();
                  // The lengths are compared before the loop, which then indexes all three lists
                  // by the first one's size. Four starts with three ends fail here instead of
                  // reading past the shorter list.
                  if (n < static_cast<size_t>(G::kLaunches) || g.movementEnds.size() != n || g.movementStatics.size() != n)
                      return false;
                  for (size_t i = 0; i < n; ++i)
                      if (!g.movementStarts[i] || !g.movementEnds[i] || !g.movementStatics[i]) return false;
                  return true;
              })
        .Rule("targets.obj and targets.type of one length, the time target (type 2) at index 4 and only there, and "
              "at least four points targets (type 1)",
              EnoughTargets)
        .Rule("its start button, chicken machine and room door",
              [](const G& g) { return g.startButton && g.chickenMachine && g.door; });
    // Goes through a function that replaces the whole list, not through a member pointer like the
    // fields above. The rules do not look at its length.
    logic.Setter<std::vector<bool>>("targets.dynamic",
                                    [](G& g, const std::vector<bool>& values) { g.targetDynamic = values; });
    r.Register<MinigameTargetComponent>("MinigameTargetComponent");

    using Gun = MiniGameGunBehaviour;
    auto gun = r.Register<Gun>("MiniGameGunBehaviour");
    // The rule reads gumBalls although GumBallFields adds their fields afterwards. It is a
    // function of a gun, so it needs a gun to run on and is not evaluated at this point.
    gun.Extends(r, "TouchableElement")
        .Field("camPosition", &Gun::camPosition)
        .Field("shootPoint", &Gun::shootPoint)
        .Field("shootTemplate", &Gun::shootTemplate)
        .Rule("its camera point, a shoot point, a gum ball template and at least one gum ball",
              [](const Gun& g) { return g.camPosition && g.shootPoint && !g.shootTemplate.empty() && !g.gumBalls.empty(); });
    GumBallFields(gun, &Gun::gumBalls);

    using M = TouchableChickenMachine;
    // The id is not among the fields named here, yet the rule demands 3100, so a level file must
    // give the machine that id. The anim, food and button fields may stay empty as far as this
    // rule goes.
    r.Register<M>("TouchableChickenMachine").Extends(r, "TouchableElement")
        .Field("chickenPosition", &M::chickenPosition)
        .Field("anim", &M::anim)
        .Field("food", &M::food)
        .Field("button", &M::button)
        .Rule("id 3100 and the spot where the chicken sits (chickenPosition)",
              [](const M& m) { return m.id == 3100 && m.chickenPosition; });

    using B = ShootMinigameCardBoardBehaviour;
    r.Register<B>("ShootMinigameCardBoardBehaviour")
        .Field("rankingData.saveDataName", &B::rowKeys)
        .Field("rankingData.numberTxt", &B::rowNumbers)
        .Field("rankingData.nameTxt", &B::rowNames)
        .Field("rankingData.pointsTxt", &B::rowPoints)
        .Field("lastNameTxt", &B::lastNameTxt)
        .Field("lastPointsTxt", &B::lastPointsTxt)
        .Field("pieceCompletedLine", &B::pieceCompletedLine)
        .Rule("at least one row, each with its own key prefix (rankingData.saveDataName)", [](const B& b) {
            // Compares each key with the ones before it: {"a","b","a"} fails at the third row
            // against the first. The first row has none before it, so an empty key there passes
            // the loop and is caught by the return below, as is a list with no rows.
            for (size_t i = 0; i < b.rowKeys.size(); ++i)
                for (size_t j = 0; j < i; ++j)
                    if (b.rowKeys[i].empty() || b.rowKeys[i] == b.rowKeys[j]) return false;
            return !b.rowKeys.empty() && !b.rowKeys.front().empty();
        });
}

}  // namespace

void MachinesComponents::Register(ComponentRegistry& r) {
    Lift(r);
    Gallery(r);
}
