/*
 * Shares out the graves and makes their codes. A delayed call from Start moves up to five random
 * tombs from tombs to nunTombs, pairs them with nun ids and configures the rest for children.
 * Codes are kept as digit characters and become Greek strings only for display. Opening the gate
 * is independent of the draw.
 */
#include "chapters/TombsManager.h"

#include <algorithm>

#include "chapters/DreamModeManager.h"
#include "chapters/TombBehaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Transform.h"
#include "platform/navigation/NavMeshCut.h"

// A dream level opens the cemetery as it starts: the dream's manager calls the opener given here.
void TombsManager::Awake() {
    instance = this;
    DreamModeManager::cemeteryOpener = [this] { OpenCemetery(); };
}

// The draw must come after the tombs' own Initialize: that builds the records Configure needs, and
// running it later would hide the chosen bodies again.
void TombsManager::Start() { Invoke("InitializeTombs", kDrawDelay, [this] { InitializeTombs(); }); }

void TombsManager::OnDestroy() {
    // Only the registered manager clears the slot and the opener, so one destroyed late cannot
    // take them from its successor.
    if (instance != this) return;
    instance = nullptr;
    DreamModeManager::cemeteryOpener = nullptr;
}

void TombsManager::OpenCemetery() {
    open_ = true;
    if (cemeteryDoor) cemeteryDoor->transform().SetLocalEulerAngles({0, 0, 100});
    if (nmc) {
        nmc->SetRectangle({0, 0});
        nmc->Refresh();
        nmc->gameObject()->SetActive(false);
    }
}

void TombsManager::InitializeTombs() {
    // This is a nun id from 0 to 4, compared with id below, not a position in nunTombs.
    puzzle_tomb = Random::Range(0, kNuns);
    for (const Ref<GameObject>& plate : blackboard_nun_names)
        if (plate) plate->SetActive(false);
    nunTombs.clear();
    // A drawn tomb is erased from the list, so none is drawn twice. With 12 tombs, 5 move over and
    // 7 stay for the children.
    for (int i = 0; i < kNuns && !tombs.empty(); ++i) {
        const int at = Random::Range(0, static_cast<int>(tombs.size()));
        nunTombs.push_back(tombs[static_cast<size_t>(at)]);
        tombs.erase(tombs.begin() + at);
    }
    // Ids are dealt without repeats: once 2 is gone the list is 0, 1, 3, 4, and position 2 then
    // gives 3.
    std::vector<int> left{0, 1, 2, 3, 4};
    for (const Ref<TombBehaviour>& tomb : nunTombs) {
        const int at = Random::Range(0, static_cast<int>(left.size()));
        const int id = left[static_cast<size_t>(at)];
        left.erase(left.begin() + at);
        NunTombItem* record = tomb ? tomb->NunRecord(id) : nullptr;
        if (!record) continue;
        tomb->Configure(*record);
        if (id == puzzle_tomb) {
            puzzle_code = record->code;
            if (static_cast<size_t>(id) < blackboard_nun_names.size() && blackboard_nun_names[static_cast<size_t>(id)])
                blackboard_nun_names[static_cast<size_t>(id)]->SetActive(true);
        }
    }
    // The remaining tomb i takes its own child record i, so a child's index is used in one tomb at
    // most.
    for (size_t i = 0; i < tombs.size(); ++i)
        if (tombs[i] && i < tombs[i]->child_tombs.size()) tombs[i]->Configure(tombs[i]->child_tombs[i]);
}

std::string TombsManager::GetRandomGreekCode() {
    std::string code;
    for (int i = 0; i < kCodeDigits; ++i) code += static_cast<char>('0' + Random::Range(0, kCodeLetters));
    return code;
}

std::string TombsManager::GetGreekString(const std::string& code) const {
    std::string shown;
    // The digit's value is the letter's number: "036" shows Omega, Delta, Xi. A letter without an
    // entry in caracters adds nothing.
    for (char digit : code) shown += GetGreekCaracter(static_cast<GreekLetter>(digit - '0'));
    return shown;
}

std::string TombsManager::GetGreekCaracter(GreekLetter letter) const {
    auto found = std::find_if(caracters.begin(), caracters.end(), [letter](const GreekCaracter& c) { return c.letter == letter; });
    return found == caracters.end() ? std::string() : found->caracterString;
}
