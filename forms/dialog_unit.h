#pragma once

#include "forms/progress_display.h"
#include "toolkit/form.h"
#include "toolkit/label.h"
#include "toolkit/progress_bar.h"

namespace vorlix {

// The progress window: borderless, it takes the main window's place while the columns are
// built, with a message and a progress bar.
class TForm2 : public TForm, public ProgressDisplay {
public:
    explicit TForm2(TApplication& application);

    void Begin(TForm& window, const std::string& message) override;
    void SetPosition(int position) override { psBar1.SetPosition(position); }
    void End(TForm& window) override;

    TProgressBar psBar1;
    TLabel Label1;
};

} // namespace vorlix
