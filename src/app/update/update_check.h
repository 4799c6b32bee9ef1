#pragma once

#include <QByteArray>
#include <QObject>
#include <QUrl>
#include <cstdint>
#include <optional>
#include <string>

class QNetworkAccessManager;
class QNetworkReply;
class TickClock;
class UpdateCheckHost;

// Once per start, a little after start-up, fetches the update list from the
// update server and offers its recommendation for this build in the update
// dialog. The fetch is Qt's own asynchronous request, so no thread of ours is
// needed and the GUI thread never waits for the network; everything else runs
// in the main window's tick.
class UpdateCheck : public QObject {
    Q_OBJECT
public:
    // PatchCheckState values.
    static constexpr int PATCH_IDLE = 0;
    static constexpr int PATCH_FETCH_REQUESTED = 1;
    static constexpr int PATCH_FETCH_FINISHED = 2;
    static constexpr int PATCH_OFFER_HANDLED = 3;

    // The fetch waits this long after start-up (LinkTimeMs).
    static constexpr std::uint32_t START_DELAY_MS = 2000;
    // The connection must be made, and then every part of the answer must
    // arrive, within this time.
    static constexpr int CONNECT_TIMEOUT_MS = 2000;
    // A list larger than this is not an update list; it is dropped unread.
    static constexpr qint64 PATCH_LIST_MAX_BYTES = 1 << 20;
    // Qt's network thread holds no more than this of the answer for us: the
    // list is taken from it as it arrives, so that no more than the list's
    // cap and this are ever held, whatever the server sends.
    static constexpr qint64 READ_BUFFER_BYTES = 64 * 1024;
    static constexpr const char* PATCH_LIST_PATH = "/old/patch.xml";

    explicit UpdateCheck(UpdateCheckHost& host, QObject* parent = nullptr);
    ~UpdateCheck() override;

    // At the end of start-up. server: the update server's host, optionally
    // with ":port"; empty, or not a plain host, means no check. noPatchCheck:
    // the command line switched the check off for this run.
    void Start(const std::string& server, bool noPatchCheck);

    // Every tick of the main loop: starts the fetch once LinkTimeMs is past
    // START_DELAY_MS, and shows the offer once the list has arrived.
    void Step(const TickClock& clock);

    // At shut-down: ends a fetch still running; nothing more happens.
    void Stop();

    int PatchCheckState() const { return patchCheckState_; }

private:
    void DownloadPatchList();
    // Takes what has arrived of the list; drops the list when it grows, or
    // is announced, beyond its cap.
    void takeListPart();
    void patchListArrived();

    UpdateCheckHost& host_;
    std::optional<QUrl> listUrl_;
    bool noPatchCheck_ = false;
    bool stopped_ = false;
    int patchCheckState_ = PATCH_IDLE;
    // PatchListBuffer: set only by a complete, successful fetch of a list
    // that is not empty.
    std::optional<QByteArray> patchListBuffer_;
    QByteArray received_; // of the fetch under way
    QNetworkAccessManager* network_ = nullptr;
    QNetworkReply* reply_ = nullptr;
};
