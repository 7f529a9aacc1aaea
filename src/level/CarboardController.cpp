#include "level/CarboardController.h"

#include <string>

#include "foundation/ProgressManager.h"
#include "foundation/VariablesGlobales.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/localization/Localization.h"
#include "platform/ui/Text.h"

namespace {
std::string Replaced(std::string text, const std::string& with) {
    for (size_t at = text.find("{0}"); at != std::string::npos; at = text.find("{0}", at + with.size()))
        text.replace(at, 3, with);
    return text;
}
}  // namespace

void CarboardController::Awake() {
    instance = this;
    labelsByDay.clear();
    for (size_t d = 0; d < centerLinesByDay.size(); ++d) {
        BlackBoardLabelsByDay day;
        const std::string prefix = "day " + std::to_string(d + 1);
        for (int i = 0; i < centerLinesByDay[d]; ++i) day.centerTxts.push_back(MakeLine(prefix + " centre " + std::to_string(i + 1)));
        if (d < leftTextByDay.size() && !leftTextByDay[d].empty()) {
            Text* left = MakeLine(prefix + " left");
            left->text = leftTextByDay[d];
            day.leftTexts.push_back(left);
        }
        labelsByDay.push_back(std::move(day));
    }
}

void CarboardController::Start() {
    if (VariablesGlobales::randomYoutubeName && VariablesGlobales::youtuberName) {
        matchPlayerName = *VariablesGlobales::youtuberName;
        Log::Debug("CarboardController", "the blackboard calls the player by the streamer's name");
    } else if (VariablesGlobales::ownName && VariablesGlobales::playerOwnName) {
        matchPlayerName = *VariablesGlobales::playerOwnName;
        Log::Debug("CarboardController", "the blackboard calls the player by the name he chose");
    } else {
        matchPlayerName = VariablesGlobales::randomName.value_or("");
        Log::Debug("CarboardController", "the blackboard calls the player by the random name");
    }
    for (BlackBoardLabelsByDay& day : labelsByDay) {
        for (Ref<Text>& t : day.centerTxts)
            if (t) t->gameObject()->SetActive(false);
        for (Ref<Text>& t : day.leftTexts)
            if (t) t->gameObject()->SetActive(false);
    }
    ConfigCardboard();
}

void CarboardController::OnDestroy() {
    if (instance == this) instance = nullptr;
}

Text* CarboardController::MakeLine(const std::string& name) {
    GameObject* line = gameObject()->scene()->CreateGameObject(name);
    line->transform().SetParent(&transform(), false);
    return line->AddComponent<Text>();
}

void CarboardController::ConfigCardboard() {
    const int day = ProgressManager::instance ? ProgressManager::instance->day : 1;
    if (day < 1 || day > static_cast<int>(labelsByDay.size())) {
        Log::Debug("CarboardController", "no blackboard lines for day " + std::to_string(day));
        return;
    }
    BlackBoardLabelsByDay& lines = labelsByDay[static_cast<size_t>(day - 1)];
    const std::string greeting = Replaced(Localization::GetTranslation("cardboard_center"), matchPlayerName);
    for (Ref<Text>& t : lines.centerTxts) {
        if (!t) continue;
        t->gameObject()->SetActive(true);
        t->text = greeting;
    }
    for (Ref<Text>& t : lines.leftTexts)
        if (t) t->gameObject()->SetActive(true);
}

Text* CarboardController::WritingLabel(int day) const {
    if (day < 1 || day > static_cast<int>(labelsByDay.size())) return nullptr;
    const BlackBoardLabelsByDay& lines = labelsByDay[static_cast<size_t>(day - 1)];
    return static_cast<size_t>(kWrittenLine) < lines.centerTxts.size() ? lines.centerTxts[kWrittenLine].get() : nullptr;
}
