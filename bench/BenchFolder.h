#pragma once
#include <stdlib.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

// A fresh folder for a benchmark's files, removed with everything in it at the end. It goes under
// $CLOISTER_BENCH_DIR when set (to measure on a chosen disk: the system's temporary folder may be a RAM
// disk where syncs cost nothing), else under the system's temporary folder; never in the working folder.
class BenchFolder {
public:
    explicit BenchFolder(const std::string& prefix) {
        const char* base = std::getenv("CLOISTER_BENCH_DIR");
        std::filesystem::path parent = base && *base ? std::filesystem::path(base)
                                                     : std::filesystem::temp_directory_path();
        std::string pattern = (parent / (prefix + "-XXXXXX")).string();
        if (!mkdtemp(pattern.data())) {
            std::fprintf(stderr, "bench: cannot make a folder under %s\n", parent.string().c_str());
            std::exit(1);
        }
        path_ = pattern;
    }
    ~BenchFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    BenchFolder(const BenchFolder&) = delete;
    BenchFolder& operator=(const BenchFolder&) = delete;

    const std::string& path() const { return path_; }
    std::string File(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};
