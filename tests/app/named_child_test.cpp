#include "app/widgets/named_child.h"

#include "qt_app_fixture.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <memory>
#include <stdexcept>
#include <string>

namespace {

// A page whose label sits inside a group box, a button, and a name given
// twice in different branches.
class NamedChildTest : public QtAppTest {
protected:
    void SetUp() override
    {
        QtAppTest::SetUp();
        page = std::make_unique<QWidget>();
        page->setObjectName(QStringLiteral("TabSheetTest"));
        auto* group = new QGroupBox(page.get());
        label = new QLabel(group);
        label->setObjectName(QStringLiteral("LabelInGroup"));
        button = new QPushButton(page.get());
        button->setObjectName(QStringLiteral("ButtonGo"));
        for (QWidget* parent : {page.get(), static_cast<QWidget*>(group)}) {
            (new QLabel(parent))->setObjectName(QStringLiteral("LabelTwice"));
        }
    }
    void TearDown() override
    {
        page.reset();
        QtAppTest::TearDown();
    }

    std::unique_ptr<QWidget> page;
    QLabel* label = nullptr;
    QPushButton* button = nullptr;
};

TEST_F(NamedChildTest, FindsTheOneControlOfTheNameAtAnyDepth)
{
    EXPECT_EQ(&NamedChild<QLabel>(*page, "LabelInGroup"), label);
    EXPECT_EQ(NamedChildIfAny<QLabel>(*page, "LabelInGroup"), label);
    EXPECT_EQ(&NamedChild(*page, "ButtonGo"), button);
}

// A name that is missing, given twice or carried by another kind of control
// is refused with a fault that names it, never taken as a null pointer.
TEST_F(NamedChildTest, RefusesANameMissingDoubledOrOfAnotherKind)
{
    const struct {
        const char* name;
        const char* fault;
    } cases[] = {
        {"LabelMisspelt", "no control LabelMisspelt in TabSheetTest"},
        {"LabelTwice", "control LabelTwice found 2 times in TabSheetTest"},
        {"ButtonGo", "no control ButtonGo in TabSheetTest"}, // a button, asked for as a label
    };
    for (const auto& c : cases) {
        try {
            NamedChild<QLabel>(*page, c.name);
            ADD_FAILURE() << c.name << " was taken";
        } catch (const std::logic_error& error) {
            EXPECT_EQ(std::string(error.what()), c.fault);
        }
    }
}

// The caption tables name controls that a part of the window may lack: a
// missing name is no control there, but a doubled one is still refused.
TEST_F(NamedChildTest, AMissingNameIsNoControlWhereItMayBeMissing)
{
    EXPECT_EQ(NamedChildIfAny<QLabel>(*page, "LabelMisspelt"), nullptr);
    EXPECT_THROW(NamedChildIfAny<QLabel>(*page, "LabelTwice"), std::logic_error);
}

} // namespace
