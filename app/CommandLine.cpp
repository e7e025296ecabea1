/*
 * Turns the argument list into a CommandLine value in two stages: a loop that reads the options
 * one by one, then a run of checks on which options go together. The helpers at the top convert
 * the text of one value and refuse it when part of it is left unread; Parse words the message for
 * the user. The first problem ends the parse with nullopt, so partly filled options do not reach
 * the caller. Because the combination checks wait for the loop to finish, options may come in any
 * order, and one given twice keeps its last value.
 */
#include "app/CommandLine.h"

#include <charconv>
#include <cmath>

namespace {

// stod throws both when the text holds no number and when the number overflows; the catch turns
// either into a plain false. `out` is written only on success.
bool ParseSeconds(const std::string& text, double& out) {
    try {
        std::size_t used = 0;
        double value = std::stod(text, &used);
        // `used` is how many characters stod took: for "5s" it is 1 of 2, so the text is refused.
        // stod also reads "inf" and "nan", which the finite test stops. Zero passes.
        if (used != text.size() || !std::isfinite(value) || value < 0) return false;
        out = value;
        return true;
    } catch (...) {
        return false;
    }
}

// For an unsigned type from_chars takes neither a sign nor leading blanks, so "-1" and " 7" fail,
// and a number past 64 bits gives an error code. With "12a" the result is false although `out`
// already holds 12: use `out` only after true.
bool ParseSeed(const std::string& text, std::uint64_t& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size() && !text.empty();
}

// "WxH" with both sides from 1 to 16384 pixels.
bool ParseScreen(const std::string& text, int& width, int& height) {
    const auto x = text.find('x');
    if (x == std::string::npos) return false;
    // The split is at the first 'x', so "1x2x3" leaves "2x3" as the height; reading stops at the
    // second 'x', short of the end, and the side is refused.
    auto side = [](const char* begin, const char* end, int& out) {
        auto [stop, ec] = std::from_chars(begin, end, out);
        return ec == std::errc() && stop == end && begin != end && out >= 1 && out <= 16384;
    };
    int w = 0, h = 0;
    if (!side(text.data(), text.data() + x, w) ||
        !side(text.data() + x + 1, text.data() + text.size(), h))
        return false;
    // Written only once both sides have passed, so a bad height does not leave a new width behind
    // in the caller's options.
    width = w;
    height = h;
    return true;
}

// "X,Y,W,H": whole pixels, X and Y from 0, W and H from 1.
bool ParseSafeArea(const std::string& text, Rect& out) {
    int parts[4];
    const char* at = text.data();
    const char* end = text.data() + text.size();
    for (int i = 0; i < 4; ++i) {
        auto [stop, ec] = std::from_chars(at, end, parts[i]);
        // The error code must be tested first: when from_chars fails it leaves parts[i] unset. The
        // lowest value allowed is 0 for the first two numbers and 1 for the last two, so "0,0,0,5"
        // fails at its third number.
        if (ec != std::errc() || stop == at || parts[i] < (i < 2 ? 0 : 1)) return false;
        at = stop;
        if (i < 3) {
            if (at == end || *at != ',') return false;
            ++at;
        }
    }
    // No comma is looked for after the fourth number, so this is what refuses a trailing comma or
    // a fifth number, as in "0,0,10,10,5".
    if (at != end) return false;
    out = Rect{static_cast<float>(parts[0]), static_cast<float>(parts[1]),
               static_cast<float>(parts[2]), static_cast<float>(parts[3])};
    return true;
}

}  // namespace

// The defaults quoted here are plain text, not taken from the fields: a changed default has to be
// changed here as well.
const char* CommandLine::Usage() {
    return "usage: anglers [options]           (no options: play in a window)\n"
           "  --headless           run without a window, in fixed 1/60 s frames\n"
           "  --seconds N          with --headless or --screenshot: run N seconds of game time\n"
           "  --screenshot FILE    open the window, play --seconds in fixed frames, write the\n"
           "                       last frame to FILE as PNG, save, exit\n"
           "  --control            with --headless: read JSON commands on stdin, answer on "
           "stdout;\n"
           "                       with --screenshot FILE instead: the same in the window, whose\n"
           "                       screenshot command writes pictures (FILE by default)\n"
           "  --screen WxH         the screen in pixels (headless 1080x1920, window 540x960)\n"
           "  --safe-area X,Y,W,H  with --headless or --control: the part of the screen free of\n"
           "                       notches, in pixels from the bottom-left corner (default: all)\n"
           "  --seed S             seed of the game's random generator (default 1)\n"
           "  --msaa N             the window's multisampling: 0 (off), 2 or 4 samples a pixel\n"
           "                       (default 4; off on a software renderer such as llvmpipe)\n"
           "  --data-dir DIR       where progress is kept (default $XDG_DATA_HOME/merge-anglers)\n"
           "  --content DIR        load the game's content from DIR\n"
           "  --check-content      check all content, print every problem, exit\n"
           "  --help               show this text\n";
}

