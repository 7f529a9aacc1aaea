#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Color.h"

// The night a level is played in: linear fog that swallows the far end of a corridor and the faint
// light that is left where no lamp shines. A level file may place one with its own values; the level's
// look adds one with these when it places none.
class LevelAtmosphere : public Behaviour {
public:
    Color fogColor = Color(0.03f, 0.035f, 0.05f);
    float fogStart = 4.0f;  // metres from the eye, clear up to here
    float fogEnd = 18.0f;   // metres, nothing shows through beyond
    Color ambientLight = Color(0.075f, 0.078f, 0.09f);

    // When it wakes: the fog and ambient light of the scene.
    void Awake() override;
    // Once the level's cameras exist: they clear to the fog's colour, so that the far end of a room fades
    // into the same darkness as the sky behind it.
    void Start() override;
};
