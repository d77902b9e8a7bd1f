/*
 * Gives two sets of path strings that can be compared directly: the files found under a folder,
 * and the files expected for a prefix, an id and a man page name.
 */
#include "support/install_files.h"

namespace test_support {

namespace fs = std::filesystem;

std::set<std::string> filesUnder(const fs::path& folder) {
    std::set<std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        // A symbolic link to a directory counts as a directory here, and the iterator does not
        // enter it, so neither it nor its contents are listed.
        if (!entry.is_directory()) {
            files.insert(fs::relative(entry.path(), folder).string());
        }
    }
    return files;
}

std::set<std::string> installedFiles(const std::string& prefix, const std::string& appId,
                                     const std::string& manPage) {
    // To match filesUnder, the prefix needs no slash at either end: "usr" gives
    // "usr/bin/mecanografia".
    std::set<std::string> files = {
        prefix + "/bin/mecanografia",
        prefix + "/share/applications/" + appId + ".desktop",
        prefix + "/share/doc/mecanografia/copyright",
        prefix + "/share/locale/es/LC_MESSAGES/mecanografia.mo",
        prefix + "/share/man/man6/" + manPage,
        prefix + "/share/man/es/man6/" + manPage,
        prefix + "/share/mecanografia/res.dat",
        prefix + "/share/metainfo/" + appId + ".metainfo.xml",
    };
    for (const int size : kInstalledIconSizes) {
        const std::string folder = std::to_string(size) + "x" + std::to_string(size);
        files.insert(prefix + "/share/icons/hicolor/" + folder + "/apps/" + appId + ".png");
    }
    return files;
}

}  // namespace test_support
