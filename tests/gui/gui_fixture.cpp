#include "tests/gui/gui_fixture.h"

#include "runtime/decimal_separator.h"

#include <QApplication>
#include <QCoreApplication>
#include <QTest>
#include <QTimer>

namespace vorlix::testing {

const std::vector<std::string> kThreeColumnBars = {
    "2019.01.01,00:00,1.2345,1.2405,1.2342,1.2400,120",
    "2019.01.01,01:00,1.2390,1.2395,1.2335,1.2340,80",
    "2019.01.01,02:00,1.2350,1.2385,1.2345,1.2380,95",
};

GuiTest::GuiTest() {
    SetDecimalSeparator(',');
    form.SetProgressDisplay(&progress);
    realShowMessage_ = app.ShowMessageHook;
    realShowError_ = app.ShowErrorHook;
    realOpenDialog_ = app.OpenDialogHook;
    app.ShowMessageHook = [this](const std::string& message) { messages.push_back(message); };
    app.ShowErrorHook = [this](const std::string& message) { errors.push_back(message); };
    app.OpenDialogHook = [this](TOpenDialog& dialog) {
        if (chosenFile.empty()) {
            return false;
        }
        dialog.FileName = chosenFile;
        return true;
    };
    form.Show();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&Window(form)));
    Settle();
}

namespace {

const char* const kModalWatcher = "modalWatcher";

} // namespace

GuiTest::~GuiTest() {
    const auto watchers = QCoreApplication::instance()->findChildren<QTimer*>(
        kModalWatcher, Qt::FindDirectChildrenOnly);
    EXPECT_TRUE(watchers.isEmpty()) << "a modal window the test waited for never came";
    qDeleteAll(watchers);
    widgetset.reset();
    ReadDecimalSeparator();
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

void GuiTest::Settle() {
    QCoreApplication::processEvents();
}

bool GuiTest::SettleUntil(const std::function<bool()>& done) {
    return QTest::qWaitFor(done, 5000);
}

void GuiTest::Load(const std::vector<std::string>& lines) {
    form.List1.BeginUpdate();
    form.List1.Clear();
    for (const std::string& line : lines) {
        form.List1.Add(line);
    }
    form.List1.SelectAll();
    form.List1.EndUpdate();
    Settle();
}

void GuiTest::UseRealDialogs() {
    app.ShowMessageHook = realShowMessage_;
    app.ShowErrorHook = realShowError_;
    app.OpenDialogHook = realOpenDialog_;
}

void WhenModal(std::function<void(QWidget&)> answer) {
    auto* poll = new QTimer(QCoreApplication::instance());
    poll->setObjectName(kModalWatcher);
    poll->setInterval(10);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, answer = std::move(answer)] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == nullptr || !modal->isVisible()) {
            return;
        }
        poll->stop();
        poll->setObjectName(QString());
        poll->deleteLater();
        answer(*modal);
    });
    poll->start();
}

} // namespace vorlix::testing
