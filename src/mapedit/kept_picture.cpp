/*
 * Saves a rectangle of an image and writes it back byte for byte when key, area, image size and
 * format all match. Forget, or a Keep with nothing usable, leaves a null picture, which makes the
 * next Restore return false.
 */
#include "mapedit/kept_picture.h"

#include <cstring>

bool KeptPicture::Restore(const std::string& key, QImage& image, QRect area) const
{
    if (picture_.isNull() || area != area_ || image.size() != imageSize_ ||
        image.format() != picture_.format() || key != key_) {
        return false;
    }
    // Copied row by row, because the scan lines of the two images may differ in length.
    const qsizetype rowBytes = static_cast<qsizetype>(area.width()) * (image.depth() / 8);
    const qsizetype offset = static_cast<qsizetype>(area.left()) * (image.depth() / 8);
    for (int y = 0; y < area.height(); ++y) {
        std::memcpy(image.scanLine(area.top() + y) + offset, picture_.constScanLine(y), rowBytes);
    }
    return true;
}

void KeptPicture::Keep(std::string key, const QImage& image, QRect area)
{
    area &= image.rect();
    // Pixels smaller than a byte cannot be reached by the byte offsets Restore uses.
    if (area.isEmpty() || image.depth() % 8 != 0) {
        Forget();
        return;
    }
    key_ = std::move(key);
    picture_ = image.copy(area);
    area_ = area;
    imageSize_ = image.size();
    ++generation_;
}

void KeptPicture::Forget()
{
    key_.clear();
    picture_ = QImage();
}
