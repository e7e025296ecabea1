// SimOptions: the option table, number checks and the seed range.
#include "app/sim/SimOptions.h"

#include <charconv>
#include <cmath>

namespace sim {

namespace {

// Accepts text only when from_chars uses it up completely: "7" passes, while "7x", " 7", "+7" and
// the empty text are refused, as is a value too large for T or a minus sign when T is unsigned. A
// refused text may still have changed `out` ("7x" leaves 7 there), so callers must not use it
// after false.
template <class T>
bool Whole(const std::string& text, T& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return !text.empty() && ec == std::errc() && end == text.data() + text.size();
}

// Unlike from_chars, stod reports bad or out-of-range text by throwing, so the catch turns both
// into a plain false. `out` is written only on success.
bool Positive(const std::string& text, double& out) {
    try {
        std::size_t used = 0;
        const double value = std::stod(text, &used);
        // `used` is how many characters stod read: for "2.5h" it is 3 of 4, so the text is
        // refused. The finite check is needed because stod also reads "inf" and "nan".
        if (used != text.size() || !std::isfinite(value) || value <= 0) return false;
        out = value;
        return true;
    } catch (...) {
        return false;
    }
}

// "A..B" with A <= B.
bool SeedRange(const std::string& text, unsigned& first, unsigned& last, std::string& error) {
    const auto dots = text.find("..");
    // For "3..9" the dots are at 1, so the parts are "3" and, from 1 + 2, "9". A missing end gives
    // an empty part and "3...9" gives ".9"; Whole refuses both.
    if (dots == std::string::npos || !Whole(text.substr(0, dots), first) ||
        !Whole(text.substr(dots + 2), last)) {
        error = "--seeds takes a range A..B of whole numbers, not \"" + text + "\"";
        return false;
    }
    // The farm counts up from the first seed until it equals the last, so a reversed range would
    // run on through nearly every unsigned value. "5..5" is allowed and means one seed.
    if (first > last) {
        error = "--seeds " + text + " is reversed: the first seed must not be above the last";
        return false;
    }
    return true;
}

}  // namespace

// The defaults named here are typed into the text, not taken from the initial values in
// SimOptions, so a changed default must be changed in both places.
const char* SimOptions::Usage() {
    return "usage: anglers-sim [options]\n"
           "  --seed S              play one game with seed S (default 1)\n"
           "  --seeds A..B          play seeds A to B, one process each, on every core\n"
           "  --minutes M           play M minutes of game time (default: until the last\n"
           "                        stage of the last level is clear, or --cap)\n"
           "  --cap M               the longest run without --minutes (default 600; a soak\n"
           "                        plays on to its catches unless given)\n"
           "  --report DIR          write run-<seed>.json (and the report) into DIR\n"
           "  --report-from DIR     play nothing: make the report again from the run files\n"
           "                        already in DIR\n"
           "  --check-invariants    check the game's invariants every frame\n"
           "  --soak CATCHES        play until CATCHES fish are caught; measure memory,\n"
           "                        allocations and speed (checks invariants)\n"
           "  --data-dir DIR        keep the progress in DIR (default: a fresh temporary folder)\n"
           "  --memory-store        keep the progress in memory only\n"
           "  --content DIR         load the game's content from DIR\n"
           "  --decide-every N      the bot looks and acts every N frames (default 30)\n"
           "  --taps-per-second R   world taps for the speed boost (default 3, 0: none)\n"
           "  --payback S           buy income and rod levels that pay back within S game\n"
           "                        seconds (default 120)\n"
           "  --jobs N              with --seeds: processes at once (default: the cores)\n"
           "  --quiet               no summary line\n"
           "  --log                 every gesture of the bot on standard error\n"
           "  --help                show this text\n";
}

// Reads the arguments from left to right, so a repeated option keeps its last value; the farm
// relies on this to give each child its seed. Options that exclude each other are compared after
// the loop, which makes their order on the command line irrelevant.
std::optional<SimOptions> SimOptions::Parse(const std::vector<std::string>& args,
                                            std::string& error) {
    SimOptions o;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Moves `i` on to the value, so the loop does not read it as an option next. The value is
        // taken as it stands: in "--seed -1" the "-1" gets as far as the number check, which
        // refuses it.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                error = arg + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        // Does not end the parse, so a wrong option after --help is still reported as an error.
        if (arg == "--help") {
            o.help = true;
        } else if (arg == "--check-invariants") {
            o.checkInvariants = true;
        } else if (arg == "--memory-store") {
            o.memoryStore = true;
        } else if (arg == "--log") {
            o.log = true;
        } else if (arg == "--quiet") {
            o.quiet = true;
        } else if (arg == "--seed") {
            if (!value(v)) return std::nullopt;
            if (!Whole(v, o.seed)) {
                error = "--seed takes a whole number, not \"" + v + "\"";
                return std::nullopt;
            }
        } else if (arg == "--seeds") {
            if (!value(v) || !SeedRange(v, o.firstSeed, o.lastSeed, error)) return std::nullopt;
            // Needed beside the two seeds because "1..1" leaves them equal to their defaults.
            o.seedsGiven = true;
        } else if (arg == "--minutes" || arg == "--cap" || arg == "--payback") {
            if (!value(v)) return std::nullopt;
            double number = 0;
            if (!Positive(v, number)) {
                error = arg + " takes a positive number, not \"" + v + "\"";
                return std::nullopt;
            }
            if (arg == "--minutes")
                o.minutes = number;
            else if (arg == "--cap")
                o.capMinutes = number, o.capGiven = true;
            else
                o.paybackSeconds = number;
        } else if (arg == "--taps-per-second") {
            if (!value(v)) return std::nullopt;
            double number = 0;
            // Positive refuses zero, so the text "0" is let through before it is called and
            // `number` stays 0, meaning no taps.
            if (v != "0" && (!Positive(v, number) || number > 30)) {
                error = "--taps-per-second takes a number from 0 to 30, not \"" + v + "\"";
                return std::nullopt;
            }
            o.tapsPerSecond = number;
        } else if (arg == "--soak") {
            if (!value(v)) return std::nullopt;
            long long catches = 0;
            if (!Whole(v, catches) || catches <= 0) {
                error = "--soak takes a positive number of catches, not \"" + v + "\"";
                return std::nullopt;
            }
            o.soakCatches = catches;
            // A soak turns the invariant checks on by itself, wherever --check-invariants stands
            // or if it is absent.
            o.checkInvariants = true;
        } else if (arg == "--decide-every" || arg == "--jobs") {
            if (!value(v)) return std::nullopt;
            int number = 0;
            // Zero is refused for both options. For --jobs the stored 0 means one process per
            // core, which is asked for by leaving the option out.
            if (!Whole(v, number) || number < 1 || number > 3600) {
                error = arg + " takes a whole number from 1 to 3600, not \"" + v + "\"";
                return std::nullopt;
            }
            (arg == "--jobs" ? o.jobs : o.decideEveryFrames) = number;
        } else if (arg == "--report" || arg == "--report-from" || arg == "--data-dir" ||
                   arg == "--content") {
            if (!value(v)) return std::nullopt;
            // An empty folder name already means "not given" in SimOptions, so accepting one here
            // would silently drop the option.
            if (v.empty()) {
                error = arg + " needs a folder";
                return std::nullopt;
            }
            (arg == "--report"        ? o.reportDir
             : arg == "--report-from" ? o.reportFrom
             : arg == "--data-dir"    ? o.dataDir
                                      : o.contentDir) = v;
        } else {
            error = "unknown option \"" + arg + "\"";
            return std::nullopt;
        }
    }
    if (!o.reportFrom.empty() && (o.seedsGiven || o.soakCatches || !o.reportDir.empty())) {
        error = "--report-from only makes a report of run files already written; it plays nothing";
        return std::nullopt;
    }
    // The farm hands the remaining options to each child unchanged, so options meant for a single
    // run are turned away here and below. A --data-dir, for example, would be shared by processes
    // running at the same time.
    if (o.seedsGiven && o.soakCatches) {
        error = "--soak plays one seed; use --seed with it";
        return std::nullopt;
    }
    if (o.seedsGiven && !o.dataDir.empty()) {
        error = "--data-dir is for one seed; --seeds gives each run its own temporary folder";
        return std::nullopt;
    }
    return o;
}

}  // namespace sim
