#pragma once

#include "chart/chart_command_line.h"
#include "chart/chart_view.h"
#include "chart/chart_window.h"
#include "tests/support/temp_dir.h"

#include <QLineEdit>
#include <QMessageBox>
#include <QSettings>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace vorlix::chart {

// 300 hourly EURUSD bars: with a box of 0.0005 they make 63 columns, more than the window shows.
inline const QString kHourlyBars = VORLIX_TEST_DATA "EURUSD_H1_2019_tapy_with_header_first300.csv";

// A chart window on the offscreen screen, of a fixed size so pixels land where the test
// expects them.
class ChartWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        QSettings().clear();
        MakeWindow({"--method", "textbook", "--box", "0.0005"});
    }

    // size: the window's, or an invalid one for the size it takes itself.
    void MakeWindow(std::vector<std::string_view> arguments, QSize size = QSize(640, 480)) {
        const ChartCommand parsed = ParseChartArguments(arguments);
        ASSERT_EQ(parsed.command, options::Command::Run) << parsed.error;
        window = std::make_unique<ChartWindow>(parsed.settings);
        if (size.isValid()) {
            window->resize(size);
        }
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }

    // Opens file and waits until its computation is done.
    void Open(const QString& file) {
        window->OpenFile(file);
        WaitForComputation();
    }

    void WaitForComputation() {
        ASSERT_TRUE(QTest::qWaitFor([this] { return !window->Computing(); }, 30'000));
    }

    ChartView& View() { return window->View(); }

    // A file whose every bar turns the chart by the close method with a box of 1 and a reversal
    // of 1: one column a line.
    QString TurningBars(int lines) {
        std::string bars = "Date,Time,Open,High,Low,Close,Volume\n";
        for (int line = 0; line < lines; ++line) {
            bars += line % 2 == 0 ? "2020.01.02,10:00,100,104,100,104,1\n"
                                  : "2020.01.02,10:00,104,104,100,100,1\n";
        }
        MakeWindow({"--method", "close", "--box", "1", "--reversal", "1"});
        return QString::fromStdString(dir.Write("turns.csv", bars));
    }

    // Types text over what field holds and presses Enter, as a user changes a setting.
    void Retype(QLineEdit* field, const QString& text) {
        field->setFocus();
        field->selectAll();
        QTest::keyClicks(field, text);
        QTest::keyClick(field, Qt::Key_Return);
    }

    // The message box the window shows, or none.
    QMessageBox* Message() { return window->findChild<QMessageBox*>(); }

    int ColumnCount() { return static_cast<int>(View().Chart()->Report().columns.size()); }

    testing::TempDir dir;
    std::unique_ptr<ChartWindow> window;
};

} // namespace vorlix::chart
