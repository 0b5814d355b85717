#pragma once

#include "forms/dialog_unit.h"
#include "forms/unit_chart.h"
#include "forms/unitvorlix.h"
#include "toolkit/application.h"
#include "toolkit/qt/form_window.h"
#include "toolkit/qt/widgetset.h"

#include <QLabel>
#include <QListView>
#include <QRect>
#include <QString>
#include <QWidget>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

// Lets test failures show texts instead of bytes.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}
inline void PrintTo(const QRect& rect, std::ostream* out) {
    *out << rect.width() << 'x' << rect.height() << " at " << rect.x() << ',' << rect.y();
}

namespace vorlix::testing {

// Three quote bars that build the columns 5x up to 1,2400, 6o down to 1,2340 and 4x up to
// 1,2380 with a cell size of 10 and a reversal of 3.
extern const std::vector<std::string> kThreeColumnBars;

// The program's three windows on screen, created in the program's order, with the main window
// shown and active. Messages and errors are collected instead of shown, and the open dialog
// answers chosenFile (cancels while it is empty), unless a test puts the real ones back.
class GuiTest : public ::testing::Test {
protected:
    GuiTest();
    ~GuiTest() override;

    qt::FormWindow& Window(const TForm& form) const;
    template <class Widget> Widget& Find(const TForm& form, const QString& name) const {
        auto* widget = Window(form).findChild<Widget*>(name);
        if (widget == nullptr) {
            throw std::runtime_error("no widget " + name.toStdString());
        }
        return *widget;
    }
    QListView& View(const TListBox& list) const {
        return Find<QListView>(list.Owner(), QString::fromStdString(list.Name()));
    }
    QWidget& Widget(const TControl& control) const {
        return Find<QWidget>(control.Owner(), QString::fromStdString(control.Name()));
    }
    // The six status panels as the user sees them.
    std::vector<std::string> Panels() const;

    // Lets posted work run until done() holds, as Qt Test's QTRY_ checks wait; false when it
    // still does not hold after five seconds. Check the result with a gtest assertion: a QTRY_
    // check would report to Qt Test's log, which no one reads here.
    static bool SettleUntil(const std::function<bool()>& done);
    // Whether the list's view shows its component: as many rows, the same rows selected and the
    // same current row. A view catches up with its component from a posted event.
    bool ViewShows(const TListBox& list) const;
    // Lets posted work run until the program is at rest: the progress window gone, the main
    // window on screen and both lists' views showing their components. False when it still is
    // not after five seconds.
    bool CatchUp() const;
    // Enter in the data list, then CatchUp(): the computation has run and its result shows.
    bool Compute();
    // Fills the data list through its component, every line selected.
    void Load(const std::vector<std::string>& lines);
    // Puts the real message boxes and file dialog back.
    void UseRealDialogs();
    // Puts the real message boxes back; the open dialog still answers chosenFile.
    void UseRealMessageBoxes();

    TApplication app;
    std::unique_ptr<qt::QtWidgetset> widgetset = std::make_unique<qt::QtWidgetset>(app);
    TForm1& form = app.CreateForm<TForm1>();
    TForm2& progress = app.CreateForm<TForm2>();
    Tform3& chart = app.CreateForm<Tform3>();

    std::vector<std::string> messages;
    std::vector<std::string> errors;
    std::string chosenFile;

private:
    std::function<void(const std::string&)> realShowMessage_;
    std::function<void(const std::string&)> realShowError_;
    std::function<bool(TOpenDialog&)> realOpenDialog_;
};

// What a modal window said when it came up, before the test answered it.
struct ModalSeen {
    QString title;
    QString text;
    int icon = -1;
    bool mainVisible = false;
    bool progressVisible = false;
};

// Answers the next modal window that comes up with answer(window), polling from the event loop
// that the modal window runs. A test ends with a failure when the window it waits for never came.
void WhenModal(std::function<void(QWidget&)> answer);
// Answers the next file dialog with path, typed into its name field, and Enter.
void ChooseInFileDialog(const std::string& path);

} // namespace vorlix::testing
