#pragma once
#include <memory>
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

class GameObject;
class Material;

// One fan-art frame of the level: its picture is downloaded from the game server and put on the
// frame's picture, which is scaled to the picture's shape.
class FanArtBehaviour : public Behaviour {
public:
    static constexpr float kSizeFactor = 0.0005f;  // metres a pixel
    static constexpr float kDepth = 0.3f;

    Ref<GameObject> cuadro;         // the frame's picture, scaled to the picture
    std::shared_ptr<Material> mat;  // its material (its renderer's own, once a picture arrives, when not set)
    std::string loadedName;         // the picture it shows, empty for none yet

    void LoadFanArt(const std::string& name);
    // The texture name a downloaded fan art is drawn under.
    static std::string TextureName(const std::string& name) { return "fanarts/" + name; }

private:
    Routine LoadImage(std::string name);
};
