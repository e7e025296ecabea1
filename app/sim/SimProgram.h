// SimProgram: what anglers-sim does with its options. One seed plays in this process; a
// range of seeds runs this executable once per seed (the game keeps process-wide state),
// as many at once as there are cores, and gathers their run files. Every failure is a
// message and an exit status: 0 fine, 1 could not run, 2 broken content, 3 an invariant
// broke, 64 a wrong option.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "app/sim/RunRecord.h"
#include "app/sim/SimOptions.h"

namespace sim {

class SimProgram {
public:
    static constexpr int RunError = 1;

    // `executable` is what --seeds starts for each seed (empty: this process's own file).
    static int Main(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                    const std::string& executable = {});

    // The run file's name in a report folder.
    static std::string RunFileName(unsigned seed);
    // Makes the folder when needed and proves it takes a file; false with the reason.
    static bool WritableFolder(const std::string& folder, std::string& error);
    // Hands the runs to the balance report, where it is built in; false with a message.
    static bool WriteReport(const std::vector<RunRecord>& runs, const std::string& folder,
                            std::string& message);
};

}  // namespace sim
