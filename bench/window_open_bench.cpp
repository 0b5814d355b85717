// Times opening a quotes file in the windowed program as a user does it: the open command, the
// file's name typed into the real file dialog and Enter, until the main window is back with the
// data list and the column list drawn. Prints the milliseconds from Enter to drawn.
//
// usage: window_open_bench QUOTES_FILE   (runs on the offscreen platform unless told otherwise)

#include "window_bench_setup.h"

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QListView>
#include <QTest>
#include <QTimer>
#include <chrono>
#include <cstdio>
#include <sys/resource.h>

namespace {

using Clock = std::chrono::steady_clock;

} // namespace

int main(int argc, char** argv) {
    const char* const quotesFile = vorlix::bench::QuotesFileArgument(argc, argv);
    if (quotesFile == nullptr) {
        return 2;
    }
    vorlix::bench::ProgramWindows program(argv);
    vorlix::TForm1& form = program.form;
    QListView* data = program.FindList("List1");
    QListView* columns = program.FindList("List2");
    if (data == nullptr || columns == nullptr) {
        std::fprintf(stderr, "no lists on screen\n");
        return 1;
    }

    // The dialog comes up inside the open command; a timer answers it as the user would.
    Clock::time_point enter;
    bool answered = false;
    QTimer watcher;
    watcher.setInterval(5);
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        auto* name = dialog != nullptr ? dialog->findChild<QLineEdit*>("fileNameEdit") : nullptr;
        if (name == nullptr || !dialog->isVisible()) {
            return;
        }
        watcher.stop();
        name->setText(QString::fromLocal8Bit(quotesFile));
        answered = true;
        enter = Clock::now();
        QTest::keyClick(name, Qt::Key_Return);
    });
    watcher.start();
    form.mOpen.Click();
    // Whatever the open left for the event loop: the views catch up, lay out and paint.
    for (int turn = 0; turn < 3; ++turn) {
        QCoreApplication::processEvents();
    }
    data->viewport()->repaint();
    columns->viewport()->repaint();
    const auto drawn = Clock::now();
    if (!answered || form.List2.Count() == 0) {
        std::fprintf(stderr, "the file was not opened and computed\n");
        return 1;
    }

    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("%.1f ms from Enter to both lists drawn; %d lines, %d columns, peak %.0f MB\n",
                std::chrono::duration<double, std::milli>(drawn - enter).count(),
                form.List1.Count(), form.List2.Count(), usage.ru_maxrss / 1024.0);
    return 0;
}
