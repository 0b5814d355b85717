#pragma once

#include "chart/chart_loader.h"
#include "chart/chart_settings.h"
#include "chart/file_follower.h"

#include <QMainWindow>
#include <QStringList>
#include <memory>
#include <string>

class QAction;
class QLabel;
class QMenu;

namespace vorlix::chart {

class ChartView;
class SettingsBar;

// The chart program's window: the chart view, the settings bar, menus for files, export and
// view, and a status line for the column under the pointer. A file is computed on the loader's
// thread; until it is done the window shows the chart it had, and keeps it when the file fails.
class ChartWindow : public QMainWindow {
    Q_OBJECT
public:
    // given: the command line's settings, before they are settled; the settings bar starts
    // from them, or where the command line chose none, from the choices of the last run. The
    // geometry and the recent files come back from the last run too.
    explicit ChartWindow(const options::SettingsOptions& given, QWidget* parent = nullptr);

    // Computes file with the current settings and shows it when done.
    void OpenFile(const QString& file);

    ChartView& View() const { return *view_; }
    SettingsBar& Settings() const { return *settingsBar_; }
    QLabel& PointerStatus() const { return *pointerStatus_; }
    const QStringList& RecentFiles() const { return recentFiles_; }
    bool Computing() const { return loader_->Busy(); }
    // Looks at the file shown for changes now, as the watcher and the poll do.
    void CheckFile() { follower_->Check(); }

protected:
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void BuildMenus();
    // The choices the settings bar starts with.
    SettingsChoices StartingChoices() const;
    void RestoreState();
    void SaveState() const;
    void ChooseFile();
    void SettingsChanged(const SettingsChoices& choices);
    void Computed(const std::string& file, const ChartOutcome& outcome);
    // The file followed changed: its chart as far as it could be read, where the view was.
    void FileChanged(const analysis::ColumnStream& stream);
    void RememberRecent(const QString& file);
    void FillRecentMenu();
    void ExportPicture(bool wholeChart, bool svg);
    void CopyPicture();
    // A message box that does not block the loop, so the window stays live behind it.
    void Warn(const QString& text);

    options::SettingsOptions given_;
    SettingsChoices choices_;           // the settings bar's, as last taken
    options::SettingsOptions settings_; // settled, as the next computation uses them
    ChartView* view_;
    SettingsBar* settingsBar_;
    QLabel* pointerStatus_;
    QMenu* recentMenu_ = nullptr;
    QStringList recentFiles_;
    ChartLoader* loader_;
    FileFollower* follower_;
};

} // namespace vorlix::chart
