/*
 * Downloads one picture, registers it as a texture and fits the frame to it. LoadFanArt starts the
 * work and LoadImage carries it through as a coroutine. A request that cannot be made hides the
 * frame, while a download that fails later leaves it as it was.
 */
#include "meta/FanArtBehaviour.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include "platform/render/TextureLibrary.h"
#include "platform/web/WebRequest.h"
#include "progress/ServerManager.h"

namespace {
// A fan art is a picture for a frame: checked for its size and pixel count before it is decoded.
const WebRequest::PictureLimits kFanArtLimits{4u << 20, 2048ull * 2048ull};
}  // namespace


void FanArtBehaviour::LoadFanArt(const std::string& name) {
    // An earlier download still running would otherwise finish later and replace the newer
    // picture.
    StopCoroutine("LoadImage");
    StartCoroutine("LoadImage", LoadImage(name));
}

// The name is taken by value because the coroutine outlives the caller's string.
Routine FanArtBehaviour::LoadImage(std::string name) {
    const std::string url = ServerManager::FanArtPictureURL(name);  // empty for a name outside the whitelist
    std::shared_ptr<WebRequest> request = url.empty() ? nullptr : WebRequest::GetPicture(url, kFanArtLimits);
    if (request) request->Send();
    if (!request || (request->isDone() && !request->error().empty())) {
        Log::Debug("FanArtBehaviour", "fan art " + name + " cannot be asked for; the frame is hidden");
        gameObject()->SetActive(false);
        co_return;
    }
    co_await request;
    const std::shared_ptr<const Picture>& picture = request->picture();
    if (!picture) {
        Log::Debug("FanArtBehaviour", "fan art " + name + " did not arrive: " + request->error());
        co_return;
    }
    TextureLibrary::Register(TextureName(name), picture->width(), picture->height(), picture->pixels(), true);
    if (!mat && cuadro)
        if (Renderer* r = cuadro->GetComponent<Renderer>()) mat = r->OwnMaterial();
    if (mat) mat->mainTexture = TextureName(name);
    // Height goes to y and width to z: a picture of 1000 by 800 pixels becomes 0.5 m wide and 0.4
    // m high.
    if (cuadro)
        cuadro->transform().localScale = Vector3(kDepth, kSizeFactor * static_cast<float>(picture->height()),
                                                 kSizeFactor * static_cast<float>(picture->width()));
    loadedName = name;
}
