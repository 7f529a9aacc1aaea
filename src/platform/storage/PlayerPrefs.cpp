/*
 * Forwards the static preference calls to one process-wide store. store() makes an in-memory one
 * on first need, while Open(), UseMemory() and the registered reset go through replace(), which
 * also raises the generation count. A Group remembers that count and compares it before it commits
 * or rolls back, so a group left over from a replaced store cannot touch its successor.
 */
#include "platform/storage/PlayerPrefs.h"

#include <memory>

#include "platform/core/StaticState.h"
#include "platform/device/DataPaths.h"
#include "platform/storage/PreferencesStore.h"

namespace {
// A function-local static is built on first use, whatever the order of static initialisation.
std::unique_ptr<PreferencesStore>& current() {
    static std::unique_ptr<PreferencesStore> s;
    return s;
}
// Counts the stores replaced, so that a Group never reaches into a store it was not opened on.
unsigned long long& generation() {
    static unsigned long long g = 0;
    return g;
}
bool& fellBack() {
    static bool b = false;
    return b;
}
void replace(std::unique_ptr<PreferencesStore> next) {
    ++generation();
    fellBack() = false;
    current().reset();  // closes the previous file first
    current() = std::move(next);
}
// The reset leaves no store behind: the next call that needs one makes it in memory.
const bool registered = StaticState::Register([] { replace(nullptr); });
}  // namespace

PreferencesStore& PlayerPrefs::store() {
    auto& s = current();
    if (!s) s = PreferencesStore::OpenMemory();
    return *s;
}

bool PlayerPrefs::Open(const std::string& path) {
    // The old store is closed before the new file is opened, which matters when both are the same
    // file.
    replace(nullptr);
    current() = PreferencesStore::OpenFile(path);
    fellBack() = !current()->persistent();
    return !fellBack();
}

bool PlayerPrefs::fellBackToMemory() { return fellBack(); }

bool PlayerPrefs::OpenDefault() { return Open(DataPaths::DataFile("prefs.db")); }
void PlayerPrefs::UseMemory() { replace(PreferencesStore::OpenMemory()); }

bool PlayerPrefs::SetInt(std::string_view key, int value) { return store().SetInt(key, value); }
int PlayerPrefs::GetInt(std::string_view key, int def) { return store().GetInt(key, def); }
bool PlayerPrefs::SetFloat(std::string_view key, float value) { return store().SetFloat(key, value); }
float PlayerPrefs::GetFloat(std::string_view key, float def) { return store().GetFloat(key, def); }
bool PlayerPrefs::SetString(std::string_view key, std::string_view value) { return store().SetString(key, value); }
std::string PlayerPrefs::GetString(std::string_view key, std::string_view def) { return store().GetString(key, def); }
bool PlayerPrefs::HasKey(std::string_view key) { return store().HasKey(key); }
bool PlayerPrefs::DeleteKey(std::string_view key) { return store().DeleteKey(key); }
bool PlayerPrefs::DeleteAll() { return store().DeleteAll(); }
void PlayerPrefs::Save() { store().Checkpoint(); }
void PlayerPrefs::Checkpoint() { store().Checkpoint(); }

PlayerPrefs::Group::Group() {
    // Fetched first, since the store may have to be made here; making it does not change the
    // generation.
    PreferencesStore& s = store();
    generation_ = generation();
    s.BeginGroup();
}

PlayerPrefs::Group::~Group() {
    if (!done_ && generation_ == generation()) store().RollbackGroup();
}

bool PlayerPrefs::Group::Commit() {
    if (done_) return result_;
    // Set before the attempt, so the destructor rolls nothing back after a failed commit either,
    // and a second call repeats the first answer.
    done_ = true;
    // A replaced store closed with the group open, which rolled it back.
    result_ = generation_ == generation() && store().CommitGroup();
    return result_;
}

bool PlayerPrefs::Group::failed() const {
    // After Commit() its answer stands; before it, a replaced store counts as a failure without
    // asking the new one.
    if (done_) return !result_;
    return generation_ != generation() || store().groupFailed();
}
