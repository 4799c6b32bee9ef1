#include "page_fixture.h"
#include "params/param_file_reader.h"
#include "params/service_batch.h"

#include <QTemporaryDir>

namespace {

using ServiceBatchThroughBikePage = PageTest;

bool sameSecondEdgeOnEveryChannel(const ParamImage& image)
{
    const int edge = image.Adrb(158) & 0x40;
    for (int address = 158; address <= 165; ++address) {
        if ((image.Adrb(address) & 0x40) != edge) {
            return false;
        }
    }
    return true;
}

// Save All New writes what the Bike page would store: the 48-2 trigger's one
// edge on every channel, and "Special setting" for a code the list lacks.
TEST_F(ServiceBatchThroughBikePage, FilesHoldWhatThePageStores)
{
    ParamState ducati;
    ducati.image.Adrb(140) = 32;
    SetDefaultParams(ducati, PAGE_ALL);
    ASSERT_FALSE(sameSecondEdgeOnEveryChannel(ducati.image)); // the defaults alone differ

    showPage(PAGE_MISC);
    const ParamImage before = state.image;
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const auto throughBikePage = [this](ParamImage& image) {
        dispatcher->RoundTripThroughBikePage(image);
    };
    const std::filesystem::path working = folder.path().toStdString();
    ASSERT_TRUE(SaveAllNew(state, working, ParamFileContext{}, throughBikePage).empty());
    EXPECT_EQ(state.image, before);
    EXPECT_EQ(host.recorded, 0);

    const auto read = [&](const std::string& name) {
        ParamState file;
        EXPECT_TRUE(ReadParamFile(file, working / "new_ign" / (name + ".ign"), {}).accepted());
        return file.image;
    };
    EXPECT_TRUE(sameSecondEdgeOnEveryChannel(read(ServiceFileName(32))));
    EXPECT_EQ(read(ServiceFileName(41)).Adrb(140), BIKE_SPECIAL);
}

} // namespace
