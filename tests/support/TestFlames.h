#pragma once

class GameObject;
class ParticleSystem;

// A fire as the fire model makes one, on `go`: flames rising out of a 0.4 m box (the object is turned
// so that the shape emits upwards), yellow at their root and red as they die, adding light, their
// particles dying at what they hit. Render tests and the particle benchmark draw it.
ParticleSystem* MakeTestFlames(GameObject* go);
