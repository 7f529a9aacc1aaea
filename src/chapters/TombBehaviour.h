#pragma once
#include <string>
#include <vector>

#include "chapters/TombItem.h"
#include "player/TouchableElement.h"

class TextLabel;
class TombDoorBehaviour;

// One tomb of the cemetery: dug in two shovel strokes, then its coffin lid can be lifted. It shows the code
// of whoever lies in it, and a nun's tomb her book with her name.
class TombBehaviour : public TouchableElement {
public:
    static constexpr int kShovelID = 4100;
    static constexpr int kDugOut = 2;

    Ref<GameObject> ataud;
    Ref<TombDoorBehaviour> ataud_door;
    std::vector<Ref<GameObject>> meshes;  // the ground at dig stages 0, 1, 2
    int digProgression = -1;
    std::vector<ChildTombItem> child_tombs;
    std::vector<NunTombItem> nun_tombs;
    TombItem* currentTomb = nullptr;
    Ref<TextLabel> codeText;  // the code as its headstone shows it, in Greek letters
    Ref<GameObject> nunBook;  // on a nun's tomb only; its text label shows her name

    // The records as the level gives them: parallel lists, one entry a record.
    std::vector<Ref<GameObject>> childBodies, childHands, nunBodies, nunUrns;
    std::vector<int> nunIDs;
    std::vector<std::string> nunNames;

    void Initialize() override;
    void Configure(TombItem& tombItem);
    void MakeDigProgression();
    void Touched(bool byPlayer, bool trapPlayer, ZombieBehaviour* nun) override;
    NunTombItem* NunRecord(int nunID);
    // The records from the level's lists.
    void BuildRecords();
};
