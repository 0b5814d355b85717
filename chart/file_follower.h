#pragma once

#include "analysis/stream/column_stream.h"

#include <QFileSystemWatcher>
#include <QObject>
#include <QTimer>
#include <functional>
#include <memory>

namespace vorlix::chart {

// Follows the file a chart was built from: when it changes, its build reads on (only the new
// lines, or the whole file again when it was rewritten) and changed is told. A watcher sees most
// changes at once; a short poll catches the appends some file systems do not report.
class FileFollower : public QObject {
    Q_OBJECT
public:
    using Changed = std::function<void(const analysis::ColumnStream& stream)>;

    FileFollower(Changed changed, QObject* parent = nullptr);

    // Follows stream's file from now on, instead of any before.
    void Follow(std::shared_ptr<analysis::ColumnStream> stream);
    // Looks at the file now.
    void Check();

private:
    Changed changed_;
    std::shared_ptr<analysis::ColumnStream> stream_;
    QFileSystemWatcher watcher_;
    QTimer poll_;
};

} // namespace vorlix::chart
