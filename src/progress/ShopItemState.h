#pragma once

// State of a catalogue item. BOUGHT means owned; computed at run time, never stored.
enum class ShopItemState { LOCKED = 0, UNLOCKED = 1, BOUGHT = 2, SELECTED = 3, NOT_SELECTED = 4, DISABLED = 5 };
