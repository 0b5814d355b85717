/*
 * Fills List1 from a chosen file and starts process() on it. State.DataFileName carries the chosen
 * path from opening to reloading, and each load ends by selecting every line, so the run that
 * follows covers the whole file.
 */
#include "forms/unitvorlix.h"
#include "toolkit/busy_cursor.h"

namespace vorlix {

void TForm1::mOpenClick(TObject&) {
    if (OpenDataFile()) {
        process();
    }
}

bool TForm1::OpenDataFile() {
    if (!Open1.Execute()) {
        return false;
    }
    // Stored before the load, so a load that throws still leaves this name for pReOpenClick.
    State.DataFileName = Open1.FileName;
    const TListUpdate dataUpdate(List1);
    List1.Clear();
    {
        const TBusyCursor busy(Application());
        List1.LoadFromFile(State.DataFileName, fileReading_);
    }
    SetCaption("Vorlix - " + State.DataFileName);
    List1.SelectAll();
    return true;
}

void TForm1::pReOpenClick(TObject&) {
    if (State.DataFileName.empty()) {
        return;
    }
    List1.Clear();
    {
        const TBusyCursor busy(Application());
        List1.LoadFromFile(State.DataFileName, fileReading_);
    }
    List1.Hide();
    List1.SelectAll();
    List1.Show();
    process();
}

void TForm1::pDeleteClick(TObject&) {
    List1.DeleteSelected();
}

void TForm1::List1KeyPress(TObject&, char& key) {
    if (key == kEnterChar) {
        process();
    }
}

void TForm1::pProcessClick(TObject&) {
    process();
}

} // namespace vorlix
