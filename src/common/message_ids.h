/*
 * Builds two things from one macro table: an enum of message numbers and an array of the same
 * names in the same order. VEXA_MESSAGE_IDS takes another macro as its argument and calls it once
 * per row with a name and a number; each helper macro keeps the part it needs. The macros are
 * undefined after use, so including code is left with the enum and the array. Notes inside the
 * table must be block comments, since a line comment would swallow the rows that the backslashes
 * join to it.
 */
#pragma once

// The numbers by which the program asks the message table (app/message_table)
// for its user messages in the current language. They live here, below every
// layer that names one, so that each number has one name.
//
// This list is the one place where a message gets its name and number: it
// makes the enum and ALL_MESSAGE_IDS below, and the message table does not
// build unless it holds exactly one row for each entry.
#define VEXA_MESSAGE_IDS(MESSAGE)                                                                  \
    MESSAGE(MSG_PREFIX, 14) /* put before every name and yes/no text */                            \
    MESSAGE(MSG_VERSION_MISMATCH, 16)                                                              \
    MESSAGE(MSG_SUBVERSION_MISMATCH, 17)                                                           \
    MESSAGE(MSG_ADVANCE, 18)                                                                       \
    MESSAGE(MSG_BASE, 19)                                                                          \
    MESSAGE(MSG_PROGRAMMINGS, 20)                                                                  \
    MESSAGE(MSG_MOTOR_OFF, 21)                                                                     \
    MESSAGE(MSG_YES, 22)                                                                           \
    MESSAGE(MSG_NO, 23)                                                                            \
    MESSAGE(MSG_SOFT, 24)                                                                          \
    MESSAGE(MSG_READY, 25)                                                                         \
    MESSAGE(MSG_ERROR, 26)                                                                         \
    MESSAGE(MSG_POSITIVE_POLARITY, 29)                                                             \
    MESSAGE(MSG_NEGATIVE_POLARITY, 30)                                                             \
    MESSAGE(MSG_COM_OPEN_ERROR, 31)                                                                \
    MESSAGE(MSG_OPEN_FILE_ERROR, 32) /* also for a file the service batch could not write */       \
    MESSAGE(MSG_DEFAULT_SETTING, 33)                                                               \
    MESSAGE(MSG_OLDER_IGN_VERSION, 34)     /* "Older or another version of *.ign file! ..." */     \
    MESSAGE(MSG_UNMATCHED_IGN_VERSION, 35) /* "Unmatched version of *.ign file!" */                \
    MESSAGE(MSG_CROSS_TRANSFORMATION, 36)  /* "CROSS TRANSFORMATION OF IGN FILE !" */              \
    MESSAGE(MSG_PICKUP_SYSTEM_ERROR, 37)                                                           \
    MESSAGE(MSG_PICKUP, 38)                                                                        \
    MESSAGE(MSG_RUNNING, 39)                                                                       \
    MESSAGE(MSG_NO_SIGNAL, 40)                                                                     \
    MESSAGE(MSG_SERVO, 41)                                                                         \
    MESSAGE(MSG_DESIRED, 42)                                                                       \
    MESSAGE(MSG_QUICKSHIFT, 45)                                                                    \
    MESSAGE(MSG_INPUT, 46)                                                                         \
    MESSAGE(MSG_KILL_SWITCH, 48)                                                                   \
    MESSAGE(MSG_OPEN, 49)                                                                          \
    MESSAGE(MSG_GROUNDED, 50)                                                                      \
    MESSAGE(MSG_DWELL_EQUALS, 51)                                                                  \
    MESSAGE(MSG_FUEL_PUMP, 52)                                                                     \
    MESSAGE(MSG_SHIFT_LIGHT, 53)                                                                   \
    MESSAGE(MSG_POWER_JET, 54)                                                                     \
    MESSAGE(MSG_SPECIAL_OUT, 55)                                                                   \
    MESSAGE(MSG_NOT_USED, 56)                                                                      \
    MESSAGE(MSG_DWELL, 57)                                                                         \
    MESSAGE(MSG_OPTIMAL, 58)                                                                       \
    MESSAGE(MSG_NEW_INSTALLATION, 59)                                                              \
    MESSAGE(MSG_DIFFERENT_BIKE, 60)                                                                \
    MESSAGE(MSG_WARNING, 61)                                                                       \
    MESSAGE(MSG_ATTENTION, 62)                                                                     \
    MESSAGE(MSG_RETARD, 63)                                                                        \
    MESSAGE(MSG_N2O_RETARD, 64)                                                                    \
    MESSAGE(MSG_START_LIMITER, 65)                                                                 \
    MESSAGE(MSG_LIMITER, 66)                                                                       \
    MESSAGE(MSG_POLARITY_ERROR, 67)                                                                \
    MESSAGE(MSG_CYLINDER_CORRECTION, 68)                                                           \
    MESSAGE(MSG_HOUR_METER, 69)                                                                    \
    MESSAGE(MSG_HOURS_UNIT, 70)                                                                    \
    MESSAGE(MSG_POTENTIOMETER, 71)                                                                 \
    MESSAGE(MSG_POTENTIOMETER_CORRECTION, 72)                                                      \
    MESSAGE(MSG_POTENTIOMETER_CORRECTION_2, 73)                                                    \
    MESSAGE(MSG_ADVANCE_CORRECTION, 74)                                                            \
    MESSAGE(MSG_START_LIMITER_CORRECTION, 75)                                                      \
    MESSAGE(MSG_SHIFT_LIGHT_CORRECTION, 76)                                                        \
    MESSAGE(MSG_MAP_SWITCH_CORRECTION, 77)                                                         \
    MESSAGE(MSG_SPEED, 78)                                                                         \
    MESSAGE(MSG_GEAR, 79)                                                                          \
    MESSAGE(MSG_GEAR_VOLTAGE, 80)                                                                  \
    MESSAGE(MSG_ACCELERATION, 81)                                                                  \
    MESSAGE(MSG_SECOND_MAP, 82)                                                                    \
    MESSAGE(MSG_N2O, 83)                                                                           \
    MESSAGE(MSG_COM_OFFLINE, 84)                                                                   \
    MESSAGE(MSG_COM_AUTO, 85)                                                                      \
    MESSAGE(MSG_TACHO_LAMBDA, 90)

