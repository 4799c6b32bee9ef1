/*
 * Start-up check that the parameter fields and the link's frame and buffers fit their sizes.
 * CheckParamLayout joins the image's compile-time margins with the link facts from its caller,
 * LayoutFaults turns them into texts, and each text gets its own message box. The program goes on
 * after the boxes.
 */
#include "params/param_layout.h"

#include "platform/message_box.h"

#include <string>

std::vector<std::string> LayoutFaults(const LayoutMargins& margins)
{
    std::vector<std::string> faults;
    // A failed check appends its number to the text: wordFields of 2 gives "Software error: Enum
    // Adrw to long - 2", two words too many.
    auto check = [&](bool ok, const char* text, int value) {
        if (!ok) {
            faults.push_back(std::string("Software error: ") + text + std::to_string(value));
        }
    };
    check(margins.wordFields <= 0, "Enum Adrw to long - ", margins.wordFields);
    check(margins.byteFields <= 0, "Enum Adrb to long - ", margins.byteFields);
    check(margins.singleBytes <= 0, "Enum Adrb - no space between bytes and tables - ",
          margins.singleBytes);
    check(margins.link.monitorWordMargin <= 0, "Enum Monw to long - ",
          margins.link.monitorWordMargin);
    check(margins.link.monitorByteMargin <= 0, "Enum Monb to long - ",
          margins.link.monitorByteMargin);
    for (int width : margins.link.bitFieldWidths) {
        check(width <= 8, "More then 8 bits in bitfield - ", width);
    }
    // Kept apart from check because it prints both sizes. An image exactly as long as the buffer
    // passes.
    if (margins.imageLength > margins.link.linkBufferSize) {
        faults.push_back("Software error: RS_LEN_EXE>COMMAXBUF - " +
                         std::to_string(margins.imageLength) + ">" +
                         std::to_string(margins.link.linkBufferSize));
    }
    return faults;
}

void CheckParamLayout(const LinkLayout& link)
{
    const LayoutMargins margins{WORD_FIELDS_MARGIN, BYTE_FIELDS_MARGIN, SINGLE_BYTES_MARGIN, link,
                                RS_LEN_EXE};
    for (const std::string& fault : LayoutFaults(margins)) {
        platform::messageBoxes().show("", fault, platform::MessageButtons::Ok,
                                      platform::MessageIcon::None);
    }
}
