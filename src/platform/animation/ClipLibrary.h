#pragma once
#include <memory>
#include <string>

struct ClipSet;

// The clip sets of assets/animation, each read and checked once, on first use, and then shared by
// every player that takes its clips.
class ClipLibrary {
public:
    // The set in assets/animation/<name>.json, or null (with the file's problems in the error log) when
    // it is missing or broken. Set names are lower-case letters, digits and '_'.
    static std::shared_ptr<const ClipSet> Get(const std::string& name);
    static std::string PathOf(const std::string& name);
};
