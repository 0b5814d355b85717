/*
 * Joins the chart view, the settings bar, the loader and the file follower into one window. Each
 * file opened, and each change of settings with a chart shown, goes through OpenFile to the loader
 * and comes back to Computed. Growth of the file shown arrives at FileChanged, while a file to be
 * read from its start goes to the loader again and ends in ReadAgain; both hand their chart to
 * Follow. The view's chart, the follower's stream and signals_ must come from the same build, so
 * they are replaced together.
 */
#include "chart/chart_window.h"

#include "chart/chart_export.h"
#include "chart/chart_view.h"
#include "chart/settings_bar.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QSettings>
#include <QStatusBar>
#include <exception>

namespace vorlix::chart {
namespace {

// Below ten, so that each entry's number in the recent menu is a single digit and a key of its
// own.
constexpr int kRecentFilesKept = 8;

// Where the window keeps what it remembers between runs.
constexpr const char* kGeometryKey = "window/geometry";
constexpr const char* kRecentFilesKey = "recentFiles";
constexpr const char* kMethodKey = "settings/method";
constexpr const char* kScaleKey = "settings/scale";
constexpr const char* kBoxKey = "settings/box";
constexpr const char* kReversalKey = "settings/reversal";
constexpr const char* kFromKey = "settings/from";
constexpr const char* kToKey = "settings/to";

QString Text(const std::string& text) {
    return QString::fromStdString(text);
}

// The local files a drag carries.
QStringList DraggedFiles(const QMimeData* data) {
    QStringList files;
    for (const QUrl& url : data->urls()) {
        if (url.isLocalFile()) {
            files.append(url.toLocalFile());
        }
    }
    return files;
}

} // namespace

// The initialisers depend on the order of the members in the class: StartingChoices reads given_,
// and settings_ is settled from given_ and choices_.
ChartWindow::ChartWindow(const options::SettingsOptions& given, QWidget* parent)
    : QMainWindow(parent)
    , given_(given)
    , choices_(StartingChoices())
    , settings_(ApplyChoices(given, choices_).settings)
    , view_(new ChartView(this))
    , settingsBar_(new SettingsBar(this))
    , pointerStatus_(new QLabel(this))
    , loader_(new ChartLoader(
          [this](const std::string& file, LoadPurpose purpose, const ChartOutcome& outcome) {
              if (purpose == LoadPurpose::Open) {
                  Computed(file, outcome);
              } else {
                  ReadAgain(outcome);
              }
          },
          this))
    , follower_(new FileFollower(
          [this](const std::shared_ptr<analysis::ColumnStream>& stream) { FileChanged(stream); },
          [this](const analysis::ColumnStream& stream) {
              // Reads again with the settings of the chart shown, not settings_, which may already
              // hold a newer choice still being computed.
              const ComputedChart* shown = view_->Chart();
              if (shown != nullptr) {
                  loader_->Load(shown->settings, stream.Path(), LoadPurpose::ReadAgain);
              }
          },
          this)) {
    setWindowTitle("vorlix-chart");
    setAcceptDrops(true);
    setCentralWidget(view_);
    addToolBar(settingsBar_);
    settingsBar_->SetChoices(choices_);
    // Attached after SetChoices, so filling the bar with the starting choices cannot come back as
    // a change.
    settingsBar_->OnChanged = [this](const SettingsChoices& choices) { SettingsChanged(choices); };
    pointerStatus_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    statusBar()->addWidget(pointerStatus_, 1);
    view_->OnPointing = [this](const QString& text) { pointerStatus_->setText(text); };
    // The size of a first run: RestoreState leaves it alone when no geometry is stored.
    // RestoreState must also come before BuildMenus, which fills the recent menu from the list it
    // reads.
    resize(1000, 640);
    RestoreState();
    BuildMenus();
    view_->setFocus();
}

// The command line counts as a whole: one choice that differs from the defaults sets aside
// everything remembered. With only the box given, the method and the rest come from given_, not
// from the last run.
SettingsChoices ChartWindow::StartingChoices() const {
    const SettingsChoices given = ChoicesOf(given_);
    if (given != ChoicesOf(options::SettingsOptions{})) {
        return given;
    }
    // Finds its store by the organisation and application names, which main sets before the window
    // is made.
    const QSettings stored;
    const auto text = [&stored](const char* key, const std::string& otherwise) {
        return stored.contains(key) ? stored.value(key).toString().toStdString() : otherwise;
    };
    const SettingsChoices remembered{.method = text(kMethodKey, given.method),
                                     .scale = text(kScaleKey, given.scale),
                                     .box = text(kBoxKey, given.box),
                                     .reversal = text(kReversalKey, given.reversal),
                                     .from = text(kFromKey, given.from),
                                     .to = text(kToKey, given.to)};
    // Choices a later version no longer takes are forgotten rather than refused at each start.
    return ApplyChoices(given_, remembered).error.empty() ? remembered : given;
}

void ChartWindow::RestoreState() {
    const QSettings stored;
    restoreGeometry(stored.value(kGeometryKey).toByteArray());
    // Of a stored list of 12 files the first 8 stay, the latest ones, since RememberRecent adds in
    // front.
    recentFiles_ = stored.value(kRecentFilesKey).toStringList().mid(0, kRecentFilesKept);
}

void ChartWindow::SaveState() const {
    QSettings stored;
    stored.setValue(kGeometryKey, saveGeometry());
    stored.setValue(kRecentFilesKey, recentFiles_);
    stored.setValue(kMethodKey, Text(choices_.method));
    stored.setValue(kScaleKey, Text(choices_.scale));
    stored.setValue(kBoxKey, Text(choices_.box));
    stored.setValue(kReversalKey, Text(choices_.reversal));
    stored.setValue(kFromKey, Text(choices_.from));
    stored.setValue(kToKey, Text(choices_.to));
}

void ChartWindow::closeEvent(QCloseEvent* event) {
    SaveState();
    QMainWindow::closeEvent(event);
}

void ChartWindow::BuildMenus() {
    QMenu* file = menuBar()->addMenu(tr("&File"));
    file->addAction(tr("&Open..."), QKeySequence::Open, this, [this] { ChooseFile(); });
    recentMenu_ = file->addMenu(tr("Open &Recent"));
    FillRecentMenu();
    file->addSeparator();
    file->addAction(tr("Export Visible as &PNG..."), this, [this] { ExportPicture(false, false); });
    file->addAction(tr("Export Visible as &SVG..."), this, [this] { ExportPicture(false, true); });
    file->addAction(tr("Export Whole Chart as P&NG..."), this,
                    [this] { ExportPicture(true, false); });
    file->addAction(tr("Export Whole Chart as S&VG..."), this,
                    [this] { ExportPicture(true, true); });
    file->addSeparator();
    // Closes the window rather than ending the application directly, so closeEvent gets to save
    // the state.
    file->addAction(tr("&Quit"), QKeySequence::Quit, this, [this] { close(); });

    QMenu* edit = menuBar()->addMenu(tr("&Edit"));
    edit->addAction(tr("&Copy Picture"), QKeySequence::Copy, this, [this] { CopyPicture(); });

    QMenu* view = menuBar()->addMenu(tr("&View"));
    QAction* showSignals = view->addAction(tr("&Signals"));
    showSignals->setCheckable(true);
    // The tick is set from the view before toggled is connected, so building the menu does not
    // call back into the view. The same order holds for the trend lines.
    showSignals->setChecked(view_->ShowsSignals());
    showSignals->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_G));
    connect(showSignals, &QAction::toggled, this, [this](bool on) { view_->SetShowSignals(on); });
    QAction* showLines = view->addAction(tr("&Trend Lines"));
    showLines->setCheckable(true);
    showLines->setChecked(view_->ShowsTrendLines());
    showLines->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_L));
    connect(showLines, &QAction::toggled, this, [this](bool on) { view_->SetShowTrendLines(on); });
    view->addSeparator();
    view->addAction(tr("Zoom &In"), QKeySequence::ZoomIn, this, [this] { view_->ZoomIn(); });
    view->addAction(tr("Zoom &Out"), QKeySequence::ZoomOut, this, [this] { view_->ZoomOut(); });
    view->addAction(tr("&Fit"), QKeySequence(Qt::CTRL | Qt::Key_0), this, [this] { view_->Fit(); });
}

