#include "params/archive_signature.h"

#include <cstring>
#include <string>

namespace {

// Read through volatile so that the compiler cannot fold the whole signature
// into one constant of the program's file.
volatile std::uint8_t counterBase = 17;

ArchiveSignatureBytes buildSignature()
{
    ArchiveSignatureBytes signature{};
    const std::string text = std::string("##VORDA") + "_HEADER##";
    std::memcpy(signature.data(), text.data(), text.size());
    for (std::size_t i = text.size(); i < 30; ++i) {
        signature[i] = static_cast<std::uint8_t>(i + counterBase);
    }
    signature[30] = ':';
    signature[31] = '>';
    return signature;
}

} // namespace

const ArchiveSignatureBytes& ArchiveSignature()
{
    static const ArchiveSignatureBytes SIGNATURE = buildSignature();
    return SIGNATURE;
}
