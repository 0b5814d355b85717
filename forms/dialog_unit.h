#pragma once

#include "toolkit/form.h"
#include "toolkit/label.h"
#include "toolkit/progress_bar.h"

namespace vorlix {

// The progress window: borderless, it takes the main window's place while the columns are
// built, with a message and a progress bar.
class TForm2 : public TForm {
public:
    explicit TForm2(TApplication& application);

    TProgressBar psBar1;
    TLabel Label1;
};

} // namespace vorlix
