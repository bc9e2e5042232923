#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "core/settings/native_registry_path.h"
#include "tools/prismo/private_settings.h"

namespace fs = std::filesystem;

struct PrivateSettings::State {
    fs::path folder;  // the private $XDG_CONFIG_HOME
    std::optional<std::string> configHome;  // the process's own, put back at the end
};

namespace {

std::optional<std::string> Environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::optional<std::string>(value) : std::nullopt;
}

// A new folder for the private store, best in memory: the registry file is
// written with fsync at every change, which costs milliseconds on a disk.
std::optional<std::string> MakeRunFolder() {
    std::vector<std::string> parents;
    const std::optional<std::string> runtime = Environment("XDG_RUNTIME_DIR"), temporary = Environment("TMPDIR");
    if (runtime && !runtime->empty()) parents.push_back(*runtime);
    parents.push_back("/dev/shm");  // in memory on Linux, where there is no runtime folder
    if (temporary && !temporary->empty()) parents.push_back(*temporary);
    parents.push_back("/tmp");
    for (const std::string& parent : parents) {
        std::string folder = parent + "/prismo-run-XXXXXX";
        if (mkdtemp(folder.data())) return folder;
    }
    return std::nullopt;
}

}  // namespace

PrivateSettings::PrivateSettings(Start start) {
    const fs::path saved = NativeRegistryPath();
    const std::optional<std::string> folder = MakeRunFolder();
    if (!folder) return;
    auto state = std::make_unique<State>();
    state->folder = *folder;
    std::error_code error;
    fs::create_directory(state->folder / "prismo", error);
    if (!error && start == Start::kSavedCopy && fs::exists(saved, error)) {
        fs::copy_file(saved, state->folder / "prismo" / saved.filename(), error);
    }
    if (error) {
        fs::remove_all(state->folder, error);
        return;
    }
    state->configHome = Environment("XDG_CONFIG_HOME");
    setenv("XDG_CONFIG_HOME", folder->c_str(), 1);
    state_ = std::move(state);
}

PrivateSettings::~PrivateSettings() {
    if (!state_) return;
    if (state_->configHome) {
        setenv("XDG_CONFIG_HOME", state_->configHome->c_str(), 1);
    } else {
        unsetenv("XDG_CONFIG_HOME");
    }
    std::error_code error;
    fs::remove_all(state_->folder, error);
}