// Turns a row into an enumerator with its value written out: MSG_PREFIX, 14 becomes MSG_PREFIX =
// 14 and a comma. The explicit value keeps a number fixed when other rows are added, moved or
// removed; without it MSG_VERSION_MISMATCH would count on from 14 and become 15 instead of 16.
#define VEXA_MESSAGE_ENUMERATOR(name, number) name = number,
// The numbers have gaps (15, 27, 28, 43, 44, 47 and 86 to 89), so an int between 14 and 90 need
// not be a message. The fixed underlying type makes a cast from any int well defined, even for
// such a number, so the cast itself checks nothing. The compiler rejects a name used twice here,
// but accepts two names with the same number. Being unscoped, the names are used without a prefix
// and convert to int by themselves.
enum MessageId : int { VEXA_MESSAGE_IDS(VEXA_MESSAGE_ENUMERATOR) };
#undef VEXA_MESSAGE_ENUMERATOR

// Keeps the name of a row and drops its number, so the array is filled with enumerators and not
// with bare integers. The names must be declared by then, which is why the enum comes first. The
// comma left after the last row is allowed in an initializer list.
#define VEXA_MESSAGE_LIST_ITEM(name, number) name,
// The length comes from the initializer, so a new row makes the array one longer with no count to
// update. Position and number differ: element 0 is MSG_PREFIX with the value 14 and element 1 is
// MSG_VERSION_MISMATCH with 16, so a message number must not be used as an index. A loop over the
// array visits just the numbers that exist, where counting from 14 to 90 would also hit the gaps.
// Being inline, it is one array shared by the source files that include this header.
inline constexpr MessageId ALL_MESSAGE_IDS[] = {VEXA_MESSAGE_IDS(VEXA_MESSAGE_LIST_ITEM)};
#undef VEXA_MESSAGE_LIST_ITEM
#undef VEXA_MESSAGE_IDS
