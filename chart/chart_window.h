#pragma once

#include "chart/chart_loader.h"
#include "chart/chart_settings.h"
#include "chart/file_follower.h"

#include <QMainWindow>
#include <QStringList>
#include <memory>
#include <string>
#include <vector>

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
    // A file opened: its chart from its latest columns, or a message and the chart shown kept.
    void Computed(const std::string& file, const ChartOutcome& outcome);
    // The file shown, read again from its start on the loader's thread.
    void ReadAgain(const ChartOutcome& outcome);
    // The file followed grew: its chart as far as it could be read.
    void FileChanged(const std::shared_ptr<analysis::ColumnStream>& stream);
    // Shows chart, grown or read again, where the view was, follows stream and signals from now
    // on and puts error (a line that stopped the build) and warnings in the status line.
    void Follow(const std::shared_ptr<const ComputedChart>& chart,
                const std::shared_ptr<analysis::ColumnStream>& stream,
                const std::shared_ptr<analysis::GrowingSignals>& signals, const std::string& error,
                std::vector<std::string> warnings);
    void ShowInStatus(const std::vector<std::string>& messages);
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
    // The search for signals of the file followed, which reads on as its build does.
    std::shared_ptr<analysis::GrowingSignals> signals_;
};

} // namespace vorlix::chart
