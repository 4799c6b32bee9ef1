#pragma once

// An X server of the bench's own (Xvfb, when installed) on the first free
// display, for as long as the object lives.

#include "child_program.h"

#include <chrono>
#include <ctime>
#include <memory>
#include <poll.h>
#include <string>

// Reads one line from `fd`, waiting at most `limitMs`; empty when none came.
inline std::string ReadLineWithin(int fd, int limitMs)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(limitMs);
    std::string line;
    while (line.find('\n') == std::string::npos) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                              deadline - std::chrono::steady_clock::now())
                              .count();
        pollfd watched{fd, POLLIN, 0};
        if (left <= 0 || ::poll(&watched, 1, static_cast<int>(left)) <= 0) {
            return {};
        }
        char part[128];
        const ssize_t got = ::read(fd, part, sizeof part);
        if (got <= 0) {
            return {};
        }
        line.append(part, static_cast<std::size_t>(got));
    }
    return line;
}

class VirtualScreen {
public:
    // The screen's size, as Xvfb's "-screen 0 WxHxD" has it.
    explicit VirtualScreen(const std::string& size = "1280x1024x24")
    {
        int pipeFds[2];
        if (::pipe2(pipeFds, O_CLOEXEC) != 0) {
            return;
        }
        server_ = std::make_unique<ChildProgram>(
            "/usr/bin/Xvfb",
            std::vector<std::string>{"-displayfd", std::to_string(pipeFds[1]), "-nolisten", "tcp",
                                     "-screen", "0", size},
            std::map<std::string, std::string>{}, "/", pipeFds[1]);
        ::close(pipeFds[1]);
        const std::string number = ReadLineWithin(pipeFds[0], 10'000);
        ::close(pipeFds[0]);
        if (!number.empty()) {
            display_ = ':';
            display_.append(number, 0, number.find('\n'));
        }
    }

    // Empty when no X server could be started.
    const std::string& display() const { return display_; }

    // The platform settings a Qt program needs to show on this screen, or
    // to run offscreen when there is no X server.
    std::map<std::string, std::string> platform() const
    {
        if (display_.empty()) {
            return {{"QT_QPA_PLATFORM", "offscreen"}};
        }
        return {{"QT_QPA_PLATFORM", "xcb"}, {"DISPLAY", display_}};
    }

private:
    std::unique_ptr<ChildProgram> server_;
    std::string display_;
};
