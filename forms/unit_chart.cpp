/*
 * Constructing the form lays out its grid and status bar and shows it at once, so its creator need
 * not call Show.
 */
#include "forms/unit_chart.h"

namespace vorlix {

Tform3::Tform3(TApplication& application)
    : TForm(application, "form3")
    , StatusBar1(*this, "StatusBar1")
    , StringGrid1(*this, "StringGrid1", 5, 5) {
    SetCaption("График");
    Position = poDefault;
    SetDesignedBounds(192, 114, 696, 480, 688, 446);
    StatusBar1.SetBounds(0, 427, 688, 19);
    StringGrid1.SetBounds(192, 184, 320, 120);
    Show();
}

} // namespace vorlix