void ChartWindow::ChooseFile() {
    const QString file = QFileDialog::getOpenFileName(
        this, tr("Open Quotes"), QString(), tr("Quotes (*.csv *.txt *.prn *.gz);;All files (*)"));
    if (!file.isEmpty()) {
        OpenFile(file);
    }
}

// Hands the loader the settings of this moment and does not wait for the chart. Computed takes the
// message down when the outcome arrives.
void ChartWindow::OpenFile(const QString& file) {
    statusBar()->showMessage(tr("Computing %1...").arg(QFileInfo(file).fileName()));
    loader_->Load(settings_, file.toStdString());
}

void ChartWindow::SettingsChanged(const SettingsChoices& choices) {
    // Starts from given_ each time, not from settings_, so what an earlier choice settled does not
    // carry over. choices_ and settings_ change only after the check, which keeps a refused entry
    // out of both.
    ResolvedSettings resolved = ApplyChoices(given_, choices);
    if (!resolved.error.empty()) {
        Warn(tr("These settings cannot be used: %1").arg(Text(resolved.error)));
        return;
    }
    choices_ = choices;
    settings_ = std::move(resolved.settings);
    if (const ComputedChart* chart = view_->Chart()) {
        OpenFile(Text(chart->file));
    }
}

void ChartWindow::Computed(const std::string& file, const ChartOutcome& outcome) {
    statusBar()->clearMessage();
    // A line that stopped the build gives both a chart and an error. When opening, that counts as
    // failure and the partial chart is not shown, whereas ReadAgain accepts it.
    if (!outcome.chart || !outcome.error.empty()) {
        Warn(tr("%1 cannot be charted: %2").arg(Text(file), Text(outcome.error)));
        // A follower waiting for a reading skips every Check until it is told to go on, and no new
        // stream reaches it on this path.
        follower_->Resume();
        return;
    }
    try {
        view_->SetChart(outcome.chart);
    } catch (const std::exception& error) {
        Warn(tr("%1 cannot be charted: %2").arg(Text(file), error.what()));
        follower_->Resume();
        return;
    }
    follower_->Follow(outcome.stream);
    signals_ = outcome.signals;
    setWindowTitle(tr("%1 - vorlix-chart").arg(Text(outcome.chart->name)));
    RememberRecent(Text(file));
    ShowInStatus(outcome.warnings);
}

