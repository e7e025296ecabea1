/*
 * Writes a text under a temporary name beside its target and then renames it over the target, so a
 * failed write leaves the earlier report as it was; the caller gets false and a message.
 */
#include "app/sim/ReportFile.h"

#include <unistd.h>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <system_error>

namespace sim {

namespace fs = std::filesystem;

bool ReportFile::Write(const fs::path& path, const std::string& text, std::string& message) {
    // The process id keeps two writers of one folder off each other's temporary file.
    const fs::path partial = path.string() + ".partial-" + std::to_string(::getpid());
    {
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        if (!out) {
            message = "cannot write " + path.string() + ": " + std::strerror(errno);
            return false;
        }
        out << text;
        // Closing flushes the buffered text, so a late write error shows in the stream state
        // before the rename can replace the old file.
        out.close();
        if (!out) {
            message = "cannot write " + path.string() + " (is the disk full?)";
            std::error_code ignored;
            fs::remove(partial, ignored);
            return false;
        }
    }
    std::error_code error;
    fs::rename(partial, path, error);
    if (error) {
        message = "cannot write " + path.string() + ": " + error.message();
        fs::remove(partial, error);
        return false;
    }
    return true;
}

}  // namespace sim
