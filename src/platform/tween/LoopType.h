#pragma once

// How a looping tween starts each new loop: from its start again, back the way it came, or from
// where the last loop ended (each loop adds the whole change once more).
enum class LoopType { Restart, Yoyo, Incremental };
