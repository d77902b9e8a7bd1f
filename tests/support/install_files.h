#pragma once
// What the install and the package tests share: the files that an install of the game holds.

#include <filesystem>
#include <set>
#include <string>

namespace test_support {

// The sizes of the icons that the build paints and installs.
inline constexpr int kInstalledIconSizes[] = {16, 32, 48, 64, 128, 256};

// Every file under the folder, by its path relative to it.
std::set<std::string> filesUnder(const std::filesystem::path& folder);

// What an install holds under its prefix, for the desktop entry's, the icons' and the
// metainfo's id; the man page as the package compresses it or not.
std::set<std::string> installedFiles(const std::string& prefix, const std::string& appId,
                                     const std::string& manPage);

}  // namespace test_support
