#include <windows.h>

#include <string>

#include "core/settings/settings_store.h"
#include "tools/prismo/private_settings.h"

struct PrivateSettings::State {
    std::string path;  // of the private key, below the real HKEY_CURRENT_USER
    HKEY key = nullptr;
};

namespace {

constexpr char kVendorKey[] = "Software\\kesto";
constexpr char kRunsKey[] = "Software\\kesto\\prismo-runs";

// The family key and all below it, copied into the private key.
bool CopySavedSettings(HKEY privateKey) {
    HKEY saved = nullptr;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, kFamilyKey, 0, KEY_READ, &saved) != ERROR_SUCCESS) return true;
    HKEY copy = nullptr;
    LSTATUS status = RegCreateKeyExA(privateKey, kFamilyKey, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS,
                                     nullptr, &copy, nullptr);
    if (status == ERROR_SUCCESS) {
        status = RegCopyTreeA(saved, nullptr, copy);
        RegCloseKey(copy);
    }
    RegCloseKey(saved);
    return status == ERROR_SUCCESS;
}

void DeletePrivateKey(const std::string& path) {
    RegDeleteTreeA(HKEY_CURRENT_USER, path.c_str());
    RegDeleteKeyA(HKEY_CURRENT_USER, path.c_str());
    // Each only when empty: no other run holds a key there, and the plug-ins
    // keep no settings yet.
    RegDeleteKeyA(HKEY_CURRENT_USER, kRunsKey);
    RegDeleteKeyA(HKEY_CURRENT_USER, kVendorKey);
}

}  // namespace

PrivateSettings::PrivateSettings(Start start) {
    auto state = std::make_unique<State>();
    state->path = std::string(kRunsKey) + "\\" + std::to_string(GetCurrentProcessId()) + "-" +
                  std::to_string(GetTickCount64());
    if (RegCreateKeyExA(HKEY_CURRENT_USER, state->path.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                        KEY_ALL_ACCESS, nullptr, &state->key, nullptr) != ERROR_SUCCESS) {
        return;
    }
    const bool copied = start == Start::kEmpty || CopySavedSettings(state->key);
    if (!copied || RegOverridePredefKey(HKEY_CURRENT_USER, state->key) != ERROR_SUCCESS) {
        RegCloseKey(state->key);
        DeletePrivateKey(state->path);
        return;
    }
    state_ = std::move(state);
}

PrivateSettings::~PrivateSettings() {
    if (!state_) return;
    RegOverridePredefKey(HKEY_CURRENT_USER, nullptr);
    RegCloseKey(state_->key);
    DeletePrivateKey(state_->path);
}
