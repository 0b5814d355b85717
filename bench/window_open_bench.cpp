// Times opening a quotes file in the windowed program as a user does it: the open command, the
// file's name typed into the real file dialog and Enter, until the main window is back with the
// data list and the column list drawn. Then goes on as a user looking through the result does
// (End and Home in both lists, Ctrl+M twice, the same file opened again) and reports the peak
// memory after the first computation and after all of that. The processor time of the open, all
// threads' and the kernel's on their behalf, is printed too: on a busy machine it moves far less
// than the time on the clock.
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
#include <optional>
#include <sys/resource.h>
#include <sys/stat.h>

namespace {

using Clock = std::chrono::steady_clock;

double PeakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024.0;
}

// User and system time of the whole process so far.
double ProcessorMilliseconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto ms = [](const timeval& time) {
        return time.tv_sec * 1000.0 + time.tv_usec / 1000.0;
    };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

// When Enter went to the dialog, by the clock and in processor time.
struct Enter {
    Clock::time_point when;
    double processorMs = 0;
};

// Lets the views catch up with what the command left for the event loop, lay out and paint.
void DrawLists(QListView& data, QListView& columns) {
    for (int turn = 0; turn < 3; ++turn) {
        QCoreApplication::processEvents();
    }
    data.viewport()->repaint();
    columns.viewport()->repaint();
}

// Runs the open command, answering its dialog with file as the user would; returns when the
// command has ended and both lists are drawn, with the moment Enter went to the dialog.
std::optional<Enter> OpenThroughDialog(vorlix::TForm1& form, const char* file, QListView& data,
                                       QListView& columns) {
    std::optional<Enter> enter;
    QTimer watcher;
    watcher.setInterval(5);
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        auto* name = dialog != nullptr ? dialog->findChild<QLineEdit*>("fileNameEdit") : nullptr;
        if (name == nullptr || !dialog->isVisible()) {
            return;
        }
        watcher.stop();
        name->setText(QString::fromLocal8Bit(file));
        enter = Enter{Clock::now(), ProcessorMilliseconds()};
        QTest::keyClick(name, Qt::Key_Return);
    });
    watcher.start();
    form.mOpen.Click();
    DrawLists(data, columns);
    return enter;
}

void EndAndHome(QListView& list) {
    list.setFocus();
    QTest::keyClick(&list, Qt::Key_End);
    QCoreApplication::processEvents();
    QTest::keyClick(&list, Qt::Key_Home);
    QCoreApplication::processEvents();
}

} // namespace

int main(int argc, char** argv) {
    const char* const quotesFile = vorlix::bench::QuotesFileArgument(argc, argv);
    if (quotesFile == nullptr) {
        return 2;
    }
    struct stat status {};
    if (stat(quotesFile, &status) != 0) {
        std::perror(quotesFile);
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

    const std::optional<Enter> enter = OpenThroughDialog(form, quotesFile, *data, *columns);
    const auto drawn = Clock::now();
    const double drawnProcessorMs = ProcessorMilliseconds();
    if (!enter || form.List2.Count() == 0) {
        std::fprintf(stderr, "the file was not opened and computed\n");
        return 1;
    }
    const double firstPeak = PeakMegabytes();
    const int lines = form.List1.Count();
    const int columnCount = form.List2.Count();

    EndAndHome(*data);
    EndAndHome(*columns);
    for (int toggle = 0; toggle < 2; ++toggle) {
        QTest::keyClick(columns, Qt::Key_M, Qt::ControlModifier);
        DrawLists(*data, *columns);
    }
    if (!OpenThroughDialog(form, quotesFile, *data, *columns) || form.List1.Count() != lines) {
        std::fprintf(stderr, "the file was not opened again\n");
        return 1;
    }

    const double fileMegabytes = static_cast<double>(status.st_size) / (1024.0 * 1024.0);
    const double peak = PeakMegabytes();
    std::printf(
        "%.1f ms from Enter to both lists drawn; %.1f ms processor time; %d lines, %d "
        "columns, peak %.0f MB after the first computation, %.0f MB after End and Home in "
        "both lists, Ctrl+M twice and opening again = %.2f x file (%s 1.3 x file + 50 MB)\n",
        std::chrono::duration<double, std::milli>(drawn - enter->when).count(),
        drawnProcessorMs - enter->processorMs, lines, columnCount, firstPeak, peak,
        peak / fileMegabytes, peak <= 1.3 * fileMegabytes + 50 ? "within" : "OVER");
    return 0;
}
