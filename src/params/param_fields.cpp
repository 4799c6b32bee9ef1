/*
 * Reads and writes one element of a field; width selects byte or word access, and isSigned matters
 * only when reading.
 */
#include "params/param_fields.h"

#include <cassert>

int FieldRaw(const ParamImage& image, const ParamField& field, int index)
{
    assert(index >= 0 && index < field.count);
    // Counts in words for word fields: element 3 of AdvLoadAxis is word 9.
    const int at = field.address + index;
    if (field.width == FieldWidth::Word) {
        return field.isSigned ? image.AdrwSigned(at) : image.Adrw(at);
    }
    return field.isSigned ? image.AdrbSigned(at) : image.Adrb(at);
}

void SetFieldRaw(ParamImage& image, const ParamField& field, int index, int raw)
{
    assert(index >= 0 && index < field.count);
    const int at = field.address + index;
    if (field.width == FieldWidth::Word) {
        image.setAdrw(at, static_cast<std::uint16_t>(raw));
    } else {
        image.Adrb(at) = static_cast<std::uint8_t>(raw);
    }
}
