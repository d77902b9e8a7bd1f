#pragma once
// Where the desktop game keeps "res.dat": in the current folder, as it always has, or, when it is
// started from its desktop entry, in the player's data folder of the XDG base directories,
// copied there from the table installed with the game the first time.

#include <filesystem>
#include <optional>

namespace platform {

enum class ScoreFolder { Current, PlayerData };

// The environment variable that chooses the folder, and its one value besides unset or empty.
inline constexpr char kScoreFolderVariable[] = "MECANOGRAFIA_SCORES";
inline constexpr char kPlayerDataValue[] = "data";

// The folder that the variable's value (nullptr when unset) chooses; nullopt for a value that
// means nothing.
std::optional<ScoreFolder> scoreFolderFromSetting(const char* value);

// $XDG_DATA_HOME/mecanografia, or $HOME/.local/share/mecanografia when XDG_DATA_HOME is unset,
// empty or relative (the XDG base directories ignore a relative one). Throws FatalError when
// HOME is no absolute path either.
std::filesystem::path playerDataFolder(const char* xdgDataHome, const char* home);

// The table installed with the game, this relative path away from the running program's folder.
// Throws FatalError when the system does not tell where the program is.
std::filesystem::path installedTable(const std::filesystem::path& relativeToProgram);

// Makes the folder (and its parents) when it is missing, and puts a copy of the installed table
// in it as "res.dat" when it holds none. The installed table is only ever read. Throws
// FatalError naming the folder or the file that could not be made.
void prepareScoreFolder(const std::filesystem::path& folder,
                        const std::filesystem::path& installedTable);

}  // namespace platform