void ChartWindow::ReadAgain(const ChartOutcome& outcome) {
    if (!outcome.chart) {
        // Gone or unreadable for now: the chart stays, and the next look tries again.
        statusBar()->showMessage(Text(outcome.error));
        follower_->Resume();
        return;
    }
    Follow(outcome.chart, outcome.stream, outcome.signals, outcome.error, outcome.warnings);
}

void ChartWindow::FileChanged(const std::shared_ptr<analysis::ColumnStream>& stream) {
    const ComputedChart* shown = view_->Chart();
    if (shown == nullptr) {
        return;
    }
    std::vector<std::string> warnings;
    // Wraps the same stream in a new ComputedChart, with no columns copied, and takes the search
    // in signals_ further. This also runs when only the stream's message changed.
    const std::shared_ptr<const ComputedChart> grown =
        ChartOfStream(shown->settings, stream, signals_, warnings);
    Follow(grown, stream, signals_, stream->Message(), warnings);
}

void ChartWindow::Follow(const std::shared_ptr<const ComputedChart>& chart,
                         const std::shared_ptr<analysis::ColumnStream>& stream,
                         const std::shared_ptr<analysis::GrowingSignals>& signals,
                         const std::string& error, std::vector<std::string> warnings) {
    try {
        view_->FollowChart(chart);
    } catch (const std::exception& failure) {
        // The chart shown shares its columns with the build that grew, so it cannot stay.
        view_->Clear();
        follower_->Follow(nullptr);
        setWindowTitle("vorlix-chart");
        statusBar()->showMessage(
            tr("%1 cannot be charted: %2").arg(Text(chart->file), failure.what()));
        return;
    }
    // After growth this is the stream already followed, and the call merely ends any waiting;
    // after a rereading it replaces the old one.
    follower_->Follow(stream);
    signals_ = signals;
    // A line that cannot be read stops the chart where it is, with the line's message.
    if (!error.empty()) {
        warnings.insert(warnings.begin(), error);
    }
    ShowInStatus(warnings);
}

