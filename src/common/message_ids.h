#pragma once

// The numbers by which the program asks the message table (app/message_table)
// for its user messages in the current language. They live here, below every
// layer that names one, so that each number has one name.
enum MessageId : int {
    MSG_PREFIX = 14, // put before every name and yes/no text
    MSG_VERSION_MISMATCH = 16,
    MSG_SUBVERSION_MISMATCH = 17,
    MSG_ADVANCE = 18,
    MSG_BASE = 19,
    MSG_PROGRAMMINGS = 20,
    MSG_MOTOR_OFF = 21,
    MSG_YES = 22,
    MSG_NO = 23,
    MSG_READY = 25,
    MSG_ERROR = 26,
    MSG_POSITIVE_POLARITY = 29,
    MSG_NEGATIVE_POLARITY = 30,
    MSG_OPEN_FILE_ERROR = 32, // also for a file the service batch could not write
    MSG_DEFAULT_SETTING = 33,
    MSG_OLDER_IGN_VERSION = 34,     // "Older or another version of *.ign file! ..."
    MSG_UNMATCHED_IGN_VERSION = 35, // "Unmatched version of *.ign file!"
    MSG_CROSS_TRANSFORMATION = 36,  // "CROSS TRANSFORMATION OF IGN FILE !"
    MSG_PICKUP_SYSTEM_ERROR = 37,
    MSG_PICKUP = 38,
    MSG_RUNNING = 39,
    MSG_NO_SIGNAL = 40,
    MSG_QUICKSHIFT = 45,
    MSG_INPUT = 46,
    MSG_KILL_SWITCH = 48,
    MSG_OPEN = 49,
    MSG_GROUNDED = 50,
    MSG_FUEL_PUMP = 52,
    MSG_SHIFT_LIGHT = 53,
    MSG_POWER_JET = 54,
    MSG_SPECIAL_OUT = 55,
    MSG_NOT_USED = 56,
    MSG_DWELL = 57,
    MSG_OPTIMAL = 58,
    MSG_NEW_INSTALLATION = 59,
    MSG_DIFFERENT_BIKE = 60,
    MSG_WARNING = 61,
    MSG_ATTENTION = 62,
    MSG_RETARD = 63,
    MSG_START_LIMITER = 65,
    MSG_LIMITER = 66,
    MSG_POLARITY_ERROR = 67,
    MSG_HOUR_METER = 69,
    MSG_HOURS_UNIT = 70,
    MSG_SECOND_MAP = 82,
    MSG_COM_OFFLINE = 84,
    MSG_COM_AUTO = 85,
    MSG_TACHO_LAMBDA = 90,
};
