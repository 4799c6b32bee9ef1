#pragma once

// A program run as a child process with its own environment and working
// folder, for the benchmarks that time or measure a whole program. The
// child is killed and reaped when the object goes.

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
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

    // CPU time the child and its threads have used so far, in seconds.
    double cpuSeconds() const
    {
        std::ifstream file("/proc/" + std::to_string(pid_) + "/stat");
        const std::string stat((std::istreambuf_iterator<char>(file)),
                               std::istreambuf_iterator<char>());
        // The fields after the command name, which may hold spaces itself.
        std::istringstream fields(stat.substr(stat.rfind(')') + 2));
        std::string field;
        unsigned long long userTicks = 0;
        unsigned long long systemTicks = 0;
        for (int number = 3; fields >> field; ++number) {
            if (number == 14) {
                userTicks = std::stoull(field);
            } else if (number == 15) {
                systemTicks = std::stoull(field);
                break;
            }
        }
        return static_cast<double>(userTicks + systemTicks) /
               static_cast<double>(::sysconf(_SC_CLK_TCK));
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
