#pragma once

#include "platform/clipboard.h"
#include "support/installed_fake.h"

#include <QByteArray>
#include <QImage>

#include <map>
#include <string>

// An in-memory clipboard with the system clipboard's rule that each copy
// replaces everything it held. Installs itself for its lifetime.
class FakeClipboard : public InstalledFake<platform::Clipboard, &platform::setClipboard> {
public:
    void setText(const std::string& text) override;
    std::string text() override;
    void setData(const std::string& mimeType, const QByteArray& data) override;
    QByteArray data(const std::string& mimeType) override;
    bool hasFormat(const std::string& mimeType) override;
    void setImage(const QImage& image) override;
    void setContent(const std::string& text,
                    const std::map<std::string, QByteArray>& formats) override;

    // What the clipboard holds: the text under platform::PLAIN_TEXT_MIME.
    std::map<std::string, QByteArray> formats;
    QImage image;
};
