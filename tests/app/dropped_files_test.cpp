/*
 * Checks how the parameter file to open is picked from dropped names, and how dropped URLs are
 * reduced to local paths.
 */
#include "app/window/dropped_files.h"

#include <gtest/gtest.h>

namespace {

TEST(DroppedFiles, TheFirstNameEndingInIgnInAnyCaseIsTaken)
{
    struct Case {
        QStringList dropped;
        std::optional<QString> opened;
    };
    // In the refused row "/a/ign" has no dot, "/a/x.ign.txt" ends in another extension and
    // "/a/.ig" is a letter short.
    const Case cases[] = {
        {{"/a/A.TXT", "/a/B.IGN"}, QString("/a/B.IGN")},
        {{"/a/one.ign", "/a/two.ign"}, QString("/a/one.ign")},
        {{"/a/Mixed.IgN"}, QString("/a/Mixed.IgN")},
        {{"/a/ign", "/a/x.ign.txt", "/a/.ig"}, std::nullopt},
        {{}, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FirstParamFile(c.dropped), c.opened) << c.dropped.join(' ').toStdString();
    }
}

TEST(DroppedFiles, OnlyLocalFilesCount)
{
    const QList<QUrl> urls = {QUrl("https://example.org/x.ign"), QUrl::fromLocalFile("/tmp/y.ign")};
    EXPECT_EQ(LocalFilesOf(urls), QStringList{"/tmp/y.ign"});
}

} // namespace
