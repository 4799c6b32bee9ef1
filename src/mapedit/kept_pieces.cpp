/*
 * Copies the rectangles of a region out of an image and later writes them back at the same places.
 * Restore does nothing unless the image has the size and format recorded by Keep, which also keeps
 * its row copies inside the image.
 */
#include "mapedit/kept_pieces.h"

#include <cstring>

void KeptPieces::Keep(const QImage& image, const QRegion& region)
{
    pieces_.clear();
    imageSize_ = image.size();
    format_ = image.format();
    for (const QRect& rect : region) {
        // Cut to the image, since Restore writes to these coordinates as they stand.
        const QRect piece = rect & image.rect();
        if (!piece.isEmpty()) {
            pieces_.emplace_back(piece, image.copy(piece));
        }
    }
}

bool KeptPieces::KeptFrom(const QImage& image) const
{
    // An empty region still counts as kept, because Keep records the format even without pieces.
    return format_ != QImage::Format_Invalid && image.size() == imageSize_ &&
           image.format() == format_;
}

void KeptPieces::Restore(QImage& image) const
{
    if (!KeptFrom(image) || image.depth() % 8 != 0) {
        return;
    }
    const int bytesPerPixel = image.depth() / 8;
    for (const auto& [place, piece] : pieces_) {
        const qsizetype rowBytes = static_cast<qsizetype>(place.width()) * bytesPerPixel;
        const qsizetype offset = static_cast<qsizetype>(place.left()) * bytesPerPixel;
        for (int y = 0; y < place.height(); ++y) {
            std::memcpy(image.scanLine(place.top() + y) + offset, piece.constScanLine(y), rowBytes);
        }
    }
}

void KeptPieces::Forget()
{
    pieces_.clear();
    // The invalid format alone makes KeptFrom false, so the size may stay.
    format_ = QImage::Format_Invalid;
}
