// OtherUserCopy: the game binary and its content where the user "nobody" can reach them,
// for the cases that run the game as nobody. A checkout may sit in a folder nobody cannot
// enter (root's home, a mktemp -d), and then the binary in its build dir cannot even be
// started. Then they are copied once per test program into a 0755 temporary folder, which
// goes when the program ends; a checkout nobody can reach is used as it is.
#pragma once

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

class OtherUserCopy {
public:
    static constexpr uid_t Nobody = 65534;

    // The one copy of this test program, made at the first call.
    static const OtherUserCopy& Get() {
        static const OtherUserCopy copy;
        return copy;
    }

    std::string binary;             // what to start
    std::vector<std::string> args;  // before the caller's: where the copied content is
    std::string problem;            // why nobody cannot run the game; empty when it can

    // Whether nobody can enter every folder up to `path` and then read or run it.
    static bool NobodyCan(const std::filesystem::path& path, int mode) {
        const pid_t pid = ::fork();
        if (pid == 0) {
            if (::setgroups(0, nullptr) != 0 || ::setgid(Nobody) != 0 || ::setuid(Nobody) != 0)
                ::_exit(2);
            ::_exit(::access(path.c_str(), mode) == 0 ? 0 : 1);
        }
        int status = 0;
        return pid > 0 && ::waitpid(pid, &status, 0) == pid && WIFEXITED(status) &&
               WEXITSTATUS(status) == 0;
    }

    OtherUserCopy(const OtherUserCopy&) = delete;
    OtherUserCopy& operator=(const OtherUserCopy&) = delete;
    ~OtherUserCopy() {
        std::error_code ignored;
        if (!folder.empty()) std::filesystem::remove_all(folder, ignored);
    }

private:
    OtherUserCopy() : binary(ANGLERS_APP_BINARY) {
        namespace fs = std::filesystem;
        const fs::path content = ANGLERS_CONTENT_DIR;
        if (::geteuid() != 0 ||
            (NobodyCan(binary, X_OK) && NobodyCan(content / ".", R_OK | X_OK))) {
            return;
        }
        std::error_code error;
        std::vector<fs::path> bases = {fs::temp_directory_path(error), "/tmp", "/dev/shm"};
        for (const fs::path& base : bases) {
            if (base.empty() || !NobodyCan(base / ".", X_OK)) continue;
            std::string pattern = (base / "anglers-nobody-XXXXXX").string();
            if (!::mkdtemp(pattern.data())) continue;
            folder = pattern;
            const fs::path copiedBinary = folder / "anglers", copiedContent = folder / "content";
            fs::copy_file(binary, copiedBinary, error);
            if (!error) fs::copy(content, copiedContent, fs::copy_options::recursive, error);
            if (!error) error = OpenToAll(folder, copiedBinary);
            if (!error && NobodyCan(copiedBinary, X_OK)) {
                binary = copiedBinary.string();
                args = {"--content", copiedContent.string()};
                return;
            }
            fs::remove_all(folder, error);
            folder.clear();
        }
        problem = "the user nobody cannot reach " + binary + " (the checkout is in a folder " +
                  "only its owner may enter), nor a copy of it in the temporary folders";
    }

    // Folders and the binary 0755, files 0644, whatever the umask.
    static std::error_code OpenToAll(const std::filesystem::path& root,
                                     const std::filesystem::path& executable) {
        namespace fs = std::filesystem;
        std::error_code error;
        fs::permissions(root, fs::perms(0755), error);
        for (auto it = fs::recursive_directory_iterator(root, error);
             !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
            const bool open = it->is_directory() || it->path() == executable;
            fs::permissions(it->path(), fs::perms(open ? 0755 : 0644), error);
        }
        return error;
    }

    std::filesystem::path folder;
};
