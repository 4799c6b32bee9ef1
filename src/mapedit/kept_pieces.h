#pragma once

#include <QImage>
#include <QRect>
#include <QRegion>
#include <utility>
#include <vector>

// Pieces of a picture kept to be put back: what lies under marks drawn over
// the picture, so that marks that move give way to it where they were
// without anything being drawn again there.
class KeptPieces {
public:
    // Keeps the pieces of the image that the region covers.
    void Keep(const QImage& image, const QRegion& region);
    // Whether pieces were kept from an image of this size and format.
    bool KeptFrom(const QImage& image) const;
    // Copies the kept pieces back where they were taken from.
    void Restore(QImage& image) const;
    void Forget();

private:
    std::vector<std::pair<QRect, QImage>> pieces_;
    QSize imageSize_;
    QImage::Format format_ = QImage::Format_Invalid;
};
