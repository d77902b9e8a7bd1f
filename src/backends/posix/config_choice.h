#pragma once
// A choice kept in a small file of the player's configuration folder of the XDG base
// directories, such as whether the voice is on.

#include <filesystem>
#include <string>

#include "platform/speech.h"

namespace platform {

// $XDG_CONFIG_HOME/mecanografia, or $HOME/.config/mecanografia when XDG_CONFIG_HOME is unset,
// empty or relative; empty when HOME is no absolute path either, and then nothing is kept.
std::filesystem::path playerConfigFolder(const char* xdgConfigHome, const char* home);

class ConfigFileChoice final : public SavedChoice {
  public:
    // The file of this name in the folder; with no folder, nothing is read or kept.
    ConfigFileChoice(const std::filesystem::path& folder, const std::string& name)
        : file_(folder.empty() ? folder : folder / name) {}

    // A file that is missing, unreadable, too long to be a choice or no regular file gives "".
    std::string load() override;
    // Writes a new file beside the old one and renames it over it, making the folder when it is
    // missing; a failure is told in one line on standard error.
    void save(std::string_view text) override;

  private:
    std::filesystem::path file_;
};

}  // namespace platform
