// StopSignals: SIGINT, SIGTERM and SIGHUP ask the game to stop; they never end it on the
// spot. The handler only records the signal, and the runner saves and quits at its next
// check, so a signal at any moment (start-up included) either saves the progress or
// leaves the stored record as it was. Installed first thing in main.
#pragma once

class StopSignals {
public:
    static void Install();
    static bool Requested();
    // The first signal received, 0 when none.
    static int Which();
    // "SIGTERM" and the like, for messages.
    static const char* Name(int signal);
};
