// Times what a user does with a large quotes file in the main window: loading it into the data
// list and drawing it, scrolling, selecting all, typing into the list (its keyboard search, once
// finding nothing and once finding the last line), and deleting a million selected lines.
//
// usage: window_list_bench QUOTES_FILE   (runs on the offscreen platform unless told otherwise)

#include "window_bench_setup.h"

#include <QApplication>
#include <QCoreApplication>
#include <QListView>
#include <QTest>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <sys/resource.h>

namespace {

// Runs a step and then the event loop until the window has caught up, as the user sees it.
double Milliseconds(const std::function<void()>& step) {
    const auto start = std::chrono::steady_clock::now();
    step();
    QCoreApplication::processEvents();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
}

} // namespace

int main(int argc, char** argv) {
    const char* const quotesFile = vorlix::bench::QuotesFileArgument(argc, argv);
    if (quotesFile == nullptr) {
        return 2;
    }
    vorlix::bench::ProgramWindows program(argv);
    vorlix::TForm1& form = program.form;
    QListView* list = program.FindList("List1");
    if (list == nullptr) {
        std::fprintf(stderr, "no data list on screen\n");
        return 1;
    }

    const double load = Milliseconds([&] {
        form.List1.BeginUpdate();
        form.List1.LoadFromFile(quotesFile);
        form.List1.SelectAll();
        form.List1.EndUpdate();
    });
    const int lines = form.List1.Count();
    const double scrollEnd = Milliseconds([&] { list->scrollToBottom(); });
    const double scrollMiddle =
        Milliseconds([&] { list->scrollTo(list->model()->index(lines / 2, 0)); });
    const double selectAll = Milliseconds([&] { form.List1.SelectAll(); });
    // From the first line, a key no line begins with, then the first character of the last line
    // when no line before it begins with that character.
    list->setFocus();
    form.List1.SetItemIndex(0);
    QCoreApplication::processEvents();
    const double typeAheadMiss = Milliseconds([&] { QTest::keyClicks(list, QStringLiteral("~")); });
    QTest::qWait(QApplication::keyboardInputInterval() + 50);
    // Built by appending: GCC 12 at -O3 warns of an overlapping copy in "literal" + string.
    std::string lastLine = "~";
    lastLine += form.List1.Line(lines - 1);
    form.List1.Put(lines - 1, lastLine);
    QCoreApplication::processEvents();
    const double typeAheadLast = Milliseconds([&] { QTest::keyClicks(list, QStringLiteral("~")); });
    const bool foundLast = form.List1.ItemIndex() == lines - 1;
    // A million lines in the middle, selected as a user does it: a click, then Shift with a click.
    form.List1.ClearSelection();
    const int deleted = std::min(lines, 1000000);
    const int first = (lines - deleted) / 2;
    form.List1.SetSelectedRange(first, first + deleted - 1, true);
    QCoreApplication::processEvents();
    const double deleteSelected = Milliseconds([&] { form.pDeleteClick(form.pDelete); });

    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("lines                 %d\n", lines);
    std::printf("load, select, draw    %8.1f ms\n", load);
    std::printf("scroll to the end     %8.1f ms\n", scrollEnd);
    std::printf("scroll to the middle  %8.1f ms\n", scrollMiddle);
    std::printf("select all            %8.1f ms\n", selectAll);
    std::printf("type-ahead, no match  %8.1f ms\n", typeAheadMiss);
    std::printf("type-ahead, last line %8.1f ms%s\n", typeAheadLast,
                foundLast ? "" : " (NOT FOUND)");
    std::printf("delete %d selected lines %8.1f ms (%d left)\n", deleted, deleteSelected,
                form.List1.Count());
    std::printf("peak memory           %8.1f MB\n", usage.ru_maxrss / 1024.0);
    return 0;
}
