#pragma once

// The tabs of the achievements window.
enum class AchievementSection { ESCAPE = 0, CHAPTERS = 1, VEXMOOR = 2, PRO_PLAYER = 3 };