std::optional<CommandLine> CommandLine::Parse(const std::vector<std::string>& args,
                                              std::string& error) {
    CommandLine options;
    std::string safeAreaText;  // as given, for a message about it
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Steps `i` onto the next argument, so the loop does not read the value again as an
        // option. The next argument is taken whatever it looks like: "--seed --headless" offers
        // "--headless" as the seed, which ParseSeed then refuses. The pointer refers into `args`,
        // so nothing is copied.
        auto value = [&](const char* name) -> const std::string* {
            if (i + 1 >= args.size()) {
                error = std::string(name) + " needs a value";
                return nullptr;
            }
            return &args[++i];
        };
        if (arg == "--headless") {
            options.headless = true;
        } else if (arg == "--check-content") {
            options.checkContent = true;
        } else if (arg == "--help" || arg == "-h") {
            options.help = true;
        } else if (arg == "--seconds") {
            auto* v = value("--seconds");
            if (!v) return std::nullopt;
            double seconds = 0;
            if (!ParseSeconds(*v, seconds)) {
                error = "--seconds wants a non-negative number, not \"" + *v + "\"";
                return std::nullopt;
            }
            options.seconds = seconds;
        } else if (arg == "--control") {
            options.control = true;
        } else if (arg == "--screen") {
            auto* v = value("--screen");
            if (!v) return std::nullopt;
            if (!ParseScreen(*v, options.screenWidth, options.screenHeight)) {
                error = "--screen wants WIDTHxHEIGHT in pixels (1 to 16384), not \"" + *v + "\"";
                return std::nullopt;
            }
            options.screenGiven = true;
        } else if (arg == "--safe-area") {
            auto* v = value("--safe-area");
            if (!v) return std::nullopt;
            Rect area;
            if (!ParseSafeArea(*v, area)) {
                error =
                    "--safe-area wants X,Y,W,H in whole pixels from the bottom-left corner "
                    "(X and Y from 0, W and H from 1), not \"" +
                    *v + "\"";
                return std::nullopt;
            }
            options.safeArea = area;
            safeAreaText = *v;
        } else if (arg == "--screenshot") {
            auto* v = value("--screenshot");
            if (!v) return std::nullopt;
            // An empty name has to be refused here, because the checks below read an empty
            // `screenshot` as "option not given".
            if (v->empty()) {
                error = "--screenshot wants the name of the PNG file to write";
                return std::nullopt;
            }
            options.screenshot = *v;
        } else if (arg == "--seed") {
            auto* v = value("--seed");
            if (!v) return std::nullopt;
            if (!ParseSeed(*v, options.seed)) {
                error = "--seed wants a whole number, not \"" + *v + "\"";
                return std::nullopt;
            }
        } else if (arg == "--msaa") {
            auto* v = value("--msaa");
            if (!v) return std::nullopt;
            // Compared as text, so "04" and "+2" are refused too. That leaves exactly one digit,
            // which is why subtracting '0' from the first character gives the number.
            if (*v != "0" && *v != "2" && *v != "4") {
                error = "--msaa wants 0, 2 or 4 samples a pixel, not \"" + *v + "\"";
                return std::nullopt;
            }
            options.msaa = (*v)[0] - '0';
        } else if (arg == "--data-dir") {
            auto* v = value("--data-dir");
            if (!v) return std::nullopt;
            options.dataDir = *v;
        } else if (arg == "--content") {
            auto* v = value("--content");
            if (!v) return std::nullopt;
            options.contentDir = *v;
        } else {
            error = "unknown option \"" + arg + "\"";
            return std::nullopt;
        }
    }
    if (!options.screenshot.empty() && options.headless) {
        error = "--screenshot draws the window; it does not work with --headless";
        return std::nullopt;
    }
    // This asks whether --seconds was given, not whether it is above zero: "--seconds 0" satisfies
    // it. A controlled run needs no length, since its commands decide when pictures are taken.
    if (!options.screenshot.empty() && !options.seconds && !options.control) {
        error = "--screenshot needs --seconds: how long to play before the picture";
        return std::nullopt;
    }
    if (options.seconds && !options.headless && options.screenshot.empty()) {
        error = "--seconds only makes sense with --headless or --screenshot";
        return std::nullopt;
    }
    if (options.control && !options.headless && options.screenshot.empty()) {
        error = "--control only works with --headless, or with --screenshot FILE in the window";
        return std::nullopt;
    }
    // -1 stands for "not given", so even "--msaa 0" is refused with --headless.
    if (options.msaa >= 0 && options.headless) {
        error = "--msaa is for the window; --headless draws nothing";
        return std::nullopt;
    }
    if (options.safeArea) {
        if (!options.headless && !options.control) {
            error =
                "--safe-area is for --headless and --control runs; a window's safe area is "
                "its whole drawable";
            return std::nullopt;
        }
        // The size the area must fit in depends on the kind of run: the fields' own 1080x1920
        // holds for headless, but a window without --screen opens at 540x960. So "0,0,600,900"
        // passes headless and is refused for a controlled window. Keep these two numbers equal to
        // the window's opening size.
        const int width = options.headless || options.screenGiven ? options.screenWidth : 540;
        const int height = options.headless || options.screenGiven ? options.screenHeight : 960;
        const Rect& a = *options.safeArea;
        // Only the far edges need a test, as ParseSafeArea has already refused a negative X or Y.
        // Touching the edge is allowed: X 100 with W 980 just fits a width of 1080.
        if (a.x + a.width > static_cast<float>(width) ||
            a.y + a.height > static_cast<float>(height)) {
            error = "--safe-area " + safeAreaText + " reaches outside the " +
                    std::to_string(width) + "x" + std::to_string(height) + " screen";
            return std::nullopt;
        }
    }
    if (options.control && options.seconds) {
        error = "--control runs until told to quit; it does not take --seconds";
        return std::nullopt;
    }
    return options;
}
