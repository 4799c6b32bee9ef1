#pragma once

#include "app/languages/message_table.h"
#include "common/language_text.h"
#include "link/device_session.h"
#include "support/pty_link.h"

#include <functional>
#include <string>
#include <vector>

// The main window as the device session sees it: status slots 1, 2 and 4
// with recorded labels, expiring on the session's clock, the gauge, the COM
// label and every other call recorded.
class RecordingSessionHost : public DeviceSessionHost, public UnitComparisonHost {
public:
    explicit RecordingSessionHost(const TickClock& clock) : statusSlots(clock)
    {
        statusSlots.InitStatusSlots(&connectionLabel, &resultLabel, nullptr, &congruenceLabel);
        messages.Build(LANGUAGE_ENGLISH);
    }

    void updateWindowTitle() override { ++titleUpdates; }
    void showStatusText(int slot, std::optional<std::string_view> text, int durationMs,
                        TColor fontColor, TColor backgroundColor, int priority) override
    {
        statusSlots.ShowStatusText(slot, text, durationMs, fontColor, backgroundColor, priority);
        if (slot == StatusSlots::SLOT_RESULT && text) {
            results.push_back(SelectLanguageText(*text, LANGUAGE_ENGLISH));
        }
    }
    void setComLabel(const std::string& text) override { comLabels.push_back(text); }
    void setProgressGauge(const ProgressGauge& change) override
    {
        gauge.position = change.position;
        gauge.color = change.color.value_or(gauge.color);
        gauge.visible = gauge.visible || change.show;
        gaugePositions.push_back(change.position);
    }
    void showMessage(const std::string& text) override
    {
        shownMessages.push_back(text);
        if (onMessage) {
            onMessage();
        }
    }
    std::string messageText(int number) const override { return messages.Message(number); }
    void loadActivePage() override { ++pageLoads; }
    void recordParamChange() override { ++recordedChanges; }
    void unitConnected() override { ++unitConnections; }
    void pcSetInUnit(const ParamImage& set) override { pcSetsInUnit.push_back(set); }
    void endNewInstallation() override { newInstallation = false; }
    void connectionTextChanged() override { ++connectionTextChanges; }
    void monitorChanged(const MonitorView& view) override
    {
        ++monitorUpdates;
        lastView = view;
    }
    void updatePagesVisibility() override { ++visibilityUpdates; }
    bool playbackLive() const override { return playback; }
    bool serviceMode() const override { return service; }
    void postCalibrationValue(int value) override { calibrationPosts.push_back(value); }
    void applyLanguage() override { ++languageApplications; }

    // How often `text` was shown in the result slot from position `from` of the history on.
    int resultsShown(const std::string& text, std::size_t from = 0) const;

    StatusSlots statusSlots;
    RecordingLabel connectionLabel;
    RecordingLabel resultLabel;
    RecordingLabel congruenceLabel;
    MessageTable messages;

    struct Gauge {
        int position = 0;
        TColor color = clNone;
        bool visible = false;
    } gauge;
    std::vector<int> gaugePositions;
    std::vector<std::string> results; // every text of slot 2, in English
    std::vector<std::string> comLabels;
    std::vector<std::string> shownMessages;
    std::function<void()> onMessage; // runs inside the message box
    std::vector<int> calibrationPosts;
    int titleUpdates = 0;
    int pageLoads = 0;
    int recordedChanges = 0;
    int unitConnections = 0;
    std::vector<ParamImage> pcSetsInUnit;
    int connectionTextChanges = 0;
    int monitorUpdates = 0;
    MonitorView lastView;
    int visibilityUpdates = 0;
    int languageApplications = 0;
    bool newInstallation = true;
    bool playback = false;
    bool service = false;
};

// A device session end to end: a simulated unit on a pseudo-terminal as
// COM2, found through a protocol table of its own protocol alone, and the
// session stepped tick by tick with the clock moved by hand.
class SessionBench {
public:
    static constexpr int PORT = 2;

    explicit SessionBench(UnitSimulator unit);

    // One timer tick: the clock moves on, the session steps, the status
    // slots expire as the window's do, and the tick ends when the line has
    // settled and the job the step started has ended or waits for a reply
    // that nothing on the line is bringing.
    void tick();
    bool tickUntil(const std::function<bool()>& done, int maxTicks);

    // Ticks until the unit is connected and its image read; false when that
    // did not come within `maxTicks`.
    bool connect(int maxTicks = 300);
    // Ticks the link alone, the session not stepping, until the search has
    // connected a unit; the session takes it on its next step.
    bool searchUntilConnected(int maxTicks = 100);
    // Posts a request and ticks until the session has carried it out and is
    // idle again.
    bool run(int request, int maxTicks = 200);

    // Pulls the unit's cable: its line hangs up for good.
    void unplug();

    // Makes the unit leave out the replies `first` .. `last` from now (1 = the next).
    void dropReplies(int first, int last);

    // Paces the line at the unit's baud rate, as a real line carries it.
    void paceLine();
    // The unit's reply `ahead` from now (1 = the next) comes too late for its
    // frame: after the frame went out again, just ahead of the second answer.
    void sendReplyLate(int ahead) { line_.sendReplyLate(ahead); }

    template <typename Use> auto withUnit(Use&& use)
    {
        return line_.withUnit(std::forward<Use>(use));
    }

    bool idle() const { return session_.sessionState() == SESSION_IDLE; }
    DeviceSession& session() { return session_; }
    CCOMCOM& link() { return pty_.link(); }
    TickClock& clock() { return pty_.clock; }

private:
    // First: the host and the session read its clock.
    PtyLink pty_;

public:
    RecordingSessionHost host{pty_.clock};
    ParamState params;

private:
    UnitOnPseudoTerminal& line_;
    DeviceSession session_;
};
