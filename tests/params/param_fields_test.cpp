/*
 * Checks the PARAM_FIELDS table against the byte layout of ParamImage. One test counts the owners
 * of each byte, one compares ranges and defaults with what the raw width can hold, and one tries
 * SetFieldRaw and FieldRaw at the limits of width and sign. A field placed on reserved bytes fails
 * the first test until RESERVED is adjusted too.
 */
#include "params/param_fields.h"

#include <gtest/gtest.h>

#include <array>
#include <utility>

namespace {

// Byte ranges [first, last] that no field covers.
constexpr std::pair<int, int> RESERVED[] = {
    {80, 87},   {104, 121}, {132, 139}, {141, 141}, {166, 166}, {168, 171},
    {174, 174}, {187, 188}, {197, 202}, {212, 213}, {216, 217}, {224, 229},
    {232, 233}, {252, 257}, {270, 281}, {330, 377}, {384, 385}, {388, 554},
};

std::string describe(const ParamField& f)
{
    return std::string(f.name) + " at " + std::to_string(f.address);
}

} // namespace

TEST(ParamFields, EveryByteBelongsToOneFieldOrIsReserved)
{
    std::array<int, RS_LEN_EXE> owners{};
    for (const ParamField* f : PARAM_FIELDS) {
        // The bounds are asserted rather than expected because the loop below uses them to index
        // owners.
        ASSERT_GE(f->count, 1) << describe(*f);
        ASSERT_GE(f->firstByte(), 0) << describe(*f);
        // Word fields end at or before ADRB_FIRST_BYTE and byte fields start there or later, so no
        // field straddles the border.
        if (f->width == FieldWidth::Word) {
            EXPECT_LE(f->endByte(), ADRB_FIRST_BYTE) << describe(*f);
        } else {
            EXPECT_GE(f->firstByte(), ADRB_FIRST_BYTE) << describe(*f);
        }
        ASSERT_LE(f->endByte(), RS_LEN_EXE) << describe(*f);
        for (int b = f->firstByte(); b < f->endByte(); ++b) {
            ++owners[b];
        }
    }
    for (auto [first, last] : RESERVED) {
        for (int b = first; b <= last; ++b) {
            EXPECT_EQ(owners[b], 0) << "reserved byte " << b;
        }
    }
    // Outside RESERVED a byte needs exactly one owner: 0 would be a gap in the table, 2 an
    // overlap.
    for (int b = 0; b < RS_LEN_EXE; ++b) {
        bool reserved = false;
        for (auto [first, last] : RESERVED) {
            reserved = reserved || (b >= first && b <= last);
        }
        if (!reserved) {
            EXPECT_EQ(owners[b], 1) << "byte " << b;
        }
    }
}

TEST(ParamFields, RangesFitTheFieldsAndDefaultsFitTheRanges)
{
    for (const ParamField* f : PARAM_FIELDS) {
        const int width = f->width == FieldWidth::Word ? 16 : 8;
        // Signed 8 bits run from -128 to 127, unsigned 16 bits from 0 to 65535.
        const int rawMin = f->isSigned ? -(1 << (width - 1)) : 0;
        const int rawMax = f->isSigned ? (1 << (width - 1)) - 1 : (1 << width) - 1;
        EXPECT_LE(f->shownMin, f->shownMax) << describe(*f);
        // This is the inverse of shown(): divide by the scale, then take off the offset. A shown
        // advance of 60 comes back as raw 160.
        EXPECT_GE(f->shownMin / f->scale - f->offset, rawMin) << describe(*f);
        EXPECT_LE(f->shownMax / f->scale - f->offset, rawMax) << describe(*f);
        EXPECT_TRUE(f->flag == NO_FLAG || (f->flag >= 0 && f->flag < PAGE_COUNT)) << describe(*f);
        if (f->defaultRaw == NO_DEFAULT) {
            continue;
        }
        EXPECT_GE(f->defaultRaw, rawMin) << describe(*f);
        EXPECT_LE(f->defaultRaw, rawMax) << describe(*f);
        EXPECT_GE(f->shown(f->defaultRaw), f->shownMin) << describe(*f);
        EXPECT_LE(f->shown(f->defaultRaw), f->shownMax) << describe(*f);
    }
}

TEST(ParamFields, RawAccessFollowsWidthAndSign)
{
    ParamImage image;
    // Element 4 is word 65, so the field starts at word 61. The word holds 65535, which a signed
    // field reads back as -1.
    SetFieldRaw(image, field::Proprietary, 4, -1);
    EXPECT_EQ(image.Adrw(65), 65535);
    EXPECT_EQ(FieldRaw(image, field::Proprietary, 4), -1);

    SetFieldRaw(image, field::RpmPulses, 0, 254);
    EXPECT_EQ(FieldRaw(image, field::RpmPulses), -2);

    // A word keeps the low 16 bits: 70000 - 65536 = 4464.
    SetFieldRaw(image, field::AdvLoadAxis, 9, 70000);
    EXPECT_EQ(image.Adrw(15), 4464);
    EXPECT_EQ(FieldRaw(image, field::AdvLoadAxis, 9), 4464);

    SetFieldRaw(image, field::AdvCells, 149, 160);
    EXPECT_EQ(image.Adrb(749), 160);
    EXPECT_EQ(field::AdvCells.shown(FieldRaw(image, field::AdvCells, 149)), 60);
}
