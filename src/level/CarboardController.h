#pragma once
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/InstanceSlot.h"
#include "platform/core/Ref.h"

class TakeableObject;
class Text;

// The lines the blackboard holds for one day.
struct BlackBoardLabelsByDay {
    std::vector<Ref<Text>> leftTexts;
    std::vector<Ref<Text>> centerTxts;
};

// The classroom blackboard: every day it greets the child by the name the game calls the player, and the
// new day's cut-scene writes its third centre line in chalk. Each day's lines are made at creation from
// the level's counts (one record per reachable day); the left lines carry the level's words.
class CarboardController : public Behaviour {
public:
    static inline InstanceSlot<CarboardController> instance;
    static constexpr int kWrittenLine = 2;  // the centre line the new-day scene writes

    // Scene data: per day, how many centre lines and the left lines' words.
    std::vector<int> centerLinesByDay;
    std::vector<std::string> leftTextByDay;
    Ref<GameObject> cuadroBellam, bigoteBellam;
    Ref<TakeableObject> crank;

    std::vector<BlackBoardLabelsByDay> labelsByDay;
    std::string matchPlayerName;  // the name the game calls the player (also the gallery's score board)

    // Writes the blackboard for the current day (ProgressManager::day); earlier days stay as they were.
    void ConfigCardboard();
    // The centre line the new-day scene writes for `day` (1 = the first), or null.
    Text* WritingLabel(int day) const;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    Text* MakeLine(const std::string& name);
};