// Joins the messages with semicolons: an error E and warnings A and B show as "E; A; B". An empty
// list shows empty text, which takes down any earlier message and lets the pointer's label show
// again.
void ChartWindow::ShowInStatus(const std::vector<std::string>& messages) {
    QString text;
    for (const std::string& message : messages) {
        text += (text.isEmpty() ? "" : "; ") + Text(message);
    }
    statusBar()->showMessage(text);
}

void ChartWindow::RememberRecent(const QString& file) {
    // Made absolute so that one file opened by a relative and by a full path is one entry, and the
    // entry still works when the next run starts in another directory.
    const QString path = QFileInfo(file).absoluteFilePath();
    // Removing before prepending moves a file already listed to the front without a duplicate. A
    // ninth file makes the list 9 long, and the last one drops out.
    recentFiles_.removeAll(path);
    recentFiles_.prepend(path);
    while (recentFiles_.size() > kRecentFilesKept) {
        recentFiles_.removeLast();
    }
    FillRecentMenu();
}

void ChartWindow::FillRecentMenu() {
    recentMenu_->clear();
    for (qsizetype index = 0; index < recentFiles_.size(); ++index) {
        // The action's lambda captures a copy of this path, since the list may be reordered while
        // the action lives.
        const QString& file = recentFiles_[index];
        // Numbered, so each is one key away once the menu is open.
        recentMenu_->addAction(QString("&%1 %2").arg(index + 1).arg(file), this,
                               [this, file] { OpenFile(file); });
    }
    recentMenu_->setEnabled(!recentFiles_.isEmpty());
}

void ChartWindow::ExportPicture(bool wholeChart, bool svg) {
    const ComputedChart* chart = view_->Chart();
    if (!chart) {
        Warn(tr("There is no chart to export yet."));
        return;
    }
    const QString filter = svg ? tr("SVG pictures (*.svg)") : tr("PNG pictures (*.png)");
    QString file = QFileDialog::getSaveFileName(this, tr("Export Chart"), QString(), filter);
    if (file.isEmpty()) {
        return;
    }
    const QString suffix = svg ? ".svg" : ".png";
    // "chart" becomes "chart.png" and "chart.PNG" stays as it is, while "chart.svg" exported as
    // PNG becomes "chart.svg.png".
    if (!file.endsWith(suffix, Qt::CaseInsensitive)) {
        file += suffix;
    }
    const ExportResult result =
        wholeChart ? ExportWholeChart(*view_, file, svg) : ExportVisiblePart(*view_, file, svg);
    if (!result.written) {
        Warn(result.message);
    } else {
        statusBar()->showMessage(result.message.isEmpty() ? tr("Written %1").arg(file)
                                                          : result.message);
    }
}

void ChartWindow::CopyPicture() {
    if (view_->Chart()) {
        QApplication::clipboard()->setImage(VisibleImage(*view_));
        statusBar()->showMessage(tr("The picture is on the clipboard"));
    }
}

void ChartWindow::Warn(const QString& text) {
    // open() returns at once, so the box must outlive this call: it is made on the heap and
    // deletes itself when closed.
    auto* box =
        new QMessageBox(QMessageBox::Warning, tr("vorlix-chart"), text, QMessageBox::Ok, this);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}

void ChartWindow::dragEnterEvent(QDragEnterEvent* event) {
    // Qt sends the drop only if the entering drag was accepted. The kind of file is not checked
    // here but left to the loading.
    if (!DraggedFiles(event->mimeData()).isEmpty()) {
        event->acceptProposedAction();
    }
}

void ChartWindow::dropEvent(QDropEvent* event) {
    const QStringList files = DraggedFiles(event->mimeData());
    if (!files.isEmpty()) {
        event->acceptProposedAction();
        OpenFile(files.front());
    }
}

} // namespace vorlix::chart
