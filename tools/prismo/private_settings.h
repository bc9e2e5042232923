// While one lives, this process's settings, those the plug-ins read and
// those the tool's own store reads and writes, are a private store that is
// thrown away at the end: a run's options never reach the saved settings,
// and other processes never see them. Natively the store is a temporary
// $XDG_CONFIG_HOME; on Windows, HKEY_CURRENT_USER of this process is mapped
// onto a temporary key.
#pragma once

#include <memory>

class PrivateSettings {
public:
    enum class Start {
        kSavedCopy,  // a copy of the saved settings
        kEmpty,      // nothing saved: the start values
    };
    explicit PrivateSettings(Start start);
    ~PrivateSettings();
    PrivateSettings(const PrivateSettings&) = delete;
    PrivateSettings& operator=(const PrivateSettings&) = delete;

    // False when the private store could not be made; nothing is redirected then.
    bool Active() const { return state_ != nullptr; }

private:
    struct State;
    std::unique_ptr<State> state_;
};
