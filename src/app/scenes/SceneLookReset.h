#pragma once
#include "platform/core/Component.h"
#include "platform/render/RenderSettings.h"

// The fog and ambient light a code-built scene sets belong to it: when it goes, the next scene starts
// from the defaults.
class SceneLookReset : public Component {
public:
    void OnDestroy() override { RenderSettings::ResetToDefaults(); }
};
