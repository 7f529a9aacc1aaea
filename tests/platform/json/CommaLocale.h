#pragma once
#include <stdlib.h>
#include <unistd.h>

#include <clocale>
#include <cstdio>
#include <filesystem>
#include <locale>
#include <string>

// Switches the process to a locale whose decimal separator is a comma for the life of the object:
// the C++ global locale always (a numpunct facet), and the C locale (printf, strtod) with de_DE.
// When the machine has no such locale installed, one is compiled with localedef from the glibc
// sources into a temporary folder (LOCPATH), once per machine.
class CommaLocale {
public:
    CommaLocale() : oldCpp_(std::locale()) {
        std::locale::global(std::locale(std::locale::classic(), new Comma));
        const char* old = std::setlocale(LC_ALL, nullptr);
        oldC_ = old ? old : "C";
        if (const char* lp = std::getenv("LOCPATH")) oldLocPath_ = lp, hadLocPath_ = true;
        cSwitched_ = TrySystem() || TryCompiled();
    }
    ~CommaLocale() {
        std::setlocale(LC_ALL, oldC_.c_str());
        if (hadLocPath_) setenv("LOCPATH", oldLocPath_.c_str(), 1);
        else unsetenv("LOCPATH");
        std::locale::global(oldCpp_);
    }
    // True when C functions also use the comma.
    bool cSwitched() const { return cSwitched_; }

private:
    static bool CommaNow() { return std::string(std::localeconv()->decimal_point) == ","; }
    static bool TrySystem() {
        for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8"})
            if (std::setlocale(LC_ALL, name) && CommaNow()) return true;
        return false;
    }
    static bool TryCompiled() {
        namespace fs = std::filesystem;
        fs::path root = fs::temp_directory_path() / ("cloister-test-locales-" + std::to_string(getuid()));
        if (!fs::exists(root / "de_DE.UTF-8")) {
            std::string tmp = (fs::temp_directory_path() / "cloister-locale-XXXXXX").string();
            if (!mkdtemp(tmp.data())) return false;
            std::string cmd = "localedef -i de_DE -f UTF-8 '" + tmp + "/de_DE.UTF-8' >/dev/null 2>&1";
            int rc = std::system(cmd.c_str());
            std::error_code ec;
            if (rc == 0) fs::rename(tmp, root, ec);  // another test may have won the race: fine
            fs::remove_all(tmp, ec);
        }
        setenv("LOCPATH", root.c_str(), 1);
        return std::setlocale(LC_ALL, "de_DE.UTF-8") && CommaNow();
    }

    struct Comma : std::numpunct<char> {
        char do_decimal_point() const override { return ','; }
        char do_thousands_sep() const override { return '.'; }
        std::string do_grouping() const override { return "\3"; }
    };
    std::locale oldCpp_;
    std::string oldC_;
    std::string oldLocPath_;
    bool hadLocPath_ = false;
    bool cSwitched_ = false;
};
