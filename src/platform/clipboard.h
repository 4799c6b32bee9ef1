#pragma once

#include <QByteArray>
#include <QImage>

#include <map>
#include <string>

namespace platform {

// The system clipboard. Every call that puts something on it replaces all it
// held before, as a copy does for the user; texts are UTF-8.
class Clipboard {
public:
    virtual ~Clipboard() = default;
    virtual void setText(const std::string& text) = 0;
    virtual std::string text() = 0;
    virtual void setData(const std::string& mimeType, const QByteArray& data) = 0;
    virtual QByteArray data(const std::string& mimeType) = 0;
    virtual bool hasFormat(const std::string& mimeType) = 0;
    virtual void setImage(const QImage& image) = 0;
    // A text and private formats (MIME type -> bytes) put on the clipboard at once,
    // so that a paste elsewhere sees the text and our own paste sees the rest.
    virtual void setContent(const std::string& text,
                            const std::map<std::string, QByteArray>& formats) = 0;
};

// The MIME type under which the text goes.
inline constexpr const char* PLAIN_TEXT_MIME = "text/plain";

// The clipboard in force. The default is QGuiApplication::clipboard(); without
// a QGuiApplication it holds nothing and drops what it is given.
Clipboard& clipboard();

// Installs a clipboard (tests); nullptr restores the default. Returns the one
// it replaced.
Clipboard* setClipboard(Clipboard* replacement);

} // namespace platform
