// ControlInterface: command checking and the touch, step, screenshot, save and quit
// commands; the state answer is written by ControlStateWriter.
#include "app/ControlInterface.h"

#include <cmath>
#include <initializer_list>
#include <optional>

#include "app/ControlStateWriter.h"
#include "app/SteppedGame.h"
#include "app/StopSignals.h"
#include "platform/content/SafeJsonParser.h"
#include "platform/render/Screen.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/time/Time.h"
#include "shell/Singleton.h"

namespace {

using Json = ControlInterface::Json;

// Json is the ordered kind, so members of an answer come out in the order they are written in the
// code.
Json Error(const std::string& message) {
    return Json{{"error", message}};
}

// `text` in quotes, cut to its first QuoteBytes bytes (between two characters, so the
// answer stays UTF-8) and marked "..." when cut: a refusal never echoes a huge input.
std::string Quoted(std::string_view text) {
    if (text.size() <= ControlInterface::QuoteBytes) return "\"" + std::string(text) + "\"";
    std::size_t cut = ControlInterface::QuoteBytes;
    // True when the byte at `at` has the form 10xxxxxx, which in UTF-8 is the inside of a
    // character and not its start.
    const auto continues = [&](std::size_t at) {
        return (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80;
    };
    // text[cut] is the first byte left out. If a three-byte character starts at byte 63, byte 64
    // continues it, so the cut moves back to 63 and the whole character goes. A UTF-8 character
    // has at most three continuing bytes, so three steps are enough, and bytes that are not UTF-8
    // still keep at least 61.
    for (int back = 0; back < 3 && cut > 0 && continues(cut); ++back) --cut;
    return "\"" + std::string(text.substr(0, cut)) + "\"...";
}

// A line that was never parsed may hold bytes that are not UTF-8: they come out as U+FFFD
// instead of stopping the answer.
std::string Dump(const Json& answer) {
    // An indent of -1 puts the answer on a single line, and line breaks inside strings are
    // escaped, which keeps one answer to one line.
    return answer.dump(-1, ' ', false, Json::error_handler_t::replace);
}

Json Ok() {
    return Json{{"ok", true}};
}

// The first member of the command that is not among the allowed ones, or empty.
std::string UnknownField(const Json& command, std::initializer_list<const char*> allowed) {
    // Goes through every member, "cmd" included, so each caller has to list "cmd" among the
    // allowed names.
    for (const auto& [key, value] : command.items()) {
        bool known = false;
        for (const char* name : allowed) known = known || key == name;
        if (!known) return key;
    }
    return {};
}

// A finite number field; sets `error` when it is missing or not a number.
std::optional<double> NumberField(const Json& command, const char* name, std::string& error) {
    auto it = command.find(name);
    if (it == command.end()) {
        error = std::string("missing field \"") + name + "\"";
        return std::nullopt;
    }
    // The type test comes first because get<double> throws on a string or an object. The finite
    // test matters for values handed straight to HandleCommand, where a front end can have stored
    // a NaN.
    if (!it->is_number() || !std::isfinite(it->get<double>())) {
        error = std::string("field \"") + name + "\" must be a number";
        return std::nullopt;
    }
    return it->get<double>();
}

}  // namespace

// Only a reference is kept, so the game must outlive this object.
ControlInterface::ControlInterface(SteppedGame& game) : game(game) {}

void ControlInterface::SetScreenshotter(Screenshotter taker, std::string defaultFile) {
    screenshotter = std::move(taker);
    defaultScreenshotFile = std::move(defaultFile);
}

// The checks run from cheap to costly: length, then nesting, then the parse, so that the parser
// sees only bounded input. A line of exactly MaxLineBytes is accepted. ControlLines passes on one
// byte more than that from an overlong line, which is what triggers the first refusal.
std::string ControlInterface::Handle(std::string_view line) {
    if (line.size() > MaxLineBytes)
        return Dump(Error("the line is longer than " + std::to_string(MaxLineBytes) +
                          " bytes; it begins " + Quoted(line)));
    // Copying a parsed value recurses as deep as it nests, and the parse copies members
    // as an object grows: a deep line would overflow the stack.
    if (SafeJsonParser::NestsDeeperThan(line, MaxDepth))
        return Dump(Error("the line nests deeper than " + std::to_string(MaxDepth) + " levels"));
    // The last argument turns exceptions off: bad JSON, an empty line included, comes back as a
    // discarded value.
    Json command = Json::parse(line.begin(), line.end(), nullptr, false);
    if (command.is_discarded()) return Dump(Error("the line is not JSON"));
    return Dump(HandleCommand(command));
}

Json ControlInterface::HandleCommand(const Json& command) {
    if (!command.is_object()) return Error("a command is a JSON object");
    auto cmd = command.find("cmd");
    if (cmd == command.end()) return Error("missing field \"cmd\"");
    if (!cmd->is_string()) return Error("field \"cmd\" must be a string");
    const std::string name = cmd->get<std::string>();
    if (name == "touch") return Touch(command);
    if (name == "step") return Step(command);
    if (name == "screenshot") return Screenshot(command);
    if (name == "state" || name == "save" || name == "quit") {
        // These three take no fields of their own, so they share one check; touch, step and
        // screenshot each check their own list.
        if (auto extra = UnknownField(command, {"cmd"}); !extra.empty())
            return Error("unknown field " + Quoted(extra) + " for " + name);
        if (name == "state") return State();
        if (name == "save") return SaveCommand();
        return Quit();
    }
    return Error("unknown command " + Quoted(name));
}

// Every field is checked before the touch is queued, so a refusal on the way leaves the game as it
// was.
Json ControlInterface::Touch(const Json& command) {
    if (auto extra = UnknownField(command, {"cmd", "phase", "finger", "x", "y"}); !extra.empty())
        return Error("unknown field " + Quoted(extra) + " for touch");

    auto phaseIt = command.find("phase");
    if (phaseIt == command.end()) return Error("missing field \"phase\"");
    if (!phaseIt->is_string()) return Error("field \"phase\" must be a string");
    const std::string phase = phaseIt->get<std::string>();
    using Change = Corvel::TouchScreen::Change;
    Change change;
    if (phase == "began")
        change = Change::Began;
    else if (phase == "moved")
        change = Change::Moved;
    else if (phase == "ended")
        change = Change::Ended;
    else if (phase == "canceled")
        change = Change::Canceled;
    else
        return Error("unknown phase " + Quoted(phase) + " (began, moved, ended, canceled)");

    auto fingerIt = command.find("finger");
    if (fingerIt == command.end()) return Error("missing field \"finger\"");
    if (!fingerIt->is_number_integer()) return Error("field \"finger\" must be a whole number");
    // Read as long long so that the range is tested before narrowing: 4294967296 cast straight to
    // int would typically turn into finger 0. A whole number like 1.0 was already refused, since
    // JSON holds it as a floating-point value.
    const long long finger = fingerIt->get<long long>();
    if (finger < 0 || finger >= Corvel::TouchScreen::MaxFingers)
        return Error("finger " + std::to_string(finger) + " is out of range (0 to " +
                     std::to_string(Corvel::TouchScreen::MaxFingers - 1) + ")");

    // A lift may leave the position out: the finger lifts where it is.
    const bool needsPosition = change == Change::Began || change == Change::Moved;
    std::optional<glm::vec2> position;
    // Naming one coordinate asks for both: an "ended" with only "x" is answered with the missing
    // "y".
    if (needsPosition || command.contains("x") || command.contains("y")) {
        std::string error;
        auto x = NumberField(command, "x", error);
        if (!x) return Error(error);
        auto y = NumberField(command, "y", error);
        if (!y) return Error(error);
        // Both edges count as on the screen. The comparison is made on doubles, before the cast to
        // float could round a value just outside onto the edge. Indexing the const command is
        // valid here because NumberField has found the field.
        if (*x < 0 || *x > Screen::width)
            return Error("x " + command["x"].dump() + " is off the screen (0 to " +
                         std::to_string(Screen::width) + ")");
        if (*y < 0 || *y > Screen::height)
            return Error("y " + command["y"].dump() + " is off the screen (0 to " +
                         std::to_string(Screen::height) + ")");
        position = glm::vec2(static_cast<float>(*x), static_cast<float>(*y));
    }

    // The last check belongs to the queue, which can still refuse a touch that does not fit the
    // finger's state and gives the reason in `error`.
    std::string error;
    if (!game.Touches().Queue(static_cast<int>(finger), change, position, error))
        return Error(error);
    return Ok();
}

Json ControlInterface::Step(const Json& command) {
    if (auto extra = UnknownField(command, {"cmd", "frames", "seconds"}); !extra.empty())
        return Error("unknown field " + Quoted(extra) + " for step");
    const bool hasFrames = command.contains("frames"), hasSeconds = command.contains("seconds");
    // Equal means both or neither was given; either way the length of the step is unclear.
    if (hasFrames == hasSeconds) return Error("step takes either \"frames\" or \"seconds\"");
    long frames = 0;
    if (hasFrames) {
        const Json& value = command["frames"];
        if (!value.is_number_integer()) return Error("field \"frames\" must be a whole number");
        const long long asked = value.get<long long>();
        if (asked < 0 || asked > MaxStepFrames)
            return Error("frames " + std::to_string(asked) + " is out of range (0 to " +
                         std::to_string(MaxStepFrames) + ")");
        frames = static_cast<long>(asked);
    } else {
        std::string error;
        auto seconds = NumberField(command, "seconds", error);
        if (!seconds) return Error(error);
        // 5184000 frames at 60 a second make 86400 seconds, the same limit as for "frames".
        const long most = MaxStepFrames / FramesPerSecond;
        if (*seconds < 0 || *seconds > static_cast<double>(most))
            return Error("seconds " + command["seconds"].dump() + " is out of range (0 to " +
                         std::to_string(most) + ")");
        // Rounds to the nearest frame: 0.01 s is 0.6 and gives one frame, 0.005 s is 0.3 and gives
        // none. The range test has to come first, since lround has no defined result for a value
        // that does not fit a long.
        frames = std::lround(*seconds * FramesPerSecond);
    }
    // A day of frames takes minutes: a stop signal is looked at between frames, and the
    // answer says how far the step got.
    long done = 0;
    // The signal is also looked at before the first frame, so a step may end with no frames done.
    for (; done < frames && !StopSignals::Requested(); ++done) {
        game.Step();
        ++frame;
        // Read after the step, so it is that frame's own time that is added. The sum follows the
        // game's clock and need not equal frame / 60.
        gameTime += Time::DeltaTime();
    }
    // Both numbers are totals since this object was made: after two steps of 30 frames, "frame" is
    // 60.
    Json answer{{"ok", true}, {"frame", frame}, {"time", gameTime}};
    if (done < frames) answer["stopped"] = true;
    return answer;
}

Json ControlInterface::Screenshot(const Json& command) {
    if (auto extra = UnknownField(command, {"cmd", "file"}); !extra.empty())
        return Error("unknown field " + Quoted(extra) + " for screenshot");
    // An empty function means that no front end has handed over a window.
    if (!screenshotter)
        return Error(
            "screenshot needs the window: run anglers --control --screenshot FILE (under "
            "xvfb-run -a where there is no display)");
    std::string file = defaultScreenshotFile;
    // A name in the command wins over the default. An empty name is refused even when there is a
    // default, and the test further down catches the case where neither gives one.
    if (auto it = command.find("file"); it != command.end()) {
        if (!it->is_string()) return Error("field \"file\" must be a string");
        file = it->get<std::string>();
        if (file.empty()) return Error("field \"file\" must name the PNG file to write");
    }
    if (file.empty()) return Error("missing field \"file\"");
    Scene* scene = game.GetEngine().scene();
    if (!scene) return Error("there is no scene to take a picture of");
    std::string error;
    if (!screenshotter(*scene, static_cast<float>(gameTime), file, error))
        return Error("the screenshot was not written: " + error);
    // The name is sent back so that a front end which gave none learns which file was written.
    return Json{{"ok", true}, {"file", file}};
}

bool ControlInterface::Save() {
    // With no instance there is nothing to save, and that counts as a failure. The flag tells only
    // of the latest save, so a later success clears it; ControlLoop reads it for its exit code.
    lastSaveFailed = !(Singleton::instance && Singleton::SaveNow());
    return !lastSaveFailed;
}

Json ControlInterface::SaveCommand() {
    return Save() ? Ok() : Error("progress could not be written");
}

// The request is recorded before saving, so the loop ends even when the save fails. ControlLoop
// then skips its own save at the end.
Json ControlInterface::Quit() {
    quitRequested = true;
    return SaveCommand();
}

// The frame and time counters live here and not in the game, so they are passed along to the
// writer.
Json ControlInterface::State() {
    return ControlStateWriter::Write(game, frame, gameTime);
}
