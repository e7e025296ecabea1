// Each executable answers --help with its usage on standard output and status 0, and an
// option it does not know with the usage on standard error and status 64 (EX_USAGE).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/app/GameProcess.h"

namespace {

struct Binary {
    const char* name;
    std::string path;
};

std::vector<Binary> Binaries() {
    std::vector<Binary> binaries{{"anglers", ANGLERS_APP_BINARY},
                                 {"anglers-sim", ANGLERS_SIM_BINARY}};
#ifdef ANGLERS_BAKE_BINARY
    binaries.push_back({"anglers-bake", ANGLERS_BAKE_BINARY});
#endif
    return binaries;
}

struct Ran {
    int status;
    std::string out, err;
};

Ran RunBinary(const std::string& binary, const std::vector<std::string>& args) {
    GameProcessOptions options;
    options.binary = binary;
    GameProcess process(args, options);
    const int status = process.Wait();
    return {status, process.Out(), process.Err()};
}

TEST(Usage, HelpIsTheUsageOnStandardOutputAndAWrongOptionStatus64) {
    for (const Binary& binary : Binaries()) {
        SCOPED_TRACE(binary.name);
        const std::string usage = std::string("usage: ") + binary.name + " ";
        const Ran help = RunBinary(binary.path, {"--help"});
        EXPECT_EQ(help.status, 0);
        EXPECT_EQ(help.out.rfind(usage, 0), 0u) << help.out;
        EXPECT_NE(help.out.find("--help"), std::string::npos) << help.out;
        EXPECT_EQ(help.err, "");

        const Ran bogus = RunBinary(binary.path, {"--bogus"});
        EXPECT_EQ(bogus.status, 64);
        EXPECT_EQ(bogus.out, "");
        EXPECT_NE(bogus.err.find("--bogus"), std::string::npos) << bogus.err;
        EXPECT_NE(bogus.err.find(usage), std::string::npos) << bogus.err;
        // The usage is the same text either way.
        EXPECT_NE(bogus.err.find(help.out), std::string::npos) << bogus.err;
    }
}

}  // namespace
