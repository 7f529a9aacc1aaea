#pragma once

// The shop tab of an item. COINS holds the coin packs, the free-coins video and the daily reward,
// which are no catalogue items.
enum class ShopSectionType { NUN = 0, PLAYER = 1, PROGRESS = 2, DECORATION = 3, COINS = 4 };
