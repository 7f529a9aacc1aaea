#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

class Collider;
class Material;
class MeshRenderer;

// A floating letter of a dream run: it turns to face the child on the level plane every frame, and the
// child walking into its trigger takes it once; it then fades out over two seconds and is hidden.
class DreamLetterBehaviour : public Behaviour {
public:
    static constexpr float kTurnRate = 3.0f;     // the slerp factor per second towards the child
    static constexpr float kFadeSeconds = 2.0f;  // s the taken letter takes to fade

    std::string letter;  // the key of its record in the dream-mode manager
    bool taken = false;
    std::shared_ptr<Material> originalMaterial;
    // Faded through "_Alpha"; made from the letter's own colour when the level gives none.
    std::shared_ptr<Material> transitionMaterial;
    std::vector<Ref<MeshRenderer>> meshes;  // the letter's strokes; its children's renderers when left out

    // The end of the fade.
    void OnFinishFade();

    void Start() override;
    // Every frame while not taken: turns towards the child.
    void Update() override;
    void OnTriggerEnter(Collider* other) override;

private:
    void Take();
};
