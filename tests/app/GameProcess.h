// GameProcess: the real game binary started as a child process, with its standard output
// and error in files, so that a test can wait for it to be running, signal it, and read
// what it said. It can run the game as an unprivileged user (when the tests run as root,
// so that file modes mean something) and with a small limit on file sizes (a full disk).
// The bot's and the baker's binaries run the same way.
#pragma once

#include <fcntl.h>
#include <grp.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "tests/app/OtherUserCopy.h"
#include "tests/platform/TempDirectory.h"

// How the child runs.
struct GameProcessOptions {
    bool asOtherUser = false;   // as "nobody" when we are root (see OtherUserCopy)
    long maxFileBytes = -1;     // RLIMIT_FSIZE; -1: none
    bool inputPipe = false;     // standard input a pipe the test writes to (Input())
    bool outputClosed = false;  // standard output a pipe nobody reads: writes fail (EPIPE)
    std::string binary = ANGLERS_APP_BINARY;
};

class GameProcess {
public:
    using Options = GameProcessOptions;

    explicit GameProcess(const std::vector<std::string>& args, Options options = {}) {
        const bool otherUser = options.asOtherUser && ::geteuid() == 0;
        // Made before the fork: the child only starts it.
        std::string binary = options.binary;
        std::vector<std::string> all = args;
        if (otherUser) {
            const OtherUserCopy& copy = OtherUserCopy::Get();
            binary = copy.binary;
            all.insert(all.begin(), copy.args.begin(), copy.args.end());
        }
        // Through pipes, copied to files here: a limit on file sizes is the child's alone.
        int outPipe[2], errPipe[2], inPipe[2] = {-1, -1};
        if (::pipe2(outPipe, O_CLOEXEC) != 0 || ::pipe2(errPipe, O_CLOEXEC) != 0) return;
        if (options.inputPipe && ::pipe2(inPipe, O_CLOEXEC) != 0) return;
        pid = ::fork();
        if (pid != 0) {
            ::close(outPipe[1]);
            ::close(errPipe[1]);
            if (options.inputPipe) {
                ::close(inPipe[0]);
                input = inPipe[1];
            }
            if (options.outputClosed)
                ::close(outPipe[0]);
            else
                copiers.emplace_back(&GameProcess::Copy, outPipe[0], logs.path / "out");
            copiers.emplace_back(&GameProcess::Copy, errPipe[0], logs.path / "err");
            return;
        }
        ::dup2(outPipe[1], 1);
        ::dup2(errPipe[1], 2);
        if (options.inputPipe) ::dup2(inPipe[0], 0);
        if (options.maxFileBytes >= 0) {
            ::signal(SIGXFSZ, SIG_IGN);  // a write past the limit fails instead of killing
            rlimit limit{static_cast<rlim_t>(options.maxFileBytes),
                         static_cast<rlim_t>(options.maxFileBytes)};
            ::setrlimit(RLIMIT_FSIZE, &limit);
        }
        if (otherUser) {
            if (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0)
                ::_exit(125);
        }
        std::vector<char*> argv{binary.data()};
        for (auto& arg : all) argv.push_back(arg.data());
        argv.push_back(nullptr);
        ::execv(binary.c_str(), argv.data());
        ::_exit(127);
    }
    GameProcess(const GameProcess&) = delete;
    GameProcess& operator=(const GameProcess&) = delete;
    ~GameProcess() {
        if (pid > 0 && !waited) ::kill(pid, SIGKILL);
        Wait();
        if (input >= 0) ::close(input);
    }

    // Writes to the child's standard input (with Options::inputPipe).
    bool Input(const std::string& text) {
        return input >= 0 &&
               ::write(input, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    }

    // Waits (up to a minute) until standard output holds `text`.
    bool WaitForOutput(const std::string& text) {
        for (int i = 0; i < 6000; ++i) {
            if (Out().find(text) != std::string::npos) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }
    void Signal(int signal) { ::kill(pid, signal); }
    // Waits up to `seconds` for the child to end: true when it has (Wait() then returns at
    // once).
    bool EndsWithin(double seconds) {
        const auto until =
            std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!waited && pid > 0) {
            if (::waitpid(pid, &raw, WNOHANG) == pid) {
                waited = true;
                for (auto& copier : copiers) copier.join();
                break;
            }
            if (std::chrono::steady_clock::now() > until) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return true;
    }
    // The exit status, or 128 + the signal that ended it.
    int Wait() {
        if (!waited && pid > 0) {
            ::waitpid(pid, &raw, 0);
            waited = true;
            for (auto& copier : copiers) copier.join();
        }
        return WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
    }
    std::string Out() const { return logs.Read("out"); }
    std::string Err() const { return logs.Read("err"); }
    // The last line on standard error.
    std::string LastErrLine() const {
        std::string err = Err();
        while (!err.empty() && err.back() == '\n') err.pop_back();
        return err.substr(err.rfind('\n') == std::string::npos ? 0 : err.rfind('\n') + 1);
    }
    pid_t Pid() const { return pid; }

    // Why the game cannot be run as another user here; empty when it can (or need not).
    static std::string OtherUserProblem() {
        return ::geteuid() == 0 ? OtherUserCopy::Get().problem : std::string();
    }

    // Runs to the end; the exit status.
    static int Run(const std::vector<std::string>& args, std::string& err, Options options = {}) {
        GameProcess game(args, options);
        int status = game.Wait();
        err = game.Err();
        return status;
    }

private:
    static void Copy(int from, std::filesystem::path to) {
        int fd = ::open(to.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        char buffer[4096];
        for (ssize_t n; (n = ::read(from, buffer, sizeof buffer)) > 0;)
            if (::write(fd, buffer, static_cast<std::size_t>(n)) != n) break;
        ::close(fd);
        ::close(from);
    }

    TempDirectory logs;
    std::vector<std::thread> copiers;
    pid_t pid = -1;
    int input = -1;
    int raw = 0;
    bool waited = false;
};
