#pragma once
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/InstanceSlot.h"
#include "platform/core/Ref.h"

class TextLabel;

// One row of the gallery's score board, kept in the preferences store under its key prefix:
// saveDataName + "_name" and saveDataName + "_points".
struct PlayerPointsData {
    std::string saveDataName;
    std::string name;
    int points = 0;
    Ref<TextLabel> numberTxt, nameTxt, pointsTxt;

    void LoadData();
    void SaveData() const;
    // A row of 0 points shows nothing.
    void UpdateUI() const;
};

// The score board on the gallery's wall: the best games, best first, and the last game's name and score.
class ShootMinigameCardBoardBehaviour : public Behaviour {
public:
    static inline InstanceSlot<ShootMinigameCardBoardBehaviour> instance;

    // Scene data: the rows' key prefixes and labels, as parallel lists.
    std::vector<std::string> rowKeys;
    std::vector<Ref<TextLabel>> rowNumbers, rowNames, rowPoints;
    Ref<TextLabel> lastNameTxt, lastPointsTxt;
    Ref<GameObject> pieceCompletedLine;  // shown once the mask piece has been won

    std::vector<PlayerPointsData> rankingData;

    void Initialize();
    // A game's score enters the board below every row of as many points or more.
    void AddNewScore(int score);
    void UpdateCardboard();
    // Every row from the last up to the one below `index` takes the row above's entry.
    void UpdateCascadeFrom(int index);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
};
