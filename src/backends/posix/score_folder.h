#pragma once
// Where the game keeps "res.dat": in the current folder when that folder holds one, so that a
// class can share a table in a folder of its own; otherwise in the player's data folder of the
// XDG base directories, copied there from the table installed with the game the first time, so
// that a game started anywhere never leaves a table behind in that folder.

#include <filesystem>
#include <optional>

namespace platform {

enum class ScoreFolder { Current, PlayerData };

// The environment variable that forces the player's data folder, and its one value besides
// unset or empty.
inline constexpr char kScoreFolderVariable[] = "MECANOGRAFIA_SCORES";
inline constexpr char kPlayerDataValue[] = "data";

// The folder for the variable's value (nullptr when unset): the player's data folder when it is
// "data"; when it is unset or empty, the current folder if it holds "res.dat" (a link or a file
// that cannot be read included, whose faults the table then shows), else the data folder;
// nullopt for a value that means nothing.
std::optional<ScoreFolder> scoreFolderFromSetting(const char* value,
                                                  const std::filesystem::path& currentFolder);

// $XDG_DATA_HOME/mecanografia, or $HOME/.local/share/mecanografia when XDG_DATA_HOME is unset,
// empty or relative (the XDG base directories ignore a relative one). Throws FatalError when
// HOME is no absolute path either.
std::filesystem::path playerDataFolder(const char* xdgDataHome, const char* home);

// Makes the folder (and its parents) when it is missing, and puts a copy of the installed table
// in it as "res.dat" when it holds none. The installed table is only ever read. Throws
// FatalError naming the folder or the file that could not be made.
void prepareScoreFolder(const std::filesystem::path& folder,
                        const std::filesystem::path& installedTable);

}  // namespace platform
