#pragma once
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

class VideoPlayer;

// The logo scene: plays the logo video once, then hands over to the configuration scene (or to the
// main menu when the persistent managers already exist). A broken video hands over the same way.
class LogoBehaviour : public Behaviour {
public:
    Ref<VideoPlayer> vp;

    void LoadConfigurationScene();

    void Start() override;
    void OnDestroy() override;

private:
    void LogoIsPrepared();
    void EndReached();
    void OnErrorReceived(const std::string& message);

    int endToken_ = 0, errorToken_ = 0, preparedToken_ = 0;
    bool handedOver_ = false;
};
