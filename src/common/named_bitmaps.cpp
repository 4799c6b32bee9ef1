#include "common/named_bitmaps.h"

#include "common/button_pictures.h"

#include <QImage>

#include <functional>
#include <map>
#include <string>

const QImage* GetNamedBitmap(std::string_view name)
{
    // Map nodes never move, so the pointers handed out stay valid.
    static std::map<std::string, QImage, std::less<>> cache;
    if (const auto found = cache.find(name); found != cache.end()) {
        return &found->second;
    }
    QImage picture = DrawButtonPicture(name);
    if (picture.isNull()) {
        return nullptr;
    }
    return &cache.emplace(std::string(name), std::move(picture)).first->second;
}
