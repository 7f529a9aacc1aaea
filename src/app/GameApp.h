#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The program: parses its options, sets up the engine and its facilities, runs the frames.
class GameApp {
public:
    struct Options {
        bool headless = false;   // no window and no sound device
        float quitAfter = -1.0f; // seconds of running before the program ends; < 0: until closed
        bool log = false;        // print scene loads and every manager's debug lines
        bool help = false;
        std::string screenshot;  // PNG written with the last drawn frame when the run ends; empty: none
        std::string level;       // start the game scene on assets/levels/<level>.json; empty: the menus
        std::optional<uint32_t> seed;  // the random generator's seed, to repeat a run; none: the system's entropy
    };

    // Returns false with a message for options it does not understand.
    static bool ParseOptions(const std::vector<std::string>& args, Options& out, std::string& error);
    static const char* Usage();

    int Run(const Options& options);

private:
    static int Fail(const std::string& error);
};
