/*
 * Turns the command line into options and the outcome into an exit code: 2 for bad options, 0
 * after help, otherwise Run's result.
 */
#include <cstdio>
#include <string>
#include <vector>

#include "app/GameApp.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    GameApp::Options options;
    std::string error;
    if (!GameApp::ParseOptions(args, options, error)) {
        std::fprintf(stderr, "cloister: %s\n%s", error.c_str(), GameApp::Usage());
        return 2;
    }
    if (options.help) {
        std::fputs(GameApp::Usage(), stdout);
        return 0;
    }
    return GameApp().Run(options);
}
