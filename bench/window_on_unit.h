#pragma once

// The program's main window on a simulated unit, for benchmarks: the unit,
// its engine running, on a pseudo-terminal listed as the only serial port,
// the settings in a temporary folder, the window maximised on an X server of
// its own (offscreen without Xvfb) and showing the Advance page (a map
// editor in view, the live panel below), and its 55 ms loop stepped on the
// real clock the way its timer would run it, events handled between the
// ticks. What a tick costs includes the paints it asks for, which the
// window does after the tick, between ticks.

#include "app/window/main_window.h"
#include "link/device_session.h"
#include "params/param_fields.h"
#include "support/listed_serial_ports.h"
#include "support/unit_on_pseudo_terminal.h"
#include "support/valid_image.h"
#include "virtual_screen.h"

#include <QApplication>
#include <QEvent>
#include <QEventLoop>
#include <QScreen>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <memory>
#include <stdexcept>

class WindowOnUnit {
public:
    static constexpr int UNIT_PORT = 4;
    static constexpr auto TICK = std::chrono::milliseconds(MainLoop::TIMER1_INTERVAL_MS);

    // The unit speaks `protocol` and hears only `baud`; with `paced` its line
    // carries bytes no faster than that rate would.
    explicit WindowOnUnit(int protocol = PROTOCOL_IGN150, int baud = 57600, bool paced = true)
    {
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(folder_.path()));
        UnitSimulator simulator(protocol);
        const ParamImage image = ValidRandomImage(1);
        std::ranges::copy(image.bytes, simulator.image.begin());
        simulator.monitor[UnitSimulator::MONITOR_BIKE_CODE] =
            static_cast<std::uint8_t>(FieldRaw(image, field::BikeCode));
        simulator.engine.emplace();
        unit_ = std::make_unique<UnitOnPseudoTerminal>(std::move(simulator));
        unit_->setRequiredBaud(baud);
        unit_->setLinePace(paced ? baud : 0);
        if (!unit_->start()) {
            throw std::runtime_error("no pseudo-terminal");
        }
        ports_.add(UNIT_PORT, unit_->devicePath());

        WindowServices services;
        services.serialPorts = &ports_;
        services.clock = &clock_;
        services.recorderClock = &systemRecorderClock();
        const std::string folder = folder_.path().toStdString();
        services.settingsFolder = folder + "/";
        services.programFolder = folder;
        services.archiveImportSource = folder + "/none";
        services.workingFolder = folder;
        services.runTimer = false; // step() runs the loop instead
        window_ = std::make_unique<MainWindow>(services);
        window_->showMaximized();
        // Without a window manager nobody maximises it but the bench.
        window_->setGeometry(window_->screen()->availableGeometry());
        QTabWidget& pages = window_->PageControl1();
        for (int i = 0; i < pages.count(); ++i) {
            if (pages.widget(i)->objectName() == QLatin1String("TabSheetAdvance")) {
                pages.setCurrentIndex(i);
            }
        }
        next_ = std::chrono::steady_clock::now();
    }

    ~WindowOnUnit()
    {
        window_.reset();
        unit_.reset(); // the window lets go of the line first
    }

    // The GUI thread's CPU time of one tick, in nanoseconds: the tick
    // itself, and from its start to the end of the last paint before the
    // next tick (the tick alone when nothing was painted).
    struct TickCost {
        std::int64_t tick = 0;
        std::int64_t withPaints = 0;
    };

    // Ticks once the tick is due, then handles the window's events until the
    // next one is due.
    TickCost step()
    {
        // As the program's event loop does between two timer ticks: sleeps
        // until an event comes, handles it, and so on until the tick is due.
        const auto waitUntil = [](std::chrono::steady_clock::time_point due) {
            for (auto now = std::chrono::steady_clock::now(); now < due;
                 now = std::chrono::steady_clock::now()) {
                QEventLoop wait;
                QTimer::singleShot(std::chrono::ceil<std::chrono::milliseconds>(due - now),
                                   Qt::PreciseTimer, &wait, &QEventLoop::quit);
                wait.exec();
            }
        };
        waitUntil(next_);
        next_ += TICK;
        const std::int64_t before = threadCpuNs();
        window_->mainLoop().tick();
        const std::int64_t ticked = threadCpuNs();
        application_.paintEnd = 0;
        waitUntil(next_);
        return {ticked - before, std::max(ticked, application_.paintEnd) - before};
    }

    // Steps until `done` holds; false when it did not within `maxTicks`.
    bool stepUntil(const std::function<bool()>& done, int maxTicks = 2000)
    {
        for (int i = 0; i < maxTicks && !done(); ++i) {
            step();
        }
        return done();
    }

    bool idle() const { return window_->session().sessionState() == SESSION_IDLE; }

    // Until the unit is connected and its image read.
    bool connect()
    {
        return stepUntil([&] { return idle() && window_->paramState().unitImage.valid; });
    }

    MainWindow& window() { return *window_; }
    UnitOnPseudoTerminal& unit() { return *unit_; }

    static std::int64_t threadCpuNs()
    {
        timespec now{};
        ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
        return std::int64_t{now.tv_sec} * 1'000'000'000 + now.tv_nsec;
    }

private:
    // Notes the GUI thread's CPU time at the end of each paint: the window
    // asks for its paints by posted requests that its loop handles later.
    struct PaintTimedApplication : QApplication {
        using QApplication::QApplication;
        bool notify(QObject* receiver, QEvent* event) override
        {
            const bool handled = QApplication::notify(receiver, event);
            if (event->type() == QEvent::UpdateRequest || event->type() == QEvent::Paint) {
                paintEnd = threadCpuNs();
            }
            return handled;
        }
        std::int64_t paintEnd = 0;
    };

    // Points the application made after it at the bench's own X server.
    struct Platform {
        Platform()
        {
            for (const auto& [key, value] : screen.platform()) {
                ::setenv(key.c_str(), value.c_str(), 1);
            }
        }
        VirtualScreen screen{"1920x1080x24"};
    };

    Platform platform_;
    int argc_ = 1;
    char name_[8] = "bench";
    char* argv_[2] = {name_, nullptr};
    PaintTimedApplication application_{argc_, argv_};
    QTemporaryDir folder_;
    ListedSerialPorts ports_;
    TickClock clock_;
    std::unique_ptr<UnitOnPseudoTerminal> unit_;
    std::unique_ptr<MainWindow> window_;
    std::chrono::steady_clock::time_point next_;
};
