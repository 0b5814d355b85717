/*
 * Runs the main form in Qt windows for tests that press keys and read widgets. The constructor
 * swaps the application's message, error and file dialog hooks for ones that record or answer
 * without a window, then shows the form. Loading and computing then wait, with events running,
 * until the views match the component lists. Tests that need real dialogs put the saved hooks back
 * and register an answer before the dialog opens.
 */
#include "tests/gui/gui_fixture.h"

#include <QApplication>
#include <QCoreApplication>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

namespace vorlix::testing {

const std::vector<std::string> kThreeColumnBars = {
    "2019.01.01,00:00,1.2345,1.2405,1.2342,1.2400,120",
    "2019.01.01,01:00,1.2390,1.2395,1.2335,1.2340,80",
    "2019.01.01,02:00,1.2350,1.2385,1.2345,1.2380,95",
};

GuiTest::GuiTest() {
    form.FixFormatSettings(TFormatSettings{','});
    form.SetProgressDisplay(&progress);
    realShowMessage_ = app.ShowMessageHook;
    realShowError_ = app.ShowErrorHook;
    realOpenDialog_ = app.OpenDialogHook;
    app.ShowMessageHook = [this](const std::string& message) { messages.push_back(message); };
    app.ShowErrorHook = [this](const std::string& message) { errors.push_back(message); };
    app.OpenDialogHook = [this](TOpenDialog& dialog) {
        // An empty chosenFile stands for a cancelled dialog.
        if (chosenFile.empty()) {
            return false;
        }
        dialog.FileName = chosenFile;
        return true;
    };
    form.Show();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&Window(form)));
}

namespace {

const char* const kModalWatcher = "modalWatcher";

} // namespace

GuiTest::~GuiTest() {
    // Watchers belong to the application, not the test, so one left over could answer a later
    // test's dialog. Those that fired have cleared their name and are not found here.
    const auto watchers = QCoreApplication::instance()->findChildren<QTimer*>(
        kModalWatcher, Qt::FindDirectChildrenOnly);
    EXPECT_TRUE(watchers.isEmpty()) << "a modal window the test waited for never came";
    qDeleteAll(watchers);
    // The windows go here, while the forms they show still exist; members are destroyed only after
    // this body.
    widgetset.reset();
}

qt::FormWindow& GuiTest::Window(const TForm& shown) const {
    qt::FormWindow* window = widgetset->WindowOf(shown);
    if (window == nullptr) {
        throw std::runtime_error("no window for " + shown.Name());
    }
    return *window;
}

std::vector<std::string> GuiTest::Panels() const {
    std::vector<std::string> panels;
    for (int index = 0; index < 6; ++index) {
        panels.push_back(Find<QLabel>(form, QStringLiteral("StatusBar_panel%1").arg(index))
                             .text()
                             .toStdString());
    }
    return panels;
}

bool GuiTest::SettleUntil(const std::function<bool()>& done) {
    return QTest::qWaitFor(done, 5000);
}

bool GuiTest::ViewShows(const TListBox& list) const {
    const QListView& view = View(list);
    if (view.model()->rowCount() != list.Count() || view.currentIndex().row() != list.ItemIndex()) {
        return false;
    }
    // A selection's ranges do not overlap: their heights add up to the rows selected.
    int selected = 0;
    for (const QItemSelectionRange& range : view.selectionModel()->selection()) {
        for (int row = range.top(); row <= range.bottom(); ++row) {
            if (!list.Selected(row)) {
                return false;
            }
        }
        selected += range.height();
    }
    // Every row selected in the view is selected in the list, so equal counts mean equal sets.
    // View rows 0 to 2 against list rows 0 to 3 pass the loop but fail here, 3 against 4.
    return selected == list.SelCount();
}

bool GuiTest::CatchUp() const {
    return SettleUntil([this] {
        return !Window(progress).isVisible() && Window(form).isVisible() && ViewShows(form.List1) &&
               ViewShows(form.List2);
    });
}

bool GuiTest::Compute() {
    QTest::keyClick(&View(form.List1), Qt::Key_Return);
    return CatchUp();
}

void GuiTest::Load(const std::vector<std::string>& lines) {
    form.List1.BeginUpdate();
    form.List1.Clear();
    for (const std::string& line : lines) {
        form.List1.Add(line);
    }
    form.List1.SelectAll();
    form.List1.EndUpdate();
    EXPECT_TRUE(CatchUp()) << "the data list's view never showed the lines";
}

void GuiTest::UseRealDialogs() {
    UseRealMessageBoxes();
    app.OpenDialogHook = realOpenDialog_;
}

void GuiTest::UseRealMessageBoxes() {
    app.ShowMessageHook = realShowMessage_;
    app.ShowErrorHook = realShowError_;
}

// Call this before the action that opens the modal window: that action may not return until the
// window closes, and the timer ticks in the event loop running meanwhile.
void WhenModal(std::function<void(QWidget&)> answer) {
    auto* poll = new QTimer(QCoreApplication::instance());
    poll->setObjectName(kModalWatcher);
    poll->setInterval(10);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, answer = std::move(answer)] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == nullptr || !modal->isVisible()) {
            return;
        }
        // Done before answering, as the answer may run events and must not be started twice.
        // deleteLater keeps the timer, whose connection holds this lambda and its answer, alive
        // until they return.
        poll->stop();
        poll->setObjectName(QString());
        poll->deleteLater();
        answer(*modal);
    });
    poll->start();
}

// Needs the real dialog hook in place. The path is copied because the answer runs after this
// function has returned.
void ChooseInFileDialog(const std::string& path) {
    WhenModal([path](QWidget& dialog) {
        auto* name = dialog.findChild<QLineEdit*>("fileNameEdit");
        ASSERT_NE(name, nullptr);
        name->setText(QString::fromStdString(path));
        QTest::keyClick(name, Qt::Key_Return);
    });
}

} // namespace vorlix::testing
