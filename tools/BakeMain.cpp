// anglers-bake: see BakeCommand.
#include <iostream>
#include <string>
#include <vector>

#include "tools/BakeCommand.h"

// Hands the arguments after the program name to BakeCommand and returns its status.
int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    return BakeCommand::Run(args, std::cout, std::cerr);
}
