/*
 * Checks that ParseExtraPortPaths takes one path a line, cuts off the blanks and the carriage
 * return around it, and drops empty lines and those that begin with a hash after any blanks. The
 * last line needs no newline.
 */
#include "platform/port_discovery.h"

#include <gtest/gtest.h>

namespace {

TEST(PortDiscoveryTest, ExtraPathsAreOneALineWithoutCommentsOrBlanks)
{
    const auto paths = platform::ParseExtraPortPaths("# pseudo-terminals for the simulated unit\n"
                                                     "/dev/pts/4\n"
                                                     "\n"
                                                     "   /dev/serial/by-id/usb-adapter-if00  \r\n"
                                                     "\t# an indented comment\n"
                                                     "/dev/ttyUSB3");
    EXPECT_EQ(paths, (std::vector<std::string>{"/dev/pts/4", "/dev/serial/by-id/usb-adapter-if00",
                                               "/dev/ttyUSB3"}));
}

} // namespace
