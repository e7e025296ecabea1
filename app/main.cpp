// The game's executable: parses the command line and runs the game headless (the
// desktop window comes later).
#include <cstdio>

int main(int, char**) {
    std::puts("Merge Anglers");
    return 0;
}
