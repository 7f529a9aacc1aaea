#pragma once

// The hint model's puzzles.
enum class PuzzleType { FirstSteps = 0, Skeleton = 1, Doll = 2, GumsGun = 3, AimGame = 4, Bunker = 5, Labyrinth = 6, Cemetery = 7 };
