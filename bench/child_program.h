#pragma once

// A program run as a child process with its own environment and working
// folder, for the benchmarks that time or measure a whole program. The
// child is killed and reaped when the object goes.

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <fstream>
#include <map>
#include <stdexcept>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

class ChildProgram {
public:
    // Runs `path` with `arguments`, the bench's environment with `environment`
    // laid over it, in `folder`. `keepFd` (when not -1) stays open in the child.
    ChildProgram(const std::string& path, const std::vector<std::string>& arguments,
                 const std::map<std::string, std::string>& environment, const std::string& folder,
                 int keepFd = -1)
    {
        std::vector<std::string> argv{path};
        argv.insert(argv.end(), arguments.begin(), arguments.end());
        std::map<std::string, std::string> merged;
        for (char** entry = environ; *entry != nullptr; ++entry) {
            const std::string text = *entry;
            const auto equals = text.find('=');
            merged[text.substr(0, equals)] =
                equals == std::string::npos ? "" : text.substr(equals + 1);
        }
        for (const auto& [key, value] : environment) {
            merged[key] = value;
        }
        std::vector<std::string> envp;
        for (const auto& [key, value] : merged) {
            envp.push_back(key + "=" + value);
        }
        // Everything the child needs is made before the fork: after it only
        // calls that are safe in a forked child remain.
        const std::vector<char*> argvPointers = pointers(argv);
        const std::vector<char*> envPointers = pointers(envp);
        pid_ = ::fork();
        if (pid_ < 0) {
            throw std::runtime_error("cannot fork");
        }
        if (pid_ == 0) {
            if (keepFd >= 0) {
                ::fcntl(keepFd, F_SETFD, 0);
            }
            if (::chdir(folder.c_str()) != 0) {
                ::_exit(126);
            }
            ::execve(path.c_str(), argvPointers.data(), envPointers.data());
            ::_exit(127);
        }
    }

    // Asks the child to end (an X server removes its lock files then) and
    // kills it when it has not within a second.
    ~ChildProgram()
    {
        ::kill(pid_, SIGTERM);
        for (int wait = 0; wait < 100; ++wait) {
            if (::waitpid(pid_, nullptr, WNOHANG) == pid_) {
                return;
            }
            ::usleep(10'000);
        }
        ::kill(pid_, SIGKILL);
        while (::waitpid(pid_, nullptr, 0) < 0 && errno == EINTR) {
        }
    }

    ChildProgram(const ChildProgram&) = delete;
    ChildProgram& operator=(const ChildProgram&) = delete;

    pid_t pid() const { return pid_; }

    // CPU time the child and all its threads, ended ones included, have used
    // so far, in seconds, to the nanosecond.
    double cpuSeconds() const
    {
        clockid_t clock{};
        timespec used{};
        if (::clock_getcpuclockid(pid_, &clock) != 0 || ::clock_gettime(clock, &used) != 0) {
            return 0;
        }
        return static_cast<double>(used.tv_sec) + static_cast<double>(used.tv_nsec) / 1e9;
    }

    // CPU time of the child's main thread (a Qt program's GUI thread), in
    // seconds, to the nanosecond.
    double mainThreadCpuSeconds() const
    {
        const std::string pid = std::to_string(pid_);
        std::ifstream file("/proc/" + pid + "/task/" + pid + "/schedstat");
        unsigned long long runNs = 0;
        file >> runNs;
        return static_cast<double>(runNs) / 1e9;
    }

private:
    static std::vector<char*> pointers(std::vector<std::string>& texts)
    {
        std::vector<char*> result;
        for (std::string& text : texts) {
            result.push_back(text.data());
        }
        result.push_back(nullptr);
        return result;
    }

    pid_t pid_ = -1;
};
