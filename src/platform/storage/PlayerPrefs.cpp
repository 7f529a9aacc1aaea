#include "platform/storage/PlayerPrefs.h"

#include <memory>

#include "platform/core/StaticState.h"
#include "platform/device/DataPaths.h"
#include "platform/storage/PreferencesStore.h"

namespace {
std::unique_ptr<PreferencesStore>& current() {
    static std::unique_ptr<PreferencesStore> s;
    return s;
}
const bool registered = StaticState::Register([] { current().reset(); });
}  // namespace

PreferencesStore& PlayerPrefs::store() {
    auto& s = current();
    if (!s) s = PreferencesStore::OpenMemory();
    return *s;
}

bool PlayerPrefs::Open(const std::string& path) {
    current().reset();  // closes the previous file first
    current() = PreferencesStore::OpenFile(path);
    return current()->persistent();
}

bool PlayerPrefs::OpenDefault() { return Open(DataPaths::DataFile("prefs.db")); }
void PlayerPrefs::UseMemory() { current() = PreferencesStore::OpenMemory(); }

void PlayerPrefs::SetInt(std::string_view key, int value) { store().SetInt(key, value); }
int PlayerPrefs::GetInt(std::string_view key, int def) { return store().GetInt(key, def); }
void PlayerPrefs::SetFloat(std::string_view key, float value) { store().SetFloat(key, value); }
float PlayerPrefs::GetFloat(std::string_view key, float def) { return store().GetFloat(key, def); }
void PlayerPrefs::SetString(std::string_view key, std::string_view value) { store().SetString(key, value); }
std::string PlayerPrefs::GetString(std::string_view key, std::string_view def) { return store().GetString(key, def); }
bool PlayerPrefs::HasKey(std::string_view key) { return store().HasKey(key); }
void PlayerPrefs::DeleteKey(std::string_view key) { store().DeleteKey(key); }
void PlayerPrefs::DeleteAll() { store().DeleteAll(); }
void PlayerPrefs::Save() { store().Checkpoint(); }
void PlayerPrefs::Checkpoint() { store().Checkpoint(); }
