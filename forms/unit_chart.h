#pragma once

#include "toolkit/form.h"
#include "toolkit/status_bar.h"
#include "toolkit/string_grid.h"

namespace vorlix {

// The chart window: an empty grid under a plain title, shown at start-up.
class Tform3 : public TForm {
public:
    explicit Tform3(TApplication& application);

    TStatusBar StatusBar1;
    TStringGrid StringGrid1;
};

} // namespace vorlix
