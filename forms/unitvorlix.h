#pragma once

#include "forms/chart_state.h"
#include "forms/column_observer.h"
#include "forms/quote_fields.h"
#include "forms/selected_range.h"
#include "forms/written_levels.h"
#include "runtime/format_settings.h"
#include "runtime/text_file.h"
#include "toolkit/check_box.h"
#include "toolkit/edit.h"
#include "toolkit/form.h"
#include "toolkit/label.h"
#include "toolkit/list_box.h"
#include "toolkit/menu.h"
#include "toolkit/open_dialog.h"
#include "toolkit/status_bar.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vorlix {

class ProgressDisplay;
enum class StatusPanel;

// What the compute command says when the data list is empty.
inline constexpr const char* kEmptyListMessage = "список пуст. загрузите файл с данными.";

// The main window: settings fields, the data list, the column list, the hidden detail list and
// the status panels. Every command of the program is one of its handlers.
class TForm1 : public TForm {
public:
    explicit TForm1(TApplication& application);
    ~TForm1() override;

    // Components, in creation order.
    TLabel Label1;
    TEdit eCellSize;
    TLabel Label2;
    TEdit eRevers;
    TLabel Label3;
    TEdit ePoint;
    TCheckBox CheckBox1;
    TLabel Label4;
    TListBox List1;
    TLabel Label5;
    TListBox List2;
    TListBox list3;
    TStatusBar StatusBar;
    TMainMenu MainMenu1;
    TMenuItem& mFile;
    TMenuItem& mOpen;
    TMenuItem& mExit;
    TMenuItem& mOptions;
    TMenuItem& mVector;
    TMenuItem& mUp;
    TMenuItem& mDown;
    TMenuItem& mAuto;
    TMenuItem& mVP;
    TPopupMenu mList1;
    TMenuItem& pOpen;
    TMenuItem& pReOpen;
    TMenuItem& pDelete;
    TMenuItem& pProcess;
    TOpenDialog Open1;

    ChartState State;

    // Window and settings handlers.
    void FormCreate(TObject& sender);
    void eCellSizeKeyPress(TObject& sender, char& key);
    void eReversKeyPress(TObject& sender, char& key);
    void ePointKeyPress(TObject& sender, char& key);
    void CheckBox1Click(TObject& sender);
    void mUpClick(TObject& sender);
    void mDownClick(TObject& sender);
    void mAutoClick(TObject& sender);
    void mVPClick(TObject& sender);
    // The volume toggle's state without the computation its click starts.
    void SetShowVolume(bool show);
    void mExitClick(TObject& sender);

    // Data-list commands.
    void mOpenClick(TObject& sender);
    void pReOpenClick(TObject& sender);
    void pDeleteClick(TObject& sender);
    void List1KeyPress(TObject& sender, char& key);
    void pProcessClick(TObject& sender);
    // The open command without its computation: asks Open1 for a file and loads it into List1
    // with every line selected; false when the dialog was cancelled. Lets a caller choose the
    // lines before computing.
    bool OpenDataFile();

    // The column builder. A computation shows its progress on the display it is given, if any.
    void SetProgressDisplay(ProgressDisplay* display) { progressDisplay_ = display; }
    void process();
    std::int32_t GetPointsChange(std::int32_t reversal, char mark, double level, double price,
                                 double boxSize);
    char getZnak(double open, double high, double low);
    // Every following computation reports its columns to observer; nullptr stops the reports.
    void SetColumnObserver(ColumnObserver* observer) { observer_ = observer; }
    // Where following computations find the fields of a quote line; the window's layout unless
    // a tool reads files of another.
    void SetQuoteFields(const QuoteFields& fields) { quoteFields_ = fields; }

    // Field extraction and number parsing, as the computing methods read lines and fields.
    static int StringSegmentCount(std::string_view line, char delimiter);
    static std::string_view StringSegment(std::string_view line, char delimiter, int n);
    double StrToReal(std::string_view text) const;

    // The number text of the window's commands: the user's locale's, read again at each use, so
    // the window follows a change of the regional settings while it runs; or the settings a
    // caller that must not depend on the locale (a command-line tool, a test) fixed, until it
    // fixes std::nullopt.
    TFormatSettings FormatSettings() const;
    void FixFormatSettings(std::optional<TFormatSettings> settings) {
        fixedFormatSettings_ = settings;
    }
    // How the open and reopen commands read the data file.
    void SetFileReading(const TextFileOptions& options) { fileReading_ = options; }

    // Range statistics and status panels.
    void minmax();
    void List2KeyDown(TObject& sender, std::uint16_t& key, TShiftState shift);
    void List2KeyPress(TObject& sender, char& key);

private:
    WrittenLevels BuildColumns(ProgressDisplay& progress, SelectedRange selected,
                               const TFormatSettings& settings);
    void DropEmptyFirstColumn();
    // The range of all the columns of the run just built, none of them selected.
    void ShowRangeOfRun(const WrittenLevels& levels, const TFormatSettings& settings);
    void ShowRange(const TFormatSettings& settings);
    void FilterSettingsKey(const TEdit& field, char& key, bool takesDecimals);
    // Shows the panel's caption followed by value.
    void ShowInPanel(StatusPanel panel, const std::string& value);

    std::optional<TFormatSettings> fixedFormatSettings_;
    TextFileOptions fileReading_;
    ColumnObserver* observer_ = nullptr;
    ProgressDisplay* progressDisplay_ = nullptr;
    QuoteFields quoteFields_;
};

} // namespace vorlix
