#pragma once

// How a rotation tween reaches its Euler angles: the shortest way (never more than half a turn), or
// through the whole difference of the angles (from 0 to 1080 about Y is three full turns).
enum class RotateMode { Fast, FastBeyond360 };
