#pragma once

// Protocol codes: the first column of the protocol table and the protocol of
// a frame parser.
constexpr int PROTOCOL_NONE = 0;
constexpr int PROTOCOL_WCOM = 1;
constexpr int PROTOCOL_WCOMS = 2;
constexpr int PROTOCOL_IGN50 = 3050;
constexpr int PROTOCOL_IGN100 = 3100;
constexpr int PROTOCOL_IGN150 = 3150;
constexpr int PROTOCOL_IGN300 = 3300;

// Frame bytes that are not data.
constexpr int W_OVERHEAD = 16;
constexpr int IGN_OVERHEAD = 2;

constexpr bool IsWProtocol(int protocol)
{
    return protocol == PROTOCOL_WCOM || protocol == PROTOCOL_WCOMS;
}

// Data bytes N of an IGN frame; 0 for every other protocol.
constexpr int IgnDataSize(int protocol)
{
    switch (protocol) {
    case PROTOCOL_IGN50:
        return 50;
    case PROTOCOL_IGN100:
        return 100;
    case PROTOCOL_IGN150:
        return 150;
    case PROTOCOL_IGN300:
        return 300;
    default:
        return 0;
    }
}

constexpr bool IsIgnProtocol(int protocol)
{
    return IgnDataSize(protocol) != 0;
}

// Whole IGN frame: command byte, N data bytes, check byte; 0 when not IGN.
constexpr int IgnFrameSize(int protocol)
{
    return IsIgnProtocol(protocol) ? IgnDataSize(protocol) + IGN_OVERHEAD : 0;
}
