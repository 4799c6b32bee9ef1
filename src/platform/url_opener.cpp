/*
 * Passes web addresses to the desktop's browser through a replaceable seam; the default opener
 * checks each one with isWebAddress() first.
 */
#include "platform/url_opener.h"

#include "platform/running_application.h"
#include "platform/seam.h"

#include <QDesktopServices>
#include <QUrl>

namespace platform {
namespace {

QUrl parsedUrl(const std::string& url)
{
    // Strict mode rejects malformed text instead of repairing it. Check and opening share this
    // parse, so what was checked is what opens.
    return QUrl(QString::fromStdString(url), QUrl::StrictMode);
}

class DesktopUrlOpener : public UrlOpener {
public:
    bool openUrl(const std::string& url) override
    {
        if (!isWebAddress(url) || !guiApplicationRunning()) {
            return false;
        }
        return QDesktopServices::openUrl(parsedUrl(url));
    }
};

DesktopUrlOpener defaultOpener;
Seam<UrlOpener> openerInForce(defaultOpener);

} // namespace

bool isWebAddress(const std::string& url)
{
    const QUrl parsed = parsedUrl(url);
    const QString scheme = parsed.scheme().toLower();
    // The host test refuses addresses such as "https:page", which parse with a scheme and a path
    // only.
    return parsed.isValid() && (scheme == "http" || scheme == "https") && !parsed.host().isEmpty();
}

UrlOpener& urlOpener()
{
    return openerInForce.get();
}

UrlOpener* setUrlOpener(UrlOpener* opener)
{
    return openerInForce.set(opener);
}

} // namespace platform
