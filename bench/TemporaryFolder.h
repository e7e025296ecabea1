// TemporaryFolder: a fresh folder of its own under the system's temporary folder, removed
// with everything in it when the object goes. Benchmarks write only into one of these, so
// that two runs at once never share (or delete) each other's files. It lies on the real
// temporary folder, not on memory, because the save benchmark measures the disk.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

namespace bench {

class TemporaryFolder {
public:
    // `stem` starts the folder's name (anglers-bench-<stem>-XXXXXX).
    explicit TemporaryFolder(const std::string& stem) {
        std::error_code failed;
        const auto base = std::filesystem::temp_directory_path(failed);
        if (failed) return;
        const auto pattern = (base / ("anglers-bench-" + stem + "-XXXXXX")).string();
        std::vector<char> name(pattern.begin(), pattern.end());
        name.push_back('\0');
        if (::mkdtemp(name.data())) path = name.data();
    }
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;
    ~TemporaryFolder() {
        std::error_code failed;
        if (!path.empty()) std::filesystem::remove_all(path, failed);
    }

    bool Made() const { return !path.empty(); }

    std::filesystem::path path;  // empty when no folder could be made
};

}  // namespace bench
