#pragma once

// The period of a ranking list. MONTHLY is kept for its stored value only: no filter offers it.
enum class TimeOption { DAILY = 0, WEEKLY = 1, MONTHLY = 2 };
