#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// The pictures materials name as their main texture and interface images name as their sprite:
// generated ones registered by the game, the interface's own drawn sprites (the k... names below), and
// PNG files read from the assets' "textures" folder the first time a name is asked for. One library
// for the process; the test world empties it.
class TextureLibrary {
public:
    struct Picture {
        int width = 0, height = 0;
        std::vector<uint8_t> rgba;  // rows from the top, 4 bytes a pixel
        bool smooth = false;         // bilinear filtering; nearest when false
        unsigned version = 0;        // changes when the picture is replaced
        // Nine-slice: texels at each edge drawn unstretched on an interface image (0: none).
        int border = 0;
    };

    // The interface's sprites, drawn by code the first time they are asked for. The panel is dark,
    // see-through and edged with a thin light line (drawn in white, it is finished); the others are
    // light, to be tinted by their image's colour.
    static constexpr const char* kPanel = "ui/panel";        // rounded panel, nine-slice
    static constexpr const char* kButton = "ui/button";      // rounded button face, nine-slice
    static constexpr const char* kTrack = "ui/track";        // slider track, nine-slice
    static constexpr const char* kKnob = "ui/knob";          // slider knob: a ringed disc
    static constexpr const char* kCheckBox = "ui/checkbox";  // empty check box, nine-slice
    static constexpr const char* kCheckMark = "ui/checkmark";

    // Puts a picture under a name (replacing one of that name). Ignored unless rgba holds width x
    // height pixels.
    static void Register(const std::string& name, int width, int height, std::vector<uint8_t> rgba,
                         bool smooth = false, int border = 0);
    // Puts under a name a picture of width x height that `paint` gives its pixels (rows from the top, 4 bytes a
    // pixel) when it is first asked for (Find), not before: a picture nothing looks at (a headless game's) is
    // never painted. Pixels that do not match the size give a picture of no ink, with the reason logged.
    static void RegisterPainted(const std::string& name, int width, int height,
                                std::function<std::vector<uint8_t>()> paint, bool smooth = false);
    // The picture of that name: a registered one (painted now if it was registered to be painted), else an interface sprite, else "<folder>/<name>.png" (or "<folder>/<name>" when
    // the name ends in ".png"), read once. Null, with the reason logged once, for a name that leaves the
    // folder, a missing file or one that is no PNG.
    static std::shared_ptr<const Picture> Find(const std::string& name);
    // Whether a picture of that name is held (registered, drawn or read), without reading or painting one.
    static bool Holds(const std::string& name);
    // Lets a registered picture go, for one whose owner is gone.
    static void Remove(const std::string& name);
    // Counts the pictures let go (Remove, Clear), so a cache of them can see when to forget some.
    static unsigned Removals();
    // Where PNG files are read from; the assets' "textures" folder unless set.
    static void SetFolder(const std::string& folder);
    static void Clear();
};
