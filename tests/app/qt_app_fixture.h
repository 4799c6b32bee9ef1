#pragma once

#include "common/language_text.h"
#include "platform/widget_message_boxes.h"

#include <QApplication>
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>
#include <optional>

// Widget tests need a QApplication. Each test makes its own when none exists
// (other tests of this program make theirs in the test body), leaves the
// language at English, and keeps the main window's settings in a folder of
// its own that is removed afterwards, never in the real home.
class QtAppTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(configHome_.isValid());
        if (qEnvironmentVariableIsSet(CONFIG_HOME)) {
            savedConfigHome_ = qgetenv(CONFIG_HOME);
        }
        qputenv(CONFIG_HOME, QFile::encodeName(configHome_.path()));
        if (QApplication::instance() == nullptr) {
            app_ = std::make_unique<QApplication>(argc_, argv_);
        }
        // As the program's main does: the boxes a test does not answer itself
        // are real ones.
        platform::InstallWidgetMessageBoxes();
        SetLanguageIndex(LANGUAGE_ENGLISH);
    }
    void TearDown() override
    {
        SetLanguageIndex(LANGUAGE_ENGLISH);
        app_.reset();
        if (savedConfigHome_) {
            qputenv(CONFIG_HOME, *savedConfigHome_);
        } else {
            qunsetenv(CONFIG_HOME);
        }
    }

    // The test's own XDG_CONFIG_HOME.
    QString configHome() const { return configHome_.path(); }

private:
    static constexpr const char* CONFIG_HOME = "XDG_CONFIG_HOME";
    static inline int argc_ = 1;
    static inline char name_[] = "test_app";
    static inline char* argv_[] = {name_, nullptr};
    QTemporaryDir configHome_;
    std::optional<QByteArray> savedConfigHome_;
    std::unique_ptr<QApplication> app_;
};

// Screenshots are kept as test artefacts for a person to look at.
inline void SaveScreenshotArtefact(const QImage& image, const QString& name)
{
    QDir folder(QDir::current().filePath(QStringLiteral("artefacts/screens")));
    folder.mkpath(QStringLiteral("."));
    image.save(folder.filePath(name + QStringLiteral(".png")));
}

// Pixels inside `area` that are clearly darker than the background: text drawn.
inline int DarkPixels(const QImage& image, const QRect& area)
{
    int count = 0;
    const QRect inside = area.intersected(image.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x) {
            if (qGray(image.pixel(x, y)) < 128) {
                ++count;
            }
        }
    }
    return count;
}
