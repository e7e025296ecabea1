// ReportFile: writes one file of a report folder so that it is either there whole or not
// changed: the text goes to a temporary file beside it, which is then renamed over it.
// A reader never sees half a file, and a failure says which file and why.
#pragma once

#include <filesystem>
#include <string>

namespace sim {

class ReportFile {
public:
    // False with `message` set when the file could not be written.
    static bool Write(const std::filesystem::path& path, const std::string& text,
                      std::string& message);
};

}  // namespace sim
