#pragma once

#include "chart/computed_chart.h"

#include <QObject>
#include <functional>
#include <optional>
#include <string>
#include <thread>

namespace vorlix::chart {

// Why a chart is computed.
enum class LoadPurpose {
    Open,     // the user asked for a file or for other settings
    ReadAgain // the file shown changed so that it must be read again from its start
};

// Computes charts on a thread of its own, so the window stays live while a large file is read.
// One computation runs at a time; a request made meanwhile waits, and only the latest waiting
// one runs, since the user has moved on from the others. A file read again gives way to one the
// user opens: it is not started while an opening runs or waits. Results come back on the thread
// the loader lives on.
class ChartLoader : public QObject {
    Q_OBJECT
public:
    using Finished = std::function<void(const std::string& file, LoadPurpose purpose,
                                        const ChartOutcome& outcome)>;

    explicit ChartLoader(Finished finished, QObject* parent = nullptr);
    ~ChartLoader() override;

    void Load(options::SettingsOptions settings, std::string file,
              LoadPurpose purpose = LoadPurpose::Open);
    bool Busy() const { return worker_.joinable(); }

private:
    struct Request {
        options::SettingsOptions settings;
        std::string file;
        LoadPurpose purpose = LoadPurpose::Open;
    };

    void Start(Request request);
    void Done(const ChartOutcome& outcome);

    Finished finished_;
    std::thread worker_;
    std::string running_; // the file being computed
    LoadPurpose runningPurpose_ = LoadPurpose::Open;
    std::optional<Request> waiting_;
};

} // namespace vorlix::chart
