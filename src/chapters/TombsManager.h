#pragma once
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/InstanceSlot.h"
#include "platform/core/Ref.h"

class GameObject;
class Mesh;
class NavMeshCut;
class TombBehaviour;
class Transform;
class MausoleoStonesBehaviour;

enum class GreekLetter { Omega = 0, Sigma = 1, Theta = 2, Delta = 3, Gamma = 4, Psi = 5, Xi = 6, Alpha = 7 };

struct GreekCaracter {
    GreekLetter letter = GreekLetter::Omega;
    std::string caracterString;
};

// The cemetery: its gate, its tombs and the puzzle nun. A second after the level starts five tombs, drawn at
// random, become the five nuns' tombs and the rest children's; the puzzle nun's name goes on the blackboard
// and her tomb's code opens the wheel drawer.
class TombsManager : public Behaviour {
public:
    static inline InstanceSlot<TombsManager> instance;
    static constexpr int kNuns = 5;
    static constexpr int kStages = 3;
    static constexpr int kCodeDigits = 3;
    static constexpr int kCodeLetters = 7;  // codes use Omega to Xi; Alpha only shows on a turned wheel
    static constexpr float kDrawDelay = 1.0f;

    std::vector<Ref<TombBehaviour>> tombs;  // after the draw: the children's tombs
    std::vector<Ref<Mesh>> collider_grounds;
    int puzzle_tomb = 0;
    std::string puzzle_code;
    std::vector<GreekCaracter> caracters;
    Ref<GameObject> ground_stone_takeable;
    Ref<MausoleoStonesBehaviour> stonesBehaviour;
    Ref<GameObject> cemeteryDoor;  // the gate, turned open
    std::vector<Ref<GameObject>> blackboard_nun_names;
    Ref<NavMeshCut> nmc;
    std::vector<Ref<TombBehaviour>> nunTombs;  // the draw's five, in the order drawn

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void InitializeTombs();
    void OpenCemetery();
    bool cemeteryOpen() const { return open_; }
    static std::string GetRandomGreekCode();
    std::string GetGreekString(const std::string& code) const;
    std::string GetGreekCaracter(GreekLetter letter) const;

private:
    bool open_ = false;
};
