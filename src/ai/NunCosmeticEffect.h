#pragma once

// The effect of the nun's cosmetic on her.
enum class SpecialBehaviour { NONE = 0, DOG = 1, CARTON_HEAD = 2, ATTACK_VERY_NEAR = 3, DROP_COINS = 4, NO_CRAWL = 5, BLOOD_STEPS = 6 };
