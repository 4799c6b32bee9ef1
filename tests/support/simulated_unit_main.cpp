// simulated_unit: puts a simulated ignition unit on a pseudo-terminal so that
// the program can be tried without the hardware. Prints the device path to
// add to the extra-ports file, then answers until Ctrl-C.

#include "link/protocol_codes.h"
#include "support/unit_on_pseudo_terminal.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <thread>

namespace {

// The one object the signal handler touches; volatile sig_atomic_t is a type that a handler may
// write while main() polls it.
volatile std::sig_atomic_t stopRequested = 0;

void requestStop(int)
{
    stopRequested = 1;
}

struct ProtocolName {
    std::string_view name;
    int code;
};

constexpr ProtocolName PROTOCOLS[] = {
    {"WCOM", PROTOCOL_WCOM},     {"WCOMS", PROTOCOL_WCOMS},   {"IGN50", PROTOCOL_IGN50},
    {"IGN100", PROTOCOL_IGN100}, {"IGN150", PROTOCOL_IGN150}, {"IGN300", PROTOCOL_IGN300},
};

int usage(const char* program)
{
    std::fprintf(stderr,
                 "usage: %s [--protocol WCOM|WCOMS|IGN50|IGN100|IGN150|IGN300]"
                 " [--baud 57600|115200|0] [--type N]\n"
                 "  --protocol  the frames the unit speaks (IGN150)\n"
                 "  --baud      the only rate it hears, 0 for any (57600)\n"
                 "  --type      the device type it reports (96)\n",
                 program);
    return 2;
}

// Accepts a whole decimal number from 0 to 1000000. Text left over, as in "96x", fails because the
// end pointer stops at the x, and a number too big for long is clamped by strtol and then fails
// the upper limit. On failure `value` keeps what it had.
bool parseNumber(const char* text, int& value)
{
    char* end = nullptr;
    const long number = std::strtol(text, &end, 10);
    if (end == text || *end != '\0' || number < 0 || number > 1000000) {
        return false;
    }
    value = static_cast<int>(number);
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    int protocol = PROTOCOL_IGN150;
    int baud = 57600;
    int deviceType = 96;
    for (int i = 1; i < argc; ++i) {
        const std::string_view option = argv[i];
        // Each option needs a value after it, so a lone last argument such as --help ends up at
        // the usage text too.
        if (i + 1 >= argc) {
            return usage(argv[0]);
        }
        const char* value = argv[++i];
        // Stays false for an unknown option as well as for a bad value, so both share the exit
        // below.
        bool ok = false;
        if (option == "--protocol") {
            for (const ProtocolName& known : PROTOCOLS) {
                if (known.name == value) {
                    protocol = known.code;
                    ok = true;
                }
            }
        } else if (option == "--baud") {
            ok = parseNumber(value, baud);
        } else if (option == "--type") {
            ok = parseNumber(value, deviceType);
        }
        if (!ok) {
            return usage(argv[0]);
        }
    }

    UnitSimulator unit(protocol);
    unit.deviceType = deviceType;
    UnitOnPseudoTerminal line(std::move(unit));
    line.setRequiredBaud(baud);
    if (!line.start()) {
        std::fprintf(stderr, "no pseudo-terminal available\n");
        return 1;
    }
    std::printf("Simulated unit on %s\n"
                "Add this path as a line of its own to serial_ports.txt in the settings folder\n"
                "(~/.config/Korvelan/VEXA4/96/), then start the program. Ctrl-C ends.\n",
                line.devicePath().c_str());
    // Output to a pipe or file is buffered in full, and the path would otherwise not show while
    // the loop below runs.
    std::fflush(stdout);

    std::signal(SIGINT, requestStop);
    std::signal(SIGTERM, requestStop);
    while (stopRequested == 0) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    // Joins the line thread and closes the pseudo-terminal before the process returns.
    line.stop();
    return 0;
}
