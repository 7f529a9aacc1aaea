#include "platform/render/TextureLibrary.h"

#include <stb_image.h>

#include <filesystem>
#include <map>

#include "platform/core/Log.h"
#include "platform/core/StaticState.h"

namespace {
constexpr const char* kLog = "TextureLibrary";

struct Library {
    std::map<std::string, std::shared_ptr<const TextureLibrary::Picture>> pictures;  // null: tried and failed
    std::string folder = std::string(CLOISTER_ASSETS_DIR) + "/textures";
    unsigned nextVersion = 1;
};

Library& library() {
    static Library l;
    return l;
}

const bool registered = StaticState::Register([] {
    TextureLibrary::Clear();
    TextureLibrary::SetFolder(std::string(CLOISTER_ASSETS_DIR) + "/textures");
});

// A texture name is a file name inside the folder, perhaps in a sub-folder: never absolute and never
// climbing out with "..".
bool StaysInside(const std::filesystem::path& relative) {
    if (relative.empty() || relative.is_absolute() || relative.has_root_name()) return false;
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
}  // namespace

void TextureLibrary::Register(const std::string& name, int width, int height, std::vector<uint8_t> rgba, bool smooth) {
    if (width <= 0 || height <= 0 || rgba.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 4) {
        Log::Error(kLog, "texture \"" + name + "\" not registered: its pixels do not match its size");
        return;
    }
    auto picture = std::make_shared<Picture>();
    picture->width = width;
    picture->height = height;
    picture->rgba = std::move(rgba);
    picture->smooth = smooth;
    picture->version = library().nextVersion++;
    library().pictures[name] = std::move(picture);
}

std::shared_ptr<const TextureLibrary::Picture> TextureLibrary::Find(const std::string& name) {
    if (name.empty()) return nullptr;
    auto& pictures = library().pictures;
    auto it = pictures.find(name);
    if (it != pictures.end()) return it->second;
    auto picture = LoadPng(name);
    pictures[name] = picture;
    return picture;
}

void TextureLibrary::SetFolder(const std::string& folder) { library().folder = folder; }

void TextureLibrary::Clear() { library().pictures.clear(); }
