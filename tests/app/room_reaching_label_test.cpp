/*
 * Checks that a label whose text is too long for its share of a row spreads over the neighbouring
 * slots while they are hidden, and shrinks back once the first of them shows. The label is a child
 * of the row but not part of its layout, so the layout never places it. Each step changes a text
 * or a slot's visibility, lets the events run and then compares geometries.
 */
#include "app/widgets/room_reaching_label.h"

#include "qt_app_fixture.h"

#include <QHBoxLayout>
#include <QLabel>
#include <array>
#include <memory>

namespace {

// A row of a label's share and two slots after it that keep their room while
// hidden, as the window's status row does.
class RoomReachingLabelTest : public QtAppTest {
protected:
    void SetUp() override
    {
        QtAppTest::SetUp();
        row = std::make_unique<QWidget>();
        auto* layout = new QHBoxLayout(row.get());
        // The ignored width and the equal stretch factors keep the columns' widths independent of
        // their texts.
        QSizePolicy keepRoom(QSizePolicy::Ignored, QSizePolicy::Fixed);
        keepRoom.setRetainSizeWhenHidden(true);
        share = new QWidget;
        share->setSizePolicy(keepRoom);
        layout->addWidget(share, 1);
        for (QLabel*& slot : slots) {
            slot = new QLabel(QStringLiteral("slot"));
            slot->setSizePolicy(keepRoom);
            layout->addWidget(slot, 1);
        }
        label = new QLabel(row.get());
        new RoomReachingLabel(*label, *share, {slots[0], slots[1]});
        row->resize(600, 40);
        row->show();
        QCoreApplication::processEvents();
    }

    void TearDown() override
    {
        // Deletes the share, the slots and the label with it as its children, so the raw pointers
        // are dead from here on.
        row.reset();
        QtAppTest::TearDown();
    }

    void showText(const QString& text)
    {
        label->setText(text);
        QCoreApplication::processEvents();
    }

    std::unique_ptr<QWidget> row;
    QWidget* share = nullptr;
    std::array<QLabel*, 2> slots{};
    QLabel* label = nullptr;
};

TEST_F(RoomReachingLabelTest, ALongTextReachesOverTheHiddenSlotsAndGivesTheRoomBack)
{
    const QString longText(120, QLatin1Char('m'));
    showText(QStringLiteral("short"));
    EXPECT_EQ(label->geometry(), share->geometry()) << "a short text keeps the share";

    showText(longText);
    EXPECT_EQ(label->geometry().left(), share->geometry().left());
    EXPECT_EQ(label->geometry().right(), share->geometry().right()) << "the slots show";

    slots[0]->hide();
    QCoreApplication::processEvents();
    EXPECT_EQ(label->geometry().right(), slots[0]->geometry().right());
    slots[1]->hide();
    QCoreApplication::processEvents();
    EXPECT_EQ(label->geometry().right(), slots[1]->geometry().right()) << "the whole row";

    // The second slot is still hidden, yet the label may not jump over the first one to use its
    // room.
    slots[0]->show();
    QCoreApplication::processEvents();
    EXPECT_EQ(label->geometry(), share->geometry()) << "the first slot takes its room back";
    // QRect::right() is left + width - 1, hence the extra 1: a slot at 200 that is 190 wide ends
    // at 389, and with a spacing of 6 the next one starts at 396.
    EXPECT_EQ(slots[1]->geometry().left(),
              slots[0]->geometry().right() + row->layout()->spacing() + 1)
        << "the slots never move";
}

} // namespace
