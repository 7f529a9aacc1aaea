#pragma once
#include <string>

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Font.h"
#include "platform/ui/TextAnchor.h"

class MeshRenderer;

// Words written on a surface in the world: a board's chalk, a tomb's code, a book's name. The text is laid
// out, as an interface label lays it, in a box of `width` x `height` metres on the object's local X-Y plane,
// drawn on a quad that faces the object's -Z (a board hung on a wall faces the room with it), lit by the room
// like the surface it is on. Its letters are laid out whenever what it shows changes, not every frame, and
// rasterised into a picture of its own when that picture is first looked at (never in a game nothing draws). With `chalk` the strokes break up into the grain of chalk on a board.
class TextLabel : public Component {
public:
    std::string text;  // UTF-8; "\n" breaks a line
    FontFace font = FontFace::Serif;
    float fontSize = 0.08f;  // metres: the type's size (about the height from descenders to ascenders)
    float width = 1.0f, height = 0.2f;  // metres
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool wrap = true;
    // The largest size, from fontSize down to minFontSize, at which the text fits the box.
    bool bestFit = false;
    float minFontSize = 0.02f;  // metres
    Color color = Color::white();
    float chalk = 0.0f;            // 0: clean ink; 1: the broken, grainy strokes of chalk, with their dust
    float glow = 0.0f;             // the share of its colour it gives off itself, to read in a dim room
    int pixelsPerMetre = 400;      // the picture's resolution on the surface

    // The size the last drawing used (fontSize, or the best fit's), metres.
    float resolvedFontSize() const { return resolved_; }
    // The name of the picture it draws into (for tests: TextureLibrary::Find).
    const std::string& pictureName() const { return picture_; }
    // The renderer of its quad, made at its creation.
    MeshRenderer* quad() const { return quad_.get(); }
    // Draws the picture again now when anything it shows has changed (otherwise at the end of the frame).
    void Refresh();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void LateUpdate() override;

private:
    struct Key {
        std::string text;
        FontFace font = FontFace::Serif;
        float fontSize = 0, width = 0, height = 0, minFontSize = 0, chalk = 0, glow = 0;
        TextAnchor alignment = TextAnchor::MiddleCenter;
        bool wrap = false, bestFit = false;
        Color color;
        int pixelsPerMetre = 0;
        bool operator==(const Key&) const = default;
    };
    Key KeyNow() const;
    // Whether it shows what `k` holds (KeyNow() == k, without copying the text).
    bool Shows(const Key& k) const;
    void Draw();

    std::string picture_;
    Ref<MeshRenderer> quad_;
    Key drawn_;
    bool everDrawn_ = false;
    float resolved_ = 0;
};
