/*
 * Runs one chart computation at a time on a worker thread and hands the result back on the
 * loader's own thread. Load starts the worker or parks the request; the worker posts Done, which
 * joins it and then starts the parked request or reports the outcome. The worker works on its own
 * copy of the request, so the members need no lock.
 */
#include "chart/chart_loader.h"

#include <exception>
#include <utility>

namespace vorlix::chart {

ChartLoader::ChartLoader(Finished finished, QObject* parent)
    : QObject(parent)
    , finished_(std::move(finished)) {}

ChartLoader::~ChartLoader() {
    if (worker_.joinable()) {
        worker_.join();
    }
}

void ChartLoader::Load(options::SettingsOptions settings, std::string file, LoadPurpose purpose) {
    Request request{std::move(settings), std::move(file), purpose};
    if (Busy()) {
        // While an opening runs, a ReadAgain is discarded; behind a running ReadAgain it is
        // parked.
        const bool opening = runningPurpose_ == LoadPurpose::Open ||
                             (waiting_ && waiting_->purpose == LoadPurpose::Open);
        if (purpose == LoadPurpose::Open || !opening) {
            waiting_ = std::move(request);
        }
        return;
    }
    Start(std::move(request));
}

void ChartLoader::Start(Request request) {
    running_ = request.file;
    runningPurpose_ = request.purpose;
    worker_ = std::thread([this, request = std::move(request)] {
        ChartOutcome outcome;
        // Nothing may leave a thread: an error, even running out of memory, becomes the
        // file's message.
        try {
            outcome = ComputeChart(request.settings, request.file);
        } catch (const std::exception& error) {
            outcome = ChartOutcome{};
            outcome.error = error.what();
        }
        // Posted to this object: dropped, not run, if the loader is gone by then.
        QMetaObject::invokeMethod(
            this, [this, outcome = std::move(outcome)] { Done(outcome); }, Qt::QueuedConnection);
    });
}

void ChartLoader::Done(const ChartOutcome& outcome) {
    // Makes Busy() false, which Start needs: assigning to a joinable std::thread ends the program.
    worker_.join();
    // The outcome just computed is dropped here, without a call to finished_.
    if (waiting_) {
        Request next = std::move(*waiting_);
        waiting_.reset();
        Start(std::move(next));
        return;
    }
    finished_(running_, runningPurpose_, outcome);
}

} // namespace vorlix::chart
