#pragma once

#include <QMessageBox>
#include <QStringList>
#include <string>
#include <string_view>

namespace vorlix {
class TOpenDialog;
}

namespace vorlix::qt {

// "text|*.csv|all|*.*" as Qt's name filters: "text (*.csv)", "all (*.*)".
QStringList NameFilters(std::string_view filter);

// A modal box with an OK button.
void ShowMessageBox(QWidget* parent, const QString& title, QMessageBox::Icon icon,
                    const std::string& message);

// Qt's own file dialog (the same on every desktop). Like the platform's open dialog it takes any
// name typed into it; whether the file can be read is for the loader to say. It starts from the
// dialog's FileName and puts the chosen full path there.
bool ExecuteOpenDialog(QWidget* parent, TOpenDialog& dialog);

} // namespace vorlix::qt
