#pragma once

// The scope of a ranking list: the player's country or the whole world.
enum class LocalizationOption { LOCAL = 0, WORLD = 1 };
