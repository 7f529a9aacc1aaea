#pragma once
#include <utility>

#include "platform/core/Behaviour.h"
#include "platform/core/Color.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector3.h"
#include "platform/render/MeshRenderer.h"

class OpenCloseBehaviour;
class RoomCodeBehaviour;
class TextLabel;
class Scene;
class TrapDoorBehaviour;
class ZombieBehaviour;

// The hunting nun as the game scene has her: the collision capsule the agent moves, her eyes and the
// point the camera turns to when she catches the player, and her figure of primitive shapes (a tall dark
// habit, an off-white wimple, a pale face with dark eye sockets) whose parts her clips move. Placed in a
// level's scene data, the component builds her where it stands, facing its way; the day's hand-over
// starts her (NunsManager::ResetNuns).
class NunFigure : public Behaviour {
public:
    static constexpr float kRadius = 0.3f;  // capsule, m

    // Scene data.
    Ref<GameObject> startPrayPosition;  // where she kneels at the start of an easy first day
    Ref<OpenCloseBehaviour> laundrydoor;  // the laundry's door, locked again at each of her resets
    Ref<TrapDoorBehaviour> initialTrapDoor;  // the metal hatch, put back at each of her resets
    Ref<GameObject> prayPosition;            // where she prays at the completed skeleton
    Ref<RoomCodeBehaviour> codeBehaviour;    // the keypad whose code her prayer sets
    Ref<GameObject> devilNote;               // the note she leaves with the code
    Ref<TextLabel> devilNoteTxt;

    // The built nun.
    Ref<ZombieBehaviour> nun;

    // A nun standing with her feet at `feet`, facing `yaw` degrees; layer masks from the game's layers.
    static ZombieBehaviour* Build(Scene& scene, const Vector3& feet, float yaw);

    void Start() override;

    // The colours of a nun's figure.
    struct Palette {
        Color habit, wimple, skin, socket, shoe;
    };
    // The parts the nuns' clips key (Hips, Hips/Spine, Hips/Spine/Head, the arms and legs) under `model`, with
    // their shapes; returns the spine and the head, which a head look bends.
    static std::pair<GameObject*, GameObject*> Body(Scene& scene, GameObject* model, const Palette& palette);
    // An empty pivot under `parent`.
    static GameObject* Pivot(Scene& scene, const char* name, GameObject* parent, const Vector3& local);
    // A shape hanging from a pivot; no clip keys it.
    static void Shape(Scene& scene, GameObject* pivot, const char* name, PrimitiveShape shape, const Vector3& local,
                      const Vector3& size, const Color& color, const Vector3& tilt = Vector3::zero());
};
