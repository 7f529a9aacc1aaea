#pragma once
#include <memory>
#include <string>
#include <utility>

#include "platform/web/Picture.h"

// One downloaded country flag of the rankings, kept for the rest of the process.
struct CountryFlag {
    std::string code;                          // two letters, lower case
    std::shared_ptr<const Picture> flag_tex;   // the 64-pixel picture; null when the download failed

    CountryFlag(std::string code_, std::shared_ptr<const Picture> flag_tex_)
        : code(std::move(code_)), flag_tex(std::move(flag_tex_)) {}
};
