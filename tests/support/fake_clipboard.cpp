/*
 * Keeps the clipboard in two members, formats and image; each setter replaces both, so nothing of
 * an earlier copy is left.
 */
#include "support/fake_clipboard.h"

void FakeClipboard::setText(const std::string& text)
{
    setContent(text, {});
}

std::string FakeClipboard::text()
{
    return data(platform::PLAIN_TEXT_MIME).toStdString();
}

void FakeClipboard::setData(const std::string& mimeType, const QByteArray& data)
{
    formats = {{mimeType, data}};
    image = QImage();
}

QByteArray FakeClipboard::data(const std::string& mimeType)
{
    const auto found = formats.find(mimeType);
    // A missing format gives an empty array, so text() is empty when no text is held.
    return found != formats.end() ? found->second : QByteArray();
}

bool FakeClipboard::hasFormat(const std::string& mimeType)
{
    return formats.contains(mimeType);
}

void FakeClipboard::setImage(const QImage& picture)
{
    formats.clear();
    image = picture;
}

void FakeClipboard::setContent(const std::string& text,
                               const std::map<std::string, QByteArray>& privateFormats)
{
    formats = privateFormats;
    // Set after the copy, so text wins over a plain text entry in privateFormats.
    formats[platform::PLAIN_TEXT_MIME] = QByteArray::fromStdString(text);
    image = QImage();
}
