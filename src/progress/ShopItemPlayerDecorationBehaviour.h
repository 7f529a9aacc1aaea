#pragma once
#include "progress/ShopItemBehaviour.h"

// A decoration of the school in the DECORATION tab; it shows like any item.
class ShopItemPlayerDecorationBehaviour : public ShopItemBehaviour {};
