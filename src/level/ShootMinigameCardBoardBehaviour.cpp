/*
 * Keeps a ranking of scores in PlayerPrefs and mirrors it in text labels. Awake builds the rows
 * from parallel scene lists, Start loads and draws them, and AddNewScore inserts a result, saves
 * the rows and redraws. Nothing here sorts: the rows are taken to run from highest to lowest, and
 * insertion keeps them so.
 */
#include "level/ShootMinigameCardBoardBehaviour.h"

#include "level/CarboardController.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/render/TextLabel.h"

namespace {
void Write(const Ref<TextLabel>& label, const std::string& text, bool shown) {
    if (!label) return;
    label->text = text;
    label->gameObject()->SetActive(shown);
}
}  // namespace

void PlayerPointsData::LoadData() {
    name = PlayerPrefs::GetString(saveDataName + "_name", "");
    // A row never saved loads as 0 points, which UpdateUI hides.
    points = PlayerPrefs::GetInt(saveDataName + "_points", 0);
}

void PlayerPointsData::SaveData() const {
    PlayerPrefs::SetString(saveDataName + "_name", name);
    PlayerPrefs::SetInt(saveDataName + "_points", points);
}

void PlayerPointsData::UpdateUI() const {
    const bool shown = points != 0;
    Write(nameTxt, name, shown);
    Write(pointsTxt, std::to_string(points), shown);
    if (numberTxt) numberTxt->gameObject()->SetActive(shown);
}

void ShootMinigameCardBoardBehaviour::Awake() {
    instance = this;
    rankingData.clear();
    // The keys alone set the number of rows. A shorter label list leaves null references, which
    // the drawing code skips.
    for (size_t i = 0; i < rowKeys.size(); ++i) {
        PlayerPointsData row;
        row.saveDataName = rowKeys[i];
        if (i < rowNumbers.size()) row.numberTxt = rowNumbers[i];
        if (i < rowNames.size()) row.nameTxt = rowNames[i];
        if (i < rowPoints.size()) row.pointsTxt = rowPoints[i];
        rankingData.push_back(std::move(row));
    }
}

void ShootMinigameCardBoardBehaviour::Start() { Initialize(); }

void ShootMinigameCardBoardBehaviour::OnDestroy() {
    if (instance.get() == this) instance = nullptr;
}

void ShootMinigameCardBoardBehaviour::Initialize() {
    for (PlayerPointsData& row : rankingData) {
        row.LoadData();
        row.UpdateUI();
    }
    Write(lastNameTxt, "", true);
    Write(lastPointsTxt, "", true);
}

void ShootMinigameCardBoardBehaviour::AddNewScore(int score) {
    const std::string player = CarboardController::instance ? CarboardController::instance->matchPlayerName : "";
    for (size_t i = 0; i < rankingData.size(); ++i) {
        // Ties stay above the newcomer: with 50, 30, 30, 10 a score of 30 passes three rows and
        // replaces the 10. A score of 0 cannot take an empty row.
        if (rankingData[i].points >= score) continue;
        // The shift must come before the two writes below, or the entry now in this row would be
        // lost.
        UpdateCascadeFrom(static_cast<int>(i));
        rankingData[i].points = score;
        rankingData[i].name = player;
        for (PlayerPointsData& row : rankingData) {
            row.SaveData();
            row.LoadData();
        }
        // Without this the same score would also be entered in the lower rows it beats.
        break;
    }
    // The last game is shown even when its score did not reach the table.
    Write(lastNameTxt, player, true);
    Write(lastPointsTxt, std::to_string(score), true);
    UpdateCardboard();
}

void ShootMinigameCardBoardBehaviour::UpdateCascadeFrom(int index) {
    // Goes from the bottom up so that each entry is copied before it is overwritten: 50, 30, 10
    // with index 1 becomes 50, 30, 30. The lowest entry drops out, and the row at index is left
    // for the caller to fill.
    for (int j = static_cast<int>(rankingData.size()) - 1; j > index; --j) {
        rankingData[j].points = rankingData[j - 1].points;
        rankingData[j].name = rankingData[j - 1].name;
    }
}

void ShootMinigameCardBoardBehaviour::UpdateCardboard() {
    for (const PlayerPointsData& row : rankingData) row.UpdateUI();
}
