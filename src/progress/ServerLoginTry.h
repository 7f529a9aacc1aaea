#pragma once

// One step of the login retry table: while fewer than `tries` attempts were made, wait `rate` seconds.
struct ServerLoginTry {
    int tries = 0;
    int rate = 0;
};
