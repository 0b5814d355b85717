/*
 * Leaves the choice to the application's hook; without one, Execute returns false.
 */
#include "toolkit/open_dialog.h"

#include "toolkit/application.h"

namespace vorlix {

bool TOpenDialog::Execute() {
    return application_.OpenDialogHook && application_.OpenDialogHook(*this);
}

} // namespace vorlix
