/*
 * Swaps the progress window with the calling window: Begin hides the caller and End shows it
 * again, so each Begin needs its End or the caller stays hidden.
 */
#include "forms/dialog_unit.h"

namespace vorlix {

TForm2::TForm2(TApplication& application)
    : TForm(application, "Form2")
    , psBar1(*this, "psBar1")
    , Label1(*this, "Label1") {
    SetCaption("Процесс");
    BorderStyle = bsNone;
    Position = poMainFormCenter;
    SetDesignedBounds(192, 114, 688, 446, 688, 446);
    Label1.SetBounds(320, 232, 0, 13);
    psBar1.SetBounds(1, 264, 690, 17);
    psBar1.Hide();
}

void TForm2::Begin(TForm& window, const std::string& message) {
    Label1.SetCaption(message);
    psBar1.Show();
    window.Hide();
    Show();
}

void TForm2::End(TForm& window) {
    Hide();
    window.Show();
    // Reset once the window is hidden, so the next Begin starts from 0.
    psBar1.SetPosition(0);
    psBar1.Hide();
}

} // namespace vorlix
