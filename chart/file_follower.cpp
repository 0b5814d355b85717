#include "chart/file_follower.h"

#include <QString>
#include <utility>

namespace vorlix::chart {

namespace {

// Well within the second a trader waits for a new bar to show.
constexpr int kPollMilliseconds = 250;

} // namespace

FileFollower::FileFollower(Changed changed, Outgrown outgrown, QObject* parent)
    : QObject(parent)
    , changed_(std::move(changed))
    , outgrown_(std::move(outgrown)) {
    connect(&watcher_, &QFileSystemWatcher::fileChanged, this, [this] { Check(); });
    connect(&poll_, &QTimer::timeout, this, [this] { Check(); });
    poll_.setInterval(kPollMilliseconds);
}

void FileFollower::Follow(std::shared_ptr<analysis::ColumnStream> stream) {
    waiting_ = false;
    if (stream == stream_) {
        return;
    }
    if (!watcher_.files().isEmpty()) {
        watcher_.removePaths(watcher_.files());
    }
    stream_ = std::move(stream);
    if (!stream_) {
        poll_.stop();
        return;
    }
    watcher_.addPath(QString::fromStdString(stream_->Path()));
    poll_.start();
}

void FileFollower::Resume() {
    waiting_ = false;
}

void FileFollower::Check() {
    if (!stream_ || waiting_) {
        return;
    }
    const std::string before = stream_->Message();
    const analysis::StreamChange change = stream_->Extend(analysis::Reread::Elsewhere);
    // A file replaced by a new one (an editor's save) leaves the watcher looking at nothing.
    const QString path = QString::fromStdString(stream_->Path());
    if (!watcher_.files().contains(path)) {
        watcher_.addPath(path);
    }
    if (change == analysis::StreamChange::Outgrown) {
        waiting_ = true;
        outgrown_(*stream_);
    } else if (change != analysis::StreamChange::None || stream_->Message() != before) {
        changed_(stream_);
    }
}

} // namespace vorlix::chart
