#pragma once

// How an animating scene component repeats: once, back and forth, or from the start again.
enum class TweenRepeat { Once = 0, PingPong = 1, Loop = 2 };
