#include "forms/unitvorlix.h"

namespace vorlix {

namespace {

bool IsDigit(char key) {
    return key >= '0' && key <= '9';
}

} // namespace

void TForm1::FormCreate(TObject&) {
    StatusBar.SetWidth(ClientWidth());
    State = ChartState{};
}

// Digits and Backspace pass; Enter computes, then passes. Where the field takes decimals, "," or
// "." types the locale's separator unless the field already holds one. Everything else is
// discarded.
void TForm1::FilterSettingsKey(const TEdit& field, char& key, bool takesDecimals) {
    if (key == kBackspaceChar || IsDigit(key)) {
        return;
    }
    if (key == kEnterChar) {
        process();
        return;
    }
    if (takesDecimals && (key == ',' || key == '.')) {
        const char separator = FormatSettings().DecimalSeparator;
        key = field.Text().find(separator) == std::string::npos ? separator : '\0';
        return;
    }
    key = '\0';
}

void TForm1::eCellSizeKeyPress(TObject&, char& key) {
    FilterSettingsKey(eCellSize, key, true);
}

void TForm1::ePointKeyPress(TObject&, char& key) {
    FilterSettingsKey(ePoint, key, true);
}

// The reversal is a whole number of boxes.
void TForm1::eReversKeyPress(TObject&, char& key) {
    FilterSettingsKey(eRevers, key, false);
}

void TForm1::CheckBox1Click(TObject&) {
    ePoint.SetEnabled(!CheckBox1.Checked());
}

void TForm1::mUpClick(TObject&) {
    State.ManualDirection = true;
    State.CurrentMark = 'x';
    mUp.SetChecked(true);
}

void TForm1::mDownClick(TObject&) {
    State.ManualDirection = true;
    State.CurrentMark = 'o';
    mDown.SetChecked(true);
}

void TForm1::mAutoClick(TObject&) {
    State.ManualDirection = false;
    mAuto.SetChecked(true);
}

void TForm1::mVPClick(TObject&) {
    SetShowVolume(!mVP.Checked());
    process();
}

void TForm1::SetShowVolume(bool show) {
    mVP.SetChecked(show);
    State.ShowVolume = mVP.Checked();
}

void TForm1::mExitClick(TObject&) {
    Close();
}

} // namespace vorlix
