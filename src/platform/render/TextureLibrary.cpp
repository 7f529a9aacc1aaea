/*
 * Keeps one process-wide store of pictures by name and fills it lazily. Find tries the finished
 * pictures first, then a registered painter, then the sprites computed here from distance
 * functions, and last a PNG on disk; whatever comes out, a failure included, is stored under the
 * name. Register and RegisterPainted each drop the other's entry, so a name sits in one map at a
 * time. Versions come from one rising counter and removals from another, which lets holders of a
 * picture notice a change. Nothing here locks, so calls must not overlap between threads.
 */
#include "platform/render/TextureLibrary.h"

#include <stb_image.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <map>

#include "platform/core/Log.h"
#include "platform/core/StaticState.h"
#include "platform/device/AssetPaths.h"

namespace {
constexpr const char* kLog = "TextureLibrary";

// A registered picture not painted yet.
struct Unpainted {
    int width = 0, height = 0;
    bool smooth = false;
    unsigned version = 0;
    // Run at most once, as Find moves it out first; whatever it captured stays alive until then.
    std::function<std::vector<uint8_t>()> paint;
};

struct Library {
    std::map<std::string, std::shared_ptr<const TextureLibrary::Picture>> pictures;  // null: tried and failed
    std::map<std::string, Unpainted, std::less<>> unpainted;  // none of these is in `pictures`
    std::string folder = AssetPaths::File("textures");
    // Not reset by Clear, so a name filled again afterwards gets a version it has not had before.
    unsigned nextVersion = 1;
    unsigned removals = 0;
};

// Built on the first call, so code running during static initialisation can use it whatever the
// order of the source files.
Library& library() {
    static Library l;
    return l;
}

const bool registered = StaticState::Register([] {
    TextureLibrary::Clear();
    TextureLibrary::SetFolder(AssetPaths::File("textures"));
});

// A texture name is a file name inside the folder, perhaps in a sub-folder: never absolute and never
// climbing out with "..".
bool StaysInside(const std::filesystem::path& relative) {
    // On Windows "C:a.png" counts as relative and yet names a drive, hence the separate test for a
    // root name.
    if (relative.empty() || relative.is_absolute() || relative.has_root_name()) return false;
    // Compares whole path parts: "a..b.png" passes, while "a/../b.png" is refused even though it
    // would end up inside.
    for (const auto& part : relative)
        if (part == "..") return false;
    return true;
}

std::shared_ptr<const TextureLibrary::Picture> LoadPng(const std::string& name) {
    std::filesystem::path relative(name.ends_with(".png") ? name : name + ".png");
    if (!StaysInside(relative)) {
        Log::Error(kLog, "texture \"" + name + "\" is not a name inside the textures folder");
        return nullptr;
    }
    std::filesystem::path file = std::filesystem::path(library().folder) / relative;
    int w = 0, h = 0, channels = 0;
    // The last argument makes stb deliver four bytes a pixel whatever the file holds, which the
    // size of the copy below relies on; `channels` only receives the file's own count.
    unsigned char* data = stbi_load(file.string().c_str(), &w, &h, &channels, 4);
    if (!data) {
        Log::Error(kLog, "texture \"" + name + "\" not read from " + file.string() + ": " + stbi_failure_reason());
        return nullptr;
    }
    auto picture = std::make_shared<TextureLibrary::Picture>();
    picture->width = w;
    picture->height = h;
    picture->rgba.assign(data, data + static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    picture->version = library().nextVersion++;
    stbi_image_free(data);
    return picture;
}
// The interface's sprites: shapes measured by a signed distance (negative inside), smoothed over a
// pixel at their edges.
struct Paint {
    float r, g, b, a;
};

// Turns a distance in pixels into opacity: 1 from -0.5 inwards, 0.5 on the outline itself, 0 from
// 0.5 outwards.
float Coverage(float distance) { return std::clamp(0.5f - distance, 0.0f, 1.0f); }

// Distance from (x, y) to a rounded rectangle of w x h with corner radius `radius`, centred in the picture.
float RoundedBox(float x, float y, float w, float h, float radius) {
    // Folds the point into one quadrant and measures from the centre of that corner's arc. For 64
    // x 64 with radius 16, the middle gives q = (-16, -16) and a distance of -32; the picture's
    // corner gives q = (16, 16) and hypot 22.6 - 16 = 6.6, outside.
    float qx = std::fabs(x - w * 0.5f) - (w * 0.5f - radius), qy = std::fabs(y - h * 0.5f) - (h * 0.5f - radius);
    float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
    return outside + std::min(std::max(qx, qy), 0.0f) - radius;
}

float Segment(float x, float y, float ax, float ay, float bx, float by) {
    float dx = bx - ax, dy = by - ay;
    // The nearest point is held between the two ends, which rounds the caps. The ends must differ,
    // since their squared distance is the divisor.
    float t = std::clamp(((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy), 0.0f, 1.0f);
    return std::hypot(x - (ax + dx * t), y - (ay + dy * t));
}

// A picture of w x h: each pixel's colour is the fill over the inside of `shape`, with an edge line of
// `line` pixels just inside its outline.
std::shared_ptr<TextureLibrary::Picture> Draw(int w, int h, int border, const std::function<float(float, float)>& shape,
                                              Paint fill, Paint edge, float line) {
    auto picture = std::make_shared<TextureLibrary::Picture>();
    picture->width = w;
    picture->height = h;
    picture->smooth = true;
    picture->border = border;
    picture->rgba.resize(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Sampled at the pixel's centre, so a symmetric shape gives a symmetric picture.
            float d = shape(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
            float inside = Coverage(d);
            // The band between the outline and `line` pixels inside it takes the edge's colour.
            float deep = line > 0 ? std::min(inside, Coverage(d + line)) : inside;
            // Splits the coverage between fill and edge. With the panel's line of 1.5, d = -1 is
            // all edge (alpha 0.6), d = -2 all fill (0.8), and d = -1.5 half of each: 0.4 + 0.3 =
            // 0.7.
            float fa = fill.a * deep, ea = edge.a * (inside - deep);
            float a = fa + ea;
            uint8_t* p = &picture->rgba[(static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4];
            if (a <= 0.0f) {
                // Outside, the outline's colour at no opacity: smoothing at the edge fades the
                // outline out instead of darkening it.
                const Paint& outer = line > 0 ? edge : fill;
                p[0] = static_cast<uint8_t>(std::lround(outer.r * 255.0f));
                p[1] = static_cast<uint8_t>(std::lround(outer.g * 255.0f));
                p[2] = static_cast<uint8_t>(std::lround(outer.b * 255.0f));
                p[3] = 0;
                continue;
            }
            // Weights both colours by their opacity and divides by the total, so the stored colour
            // is not premultiplied. The branch above has already taken out a = 0.
            auto channel = [&](float f, float e) {
                return static_cast<uint8_t>(std::lround(std::clamp((f * fa + e * ea) / a, 0.0f, 1.0f) * 255.0f));
            };
            p[0] = channel(fill.r, edge.r);
            p[1] = channel(fill.g, edge.g);
            p[2] = channel(fill.b, edge.b);
            p[3] = static_cast<uint8_t>(std::lround(std::clamp(a, 0.0f, 1.0f) * 255.0f));
        }
    return picture;
}

// Null for any other name, which sends Find on to the PNG files. The version is left at 0 for Find
// to fill in.
std::shared_ptr<TextureLibrary::Picture> InterfaceSprite(const std::string& name) {
    const Paint light{0.88f, 0.86f, 0.82f, 0.6f};
    auto box = [](float w, float h, float radius) {
        return [=](float x, float y) { return RoundedBox(x, y, w, h, radius); };
    };
    // A nine-slice border must be at least the corner radius (22 against 16 here), or the curve
    // would reach into the stretched part.
    if (name == TextureLibrary::kPanel)
        return Draw(64, 64, 22, box(64, 64, 16), {0.05f, 0.05f, 0.065f, 0.8f}, light, 1.5f);
    if (name == TextureLibrary::kButton)
        return Draw(48, 48, 16, box(48, 48, 11), {0.62f, 0.62f, 0.62f, 0.94f}, {1, 1, 1, 0.75f}, 1.5f);
    if (name == TextureLibrary::kTrack)
        return Draw(32, 12, 6, box(32, 12, 6), {0.55f, 0.55f, 0.55f, 0.9f}, {1, 1, 1, 0.6f}, 1.0f);
    if (name == TextureLibrary::kKnob)
        return Draw(32, 32, 0, [](float x, float y) { return std::hypot(x - 16, y - 16) - 14.5f; },
                    {0.95f, 0.94f, 0.91f, 1}, {0.35f, 0.33f, 0.32f, 1}, 1.5f);
    if (name == TextureLibrary::kCheckBox)
        return Draw(32, 32, 10, box(32, 32, 7), {0.05f, 0.05f, 0.065f, 0.75f}, {0.88f, 0.86f, 0.82f, 0.9f}, 1.5f);
    if (name == TextureLibrary::kCheckMark)
        return Draw(32, 32, 0,
                    [](float x, float y) {
                        // The smaller distance joins the two strokes, and taking 2 off makes them
                        // 4 pixels wide.
                        return std::min(Segment(x, y, 8, 17, 13.5f, 23), Segment(x, y, 13.5f, 23, 25, 9)) - 2.0f;
                    },
                    {1, 1, 1, 1}, {}, 0.0f);
    return nullptr;
}
}  // namespace

void TextureLibrary::Register(const std::string& name, int width, int height, std::vector<uint8_t> rgba, bool smooth,
                              int border) {
    // Refused before anything is touched, so an earlier picture of that name stays.
    if (width <= 0 || height <= 0 || rgba.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 4) {
        Log::Error(kLog, "texture \"" + name + "\" not registered: its pixels do not match its size");
        return;
    }
    auto picture = std::make_shared<Picture>();
    picture->width = width;
    picture->height = height;
    picture->rgba = std::move(rgba);
    picture->smooth = smooth;
    // At most half the shorter side, so opposite borders cannot overlap: 10 asked of a 32 x 12
    // picture becomes 6.
    picture->border = std::clamp(border, 0, std::min(width, height) / 2);
    picture->version = library().nextVersion++;
    // Drops a painter still waiting under this name, which would otherwise linger behind the
    // finished picture.
    library().unpainted.erase(name);
    library().pictures[name] = std::move(picture);
}

void TextureLibrary::RegisterPainted(const std::string& name, int width, int height,
                                     std::function<std::vector<uint8_t>()> paint, bool smooth) {
    if (width <= 0 || height <= 0 || !paint) {
        Log::Error(kLog, "texture \"" + name + "\" not registered: it has no size or no painter");
        return;
    }
    // Find looks here first, so a finished picture left in place would hide the new painter.
    library().pictures.erase(name);
    // The version is taken now, not at painting. A painter already waiting under the name is
    // discarded without having run.
    library().unpainted[name] = {width, height, smooth, library().nextVersion++, std::move(paint)};
}

std::shared_ptr<const TextureLibrary::Picture> TextureLibrary::Find(const std::string& name) {
    if (name.empty()) return nullptr;
    auto& pictures = library().pictures;
    auto it = pictures.find(name);
    // May be null: an earlier failure is answered from here, without another read or log line,
    // until the name is registered again, removed or cleared.
    if (it != pictures.end()) return it->second;
    std::shared_ptr<const Picture> picture;
    if (auto u = library().unpainted.find(name); u != library().unpainted.end()) {
        // Taken out of the map before it runs, so no iterator into `unpainted` is in use while the
        // painter's own code executes.
        Unpainted job = std::move(u->second);
        library().unpainted.erase(u);
        auto painted = std::make_shared<Picture>();
        painted->width = job.width;
        painted->height = job.height;
        painted->smooth = job.smooth;
        painted->version = job.version;
        painted->rgba = job.paint();
        const size_t size = static_cast<size_t>(job.width) * static_cast<size_t>(job.height) * 4;
        if (painted->rgba.size() != size) {
            Log::Error(kLog, "texture \"" + name + "\" painted with pixels that do not match its size");
            painted->rgba.assign(size, 0);
        }
        picture = std::move(painted);
    } else if (auto drawn = InterfaceSprite(name)) {
        drawn->version = library().nextVersion++;
        picture = std::move(drawn);
    } else {
        picture = LoadPng(name);
    }
    // Stored even when null, which is what keeps a bad name from being read and logged again.
    pictures[name] = picture;
    return picture;
}

// Affects later reads only; pictures and failures already stored stay as they are.
void TextureLibrary::SetFolder(const std::string& folder) { library().folder = folder; }

bool TextureLibrary::Holds(const std::string& name) {
    return library().pictures.count(name) > 0 || library().unpainted.count(name) > 0;
}

void TextureLibrary::Remove(const std::string& name) {
    // Counts only when something was held. Whoever still shares the picture keeps its pixels.
    if (library().pictures.erase(name) + library().unpainted.erase(name)) ++library().removals;
}

unsigned TextureLibrary::Removals() { return library().removals; }

void TextureLibrary::Clear() {
    library().pictures.clear();
    library().unpainted.clear();
    // Goes up by one however many pictures went, so compare the counter for change rather than
    // reading it as a number of pictures.
    ++library().removals;
}
