#pragma once

#include "params/param_fields.h"

#include <string>
#include <vector>

// Facts of the layout that belong to the serial link: its monitor frame's
// field lists, its bit-field groups and its data buffers.
struct LinkLayout {
    int monitorWordMargin = 0; // end of the monitor word list - words of the frame
    int monitorByteMargin = 0; // end of the monitor byte list - bytes of the frame
    std::vector<int> bitFieldWidths;
    int linkBufferSize = 0; // COMMAXBUF
};

// Each margin must be 0 or below, each bit field at most 8 bits wide, and
// the image must fit the link's buffers.
struct LayoutMargins {
    int wordFields = 0;  // end of the word fields - words of the word view
    int byteFields = 0;  // end of the byte fields - RS_LEN_EXE
    int singleBytes = 0; // end of the fields before the map tables - first map-table byte
    LinkLayout link;
    int imageLength = RS_LEN_EXE;
};

namespace layout_detail {

constexpr int lastEnd(bool words, int before)
{
    int end = 0;
    for (const ParamField* f : PARAM_FIELDS) {
        if ((f->width == FieldWidth::Word) == words && f->firstByte() < before &&
            f->endByte() > end) {
            end = f->endByte();
        }
    }
    return end;
}

} // namespace layout_detail

inline constexpr int WORD_FIELDS_MARGIN =
    layout_detail::lastEnd(true, RS_LEN_EXE) / 2 - ADRW_WORD_COUNT;
inline constexpr int BYTE_FIELDS_MARGIN = layout_detail::lastEnd(false, RS_LEN_EXE) - RS_LEN_EXE;
inline constexpr int SINGLE_BYTES_MARGIN =
    layout_detail::lastEnd(false, MAP_TABLES_FIRST_BYTE) - MAP_TABLES_FIRST_BYTE;

static_assert(WORD_FIELDS_MARGIN <= 0, "word fields run past the word view");
static_assert(BYTE_FIELDS_MARGIN <= 0, "byte fields run past the image");
static_assert(SINGLE_BYTES_MARGIN <= 0, "single-byte fields run into the map tables");

// The texts of every failed check, in the order they are made.
std::vector<std::string> LayoutFaults(const LayoutMargins& margins);

// The start-up check: the image's margins with the link's, each failure shown
// in a message box.
void CheckParamLayout(const LinkLayout& link);
