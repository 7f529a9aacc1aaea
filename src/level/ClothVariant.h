#pragma once
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

// The kinds of laundry a child washes, hangs or irons.
enum class clothType { NONE = 0, CUADROS = 1, ROJA = 2, AMARILLA = 3, AMARILLA_FLORES = 4, AZUL_FLORES = 5, BLANCA = 6, SUCIA = 7 };

// One cloth object of a laundry prop, by kind.
struct ClothVariant {
    Ref<GameObject> cloth;
    clothType type = clothType::NONE;
};
