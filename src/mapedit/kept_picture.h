#pragma once

#include <QImage>
#include <QRect>
#include <string>

// A part of a picture kept with a key made of everything it was drawn from,
// so that a frame drawn from the same inputs copies it back instead of
// drawing it again.
class KeptPicture {
public:
    // Copies the kept part into the image when it was kept under this key
    // for the same area of an image of the same size; true when it did.
    bool Restore(const std::string& key, QImage& image, QRect area) const;
    // Keeps the area of the image under the key.
    void Keep(std::string key, const QImage& image, QRect area);
    void Forget();
    // How many pictures were kept so far: it stays while frames reuse one.
    int Generation() const { return generation_; }

private:
    std::string key_;
    QImage picture_;
    QRect area_;
    QSize imageSize_;
    int generation_ = 0;
};
