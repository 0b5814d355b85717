#pragma once

#include "analysis/stream/column_stream.h"

#include <QFileSystemWatcher>
#include <QObject>
#include <QTimer>
#include <functional>
#include <memory>

namespace vorlix::chart {

// Follows the file a chart was built from: when new lines are added, its build reads them and
// changed is told. A file that must be read again from its start (rewritten, cut short, or under
// settings that depend on every line) is left to outgrown, which reads it elsewhere: the follower
// waits until it is given the new build, or told to resume. A watcher sees most changes at once;
// a short poll catches the appends some file systems do not report.
class FileFollower : public QObject {
    Q_OBJECT
public:
    using Changed = std::function<void(const std::shared_ptr<analysis::ColumnStream>& stream)>;
    using Outgrown = std::function<void(const analysis::ColumnStream& stream)>;

    FileFollower(Changed changed, Outgrown outgrown, QObject* parent = nullptr);

    // Follows stream's file from now on, instead of any before.
    void Follow(std::shared_ptr<analysis::ColumnStream> stream);
    // Looks at the file again after a reading elsewhere that gave no new build.
    void Resume();
    // Looks at the file now.
    void Check();

private:
    Changed changed_;
    Outgrown outgrown_;
    std::shared_ptr<analysis::ColumnStream> stream_;
    bool waiting_ = false; // for a reading elsewhere
    QFileSystemWatcher watcher_;
    QTimer poll_;
};

} // namespace vorlix::chart
