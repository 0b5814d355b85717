// The window's texts follow the locale: Russian under ru_RU, English where there is no
// translation.
#include "chart/chart_translation.h"
#include "chart/chart_window.h"
#include "chart/settings_bar.h"

#include <QComboBox>
#include <QLabel>
#include <QMenuBar>
#include <gtest/gtest.h>

namespace vorlix::chart {
namespace {

// The bar must hold at least one menu, as front() has no meaning on an empty list. The text keeps
// its & shortcut marker.
QString FirstMenu(const ChartWindow& window) {
    return window.menuBar()->actions().front()->text();
}

// Finds the label by the field it belongs to, since its text is what the test checks. Without such
// a label the result is empty and the comparison fails.
QString MethodLabel(const ChartWindow& window) {
    for (const QLabel* label : window.Settings().findChildren<QLabel*>()) {
        if (label->buddy() == window.Settings().MethodBox()) {
            return label->text();
        }
    }
    return {};
}

TEST(ChartTranslation, TheWindowSpeaksRussianUnderRuRu) {
    ASSERT_TRUE(UseChartTranslation(QLocale("ru_RU")));
    {
        const ChartWindow window{options::SettingsOptions{}};
        EXPECT_EQ(FirstMenu(window), "&Файл");
        EXPECT_EQ(MethodLabel(window), "&Метод");
    }
    // A locale without a translation must also take the Russian one away, as the next window
    // shows.
    EXPECT_FALSE(UseChartTranslation(QLocale("de_DE")));
    const ChartWindow window{options::SettingsOptions{}};
    EXPECT_EQ(FirstMenu(window), "&File");
    EXPECT_EQ(MethodLabel(window), "&Method");
}

} // namespace
} // namespace vorlix::chart
