/*
 * Keeps the number of the first stop signal in one global, written by the handler and read by the
 * queries.
 */
#include "app/StopSignals.h"

#include <signal.h>

namespace {

// A sig_atomic_t is written in one piece, so a reader never sees half a signal number.
volatile sig_atomic_t received = 0;

void OnSignal(int signal) {
    if (received == 0) received = signal;
}

}  // namespace

void StopSignals::Install() {
    struct sigaction action {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int signal : {SIGINT, SIGTERM, SIGHUP}) sigaction(signal, &action, nullptr);
}

bool StopSignals::Requested() {
    return received != 0;
}

int StopSignals::Which() {
    return received;
}

const char* StopSignals::Name(int signal) {
    switch (signal) {
        case SIGINT:
            return "SIGINT";
        case SIGTERM:
            return "SIGTERM";
        case SIGHUP:
            return "SIGHUP";
        default:
            return "a signal";
    }
}
