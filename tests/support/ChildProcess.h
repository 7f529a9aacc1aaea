#pragma once
#include <functional>
#include <string>

// Runs `body` in a forked child and returns the text it handed back ("" when all was well, by the
// tests' convention; " [the child did not end cleanly]" is added when it did not). With
// `unprivileged`, a child of root first becomes the user "nobody", since root reads and writes
// whatever the modes say; `handOver`, when given, is a folder given to that user first.
std::string RunInChild(const std::function<std::string()>& body, bool unprivileged = false,
                       const std::string& handOver = "");

// The user and group an unprivileged child runs as: "nobody" for root, else the caller itself.
// False when root has no "nobody" to become.
bool OrdinaryUser(unsigned& uid, unsigned& gid);
