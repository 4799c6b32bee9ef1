/*
 * Reads and writes the system clipboard through Qt, behind an interface that can be swapped at run
 * time. Texts and private formats are gathered in a QMimeData and handed over in one step by
 * replaceContent, while images go to Qt directly. Each access first checks that a GUI application
 * runs, because QGuiApplication::clipboard() needs one. Callers reach the object through
 * clipboard(), which asks the seam on each call and so follows a replacement at once.
 */
#include "platform/clipboard.h"

#include "platform/running_application.h"
#include "platform/seam.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include <memory>

namespace platform {
namespace {

class SystemClipboard : public Clipboard {
public:
    void setText(const std::string& text) override { setContent(text, {}); }

    std::string text() override
    {
        if (!guiApplicationRunning()) {
            return {};
        }
        return QGuiApplication::clipboard()->text().toStdString();
    }

    void setData(const std::string& mimeType, const QByteArray& data) override
    {
        auto content = std::make_unique<QMimeData>();
        content->setData(QString::fromStdString(mimeType), data);
        replaceContent(std::move(content));
    }

    QByteArray data(const std::string& mimeType) override
    {
        const QMimeData* content = currentContent();
        // A missing format and an empty one both give an empty array; hasFormat tells them apart.
        return content != nullptr ? content->data(QString::fromStdString(mimeType)) : QByteArray();
    }

    bool hasFormat(const std::string& mimeType) override
    {
        const QMimeData* content = currentContent();
        return content != nullptr && content->hasFormat(QString::fromStdString(mimeType));
    }

    void setImage(const QImage& image) override
    {
        if (guiApplicationRunning()) {
            QGuiApplication::clipboard()->setImage(image);
        }
    }

    void setContent(const std::string& text,
                    const std::map<std::string, QByteArray>& formats) override
    {
        auto content = std::make_unique<QMimeData>();
        content->setText(QString::fromStdString(text));
        for (const auto& [mimeType, data] : formats) {
            content->setData(QString::fromStdString(mimeType), data);
        }
        replaceContent(std::move(content));
    }

private:
    static const QMimeData* currentContent()
    {
        // The clipboard owns the returned object and may replace it when its content changes, so
        // callers use it at once and do not keep it.
        return guiApplicationRunning() ? QGuiApplication::clipboard()->mimeData() : nullptr;
    }

    static void replaceContent(std::unique_ptr<QMimeData> content)
    {
        // Without an application the unique_ptr still owns the content and frees it on return.
        if (guiApplicationRunning()) {
            // The clipboard takes ownership.
            QGuiApplication::clipboard()->setMimeData(content.release());
        }
    }
};

// Declared before the seam, which is given it on construction: objects in one file are built in
// the order they are declared.
SystemClipboard defaultClipboard;
Seam<Clipboard> clipboardInForce(defaultClipboard);

} // namespace

Clipboard& clipboard()
{
    return clipboardInForce.get();
}

Clipboard* setClipboard(Clipboard* replacement)
{
    return clipboardInForce.set(replacement);
}

} // namespace platform
