#pragma once

// What an in-level coin purchase bought; reported to analytics by member name.
enum class CurrencySpendType {
    RECHARGE_GUN = 0,
    RECHARGE_DOLL = 1,
    RECHARGE_MINIGAME = 2,
    TAKE_DYNAMITE = 3,
    EXTRA_LIFE = 4,
    EXTRA_TIME = 5,
    DRINK_MACHINE = 6,
    RECHARGE_BOOTS = 7,
    RECHARGE_MASK = 8,
    TAKE_OLLA = 9,
};
