// anglers-sim: the bot's executable. It counts this thread's heap allocations (for the
// soak's figure) by replacing operator new, which only an executable may do.
#include <iostream>
#include <string>
#include <vector>

#include "app/StopSignals.h"
#include "app/sim/AllocationCount.h"
#include "app/sim/CountingOperatorNew.h"
#include "app/sim/SimProgram.h"

int main(int argc, char** argv) {
    StopSignals::Install();
    sim::AllocationCount::Install(&CountingOperatorNew::ThisThread);
    const std::vector<std::string> args(argv + 1, argv + argc);
    try {
        return sim::SimProgram::Main(args, std::cout, std::cerr);
    } catch (const std::exception& e) {
        std::cerr << "anglers-sim: stopped by an unexpected error: " << e.what() << "\n";
        return sim::SimProgram::RunError;
    }
}
