/*
 * Runs one grave from set-up to dug out. Initialize builds the records from the level's lists,
 * hides their contents and steps the dig stage from -1 to 0; Configure then chooses which record
 * lies here, and a touch with the shovel moves the stage on. At kDugOut the tomb stops being
 * touchable, and that is what lets the lid, which points back to this tomb, answer a touch.
 */
#include "chapters/TombBehaviour.h"

#include "chapters/TombDoorBehaviour.h"
#include "chapters/TombsManager.h"
#include "platform/render/TextLabel.h"
#include "platform/audio/SoundManager.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "player/PlayersManager.h"
#include "screens/MessagesManager.h"

void TombBehaviour::Initialize() {
    // Built only while both lists are empty, so a repeated Initialize adds no duplicates and
    // pointers into the records stay valid.
    if (child_tombs.empty() && nun_tombs.empty()) BuildRecords();
    for (ChildTombItem& c : child_tombs) c.Reset();
    for (NunTombItem& n : nun_tombs) n.Reset();
    if (ataud_door) ataud_door->tomb = this;
    // Starts one below the first stage, so the call at the end lands on 0: untouched ground and no
    // shovel sound.
    digProgression = -1;
    if (ataud) ataud->SetActive(true);
    MakeDigProgression();
}

void TombBehaviour::BuildRecords() {
    for (size_t i = 0; i < childBodies.size(); ++i) {
        ChildTombItem c;
        c.body = childBodies[i];
        if (i < childHands.size()) c.hand = childHands[i];
        child_tombs.push_back(c);
    }
    for (size_t i = 0; i < nunBodies.size(); ++i) {
        NunTombItem n;
        n.body = nunBodies[i];
        if (i < nunUrns.size()) n.urna = nunUrns[i];
        if (i < nunIDs.size()) n.nunID = nunIDs[i];
        if (i < nunNames.size()) n.nunName = nunNames[i];
        nun_tombs.push_back(n);
    }
}

NunTombItem* TombBehaviour::NunRecord(int nunID) {
    for (NunTombItem& n : nun_tombs)
        if (n.nunID == nunID) return &n;
    return nullptr;
}

void TombBehaviour::Configure(TombItem& tombItem) {
    // TombsManager passes a record held in this tomb's own vectors, so those must not grow or
    // shrink while currentTomb is in use.
    currentTomb = &tombItem;
    tombItem.Initialize();
    auto* nun = dynamic_cast<NunTombItem*>(&tombItem);
    if (nunBook) {
        nunBook->SetActive(nun != nullptr);
        if (TextLabel* name = nunBook->GetComponentInChildren<TextLabel>(true)) name->text = nun ? nun->nunName : std::string();
    }
    TombsManager* manager = TombsManager::instance;
    if (codeText) codeText->text = manager ? manager->GetGreekString(tombItem.code) : std::string();
}

void TombBehaviour::Touched(bool, bool, ZombieBehaviour*) {
    PlayersManager* players = PlayersManager::instance;
    // Stages 0 and 1 can still be dug, so two strokes take the ground from 0 to 1 to 2.
    if (digProgression <= 1 && players && players->HasObject(kShovelID)) MakeDigProgression();
    else MessagesManager::ShowMessage("need_shovel_message");
}

void TombBehaviour::MakeDigProgression() {
    ++digProgression;
    for (size_t i = 0; i < meshes.size(); ++i)
        if (meshes[i]) meshes[i]->SetActive(static_cast<int>(i) == digProgression);
    // The tomb's collider takes the shape of the stage's ground.
    if (digProgression < static_cast<int>(meshes.size()) && meshes[static_cast<size_t>(digProgression)])
        if (auto* box = gameObject()->GetComponent<BoxCollider>()) {
            const Transform& ground = meshes[static_cast<size_t>(digProgression)]->transform();
            box->center = ground.localPosition;
            box->size = ground.localScale;
        }
    if (digProgression >= 1)
        if (SoundManager* s = SoundManager::Instance()) s->PlaySound3DAtPoint("shovel", transform().position());
    if (digProgression >= kDugOut) interactuable = false;
}
