#include "app/update/update_check.h"

#include "app/update/patch_offer.h"
#include "app/update/update_check_host.h"
#include "common/language_text.h"
#include "common/tick_clock.h"
#include "platform/modal_deferral.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <utility>

namespace {

constexpr const char* TRYING_UPDATES = "###Trying updates...####Zjišťuji aktualizace...";

// The list's address on server; nullopt unless server is a host with an
// optional port and nothing else, so that the setting cannot change the path.
std::optional<QUrl> patchListUrl(const std::string& server)
{
    const QString host = QString::fromStdString(server).trimmed();
    if (host.isEmpty()) {
        return std::nullopt;
    }
    const QString path = QString::fromLatin1(UpdateCheck::PATCH_LIST_PATH);
    const QUrl url(QStringLiteral("http://") + host + path, QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty() || !url.userInfo().isEmpty() || url.path() != path ||
        url.hasQuery() || url.hasFragment()) {
        return std::nullopt;
    }
    return url;
}

} // namespace

UpdateCheck::UpdateCheck(UpdateCheckHost& host, QObject* parent) : QObject(parent), host_(host) {}

UpdateCheck::~UpdateCheck()
{
    Stop();
}

void UpdateCheck::Start(const std::string& server, bool noPatchCheck)
{
    listUrl_ = patchListUrl(server);
    noPatchCheck_ = noPatchCheck;
    stopped_ = false;
    patchCheckState_ = PATCH_IDLE;
    patchListBuffer_.reset();
}

void UpdateCheck::Step(const TickClock& clock)
{
    if (stopped_) {
        return;
    }
    if (!patchListBuffer_) {
        if (clock.linkTimeMs() > START_DELAY_MS && patchCheckState_ == PATCH_IDLE &&
            !noPatchCheck_ && listUrl_) {
            host_.ShowUpdateStatus(QString::fromStdString(SelectLanguageText(TRYING_UPDATES)));
            patchCheckState_ = PATCH_FETCH_REQUESTED;
            DownloadPatchList();
        }
        return;
    }
    if (patchCheckState_ == PATCH_FETCH_FINISHED) {
        patchCheckState_ = PATCH_OFFER_HANDLED;
        // The offer's dialog opens after the tick, which goes on under it.
        platform::RunModal(*this, [this] {
            if (!stopped_) {
                ShowPatchOffer(*patchListBuffer_, host_);
            }
        });
    }
}

void UpdateCheck::Stop()
{
    stopped_ = true;
    if (reply_ != nullptr) {
        QNetworkReply* reply = std::exchange(reply_, nullptr);
        reply->disconnect(this);
        reply->abort();
        reply->deleteLater();
    }
    if (network_ != nullptr) {
        std::exchange(network_, nullptr)->deleteLater();
    }
}

void UpdateCheck::DownloadPatchList()
{
    patchListBuffer_.reset();
    network_ = new QNetworkAccessManager(this);
    QNetworkRequest request(*listUrl_);
    // A plain GET of one document: no redirect is followed, nothing cached.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::ManualRedirectPolicy);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute,
                         QNetworkRequest::AlwaysNetwork);
    request.setTransferTimeout(CONNECT_TIMEOUT_MS);
    reply_ = network_->get(request);
    reply_->setReadBufferSize(READ_BUFFER_BYTES);
    connect(reply_, &QNetworkReply::readyRead, this, &UpdateCheck::takeListPart);
    connect(reply_, &QNetworkReply::finished, this, &UpdateCheck::patchListArrived);
}

void UpdateCheck::takeListPart()
{
    if (reply_ == nullptr) {
        return;
    }
    received_ += reply_->readAll();
    const qint64 announced = reply_->header(QNetworkRequest::ContentLengthHeader).toLongLong();
    if (received_.size() > PATCH_LIST_MAX_BYTES || announced > PATCH_LIST_MAX_BYTES) {
        received_.clear();
        reply_->abort(); // finishes the reply with an error, so the list is dropped
    }
}

void UpdateCheck::patchListArrived()
{
    QNetworkReply* reply = std::exchange(reply_, nullptr);
    if (reply == nullptr) {
        return;
    }
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    QByteArray list = std::exchange(received_, {});
    if (reply->error() == QNetworkReply::NoError && status >= 200 && status < 300) {
        list += reply->readAll();
        if (!list.isEmpty() && list.size() <= PATCH_LIST_MAX_BYTES) {
            patchListBuffer_ = std::move(list);
        }
    }
    reply->deleteLater();
    std::exchange(network_, nullptr)->deleteLater();
    patchCheckState_ = PATCH_FETCH_FINISHED;
    // The trying is over, whatever came of it: a failed fetch or a list
    // without an offer must not leave "Trying updates..." standing.
    host_.ShowUpdateStatus(QString());
}
