#include "tests/gui/gui_fixture.h"

#include <QAbstractItemModelTester>
#include <QAction>
#include <QCheckBox>
#include <QTest>

namespace vorlix::testing {
namespace {

using ToolkitPropertiesTest = GuiTest;

// A property set after the window is built reaches the widget on screen.
TEST_F(ToolkitPropertiesTest, PropertiesSetAfterTheWindowIsBuiltReachTheScreen) {
    form.CheckBox1.SetCaption("по файлу");
    EXPECT_EQ(Find<QCheckBox>(form, "CheckBox1").text(), QStringLiteral("по файлу"));

    auto* volume = Window(form).findChild<QAction*>("mVP");
    ASSERT_NE(volume, nullptr);
    form.mVP.SetEnabled(false);
    EXPECT_FALSE(volume->isEnabled());
    form.mVP.SetEnabled(true);
    EXPECT_TRUE(volume->isEnabled());
    form.mVP.SetVisible(false);
    EXPECT_FALSE(volume->isVisible());

    form.StatusBar.AddPanel("ещё: ", 60);
    auto& added = Find<QLabel>(form, "StatusBar_panel6");
    EXPECT_EQ(added.text(), QStringLiteral("ещё: "));
    EXPECT_EQ(Find<QLabel>(form, "StatusBar_panel5").width(), form.StatusBar.Panel(5).Width)
        << "the panel that was last now stands at its own width";
    form.StatusBar.SetPanelText(0, "столбец: 9");
    EXPECT_EQ(Find<QLabel>(form, "StatusBar_panel0").text(), QStringLiteral("столбец: 9"));
}

// A disabled or hidden item takes no shortcut, nor do the items under it.
TEST_F(ToolkitPropertiesTest, DisabledOrHiddenMenuItemsTakeNoShortcut) {
    const TShortCut open{'O', TShiftState::Ctrl};
    ASSERT_EQ(form.MainMenu1.Items.FindShortCut(open), &form.mOpen);
    form.mFile.SetEnabled(false);
    EXPECT_EQ(form.MainMenu1.Items.FindShortCut(open), nullptr);
    form.mFile.SetEnabled(true);
    form.mOpen.SetVisible(false);
    EXPECT_EQ(form.MainMenu1.Items.FindShortCut(open), nullptr);
    form.mOpen.SetVisible(true);
    EXPECT_EQ(form.MainMenu1.Items.FindShortCut(open), &form.mOpen);
}

// The list model keeps Qt's model rules through every kind of change the component makes; a
// broken rule stops the test program.
TEST_F(ToolkitPropertiesTest, ListModelKeepsQtsModelRules) {
    QAbstractItemModelTester tester(View(form.List1).model(),
                                    QAbstractItemModelTester::FailureReportingMode::Fatal);
    Load(kThreeColumnBars);
    form.List1.Add("2019.01.01,03:00,1.2380,1.2390,1.2370,1.2385,40");
    form.List1.Put(0, "changed");
    form.List1.SetSelected(1, false);
    form.List1.DeleteSelected();
    ASSERT_TRUE(CatchUp());
    EXPECT_EQ(View(form.List1).model()->rowCount(), 2);
    EXPECT_EQ(View(form.List1).model()->index(0, 0).data().toString(),
              QStringLiteral("2019.01.01,01:00,1.2390,1.2395,1.2335,1.2340,80"));
    form.List1.Clear();
    ASSERT_TRUE(CatchUp());
    EXPECT_EQ(View(form.List1).model()->rowCount(), 0);
}

} // namespace
} // namespace vorlix::testing
