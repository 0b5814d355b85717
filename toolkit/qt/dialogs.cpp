#include "toolkit/qt/dialogs.h"

#include "toolkit/open_dialog.h"

#include <QApplication>
#include <QFile>
#include <QFileDialog>

namespace vorlix::qt {

QStringList NameFilters(std::string_view filter) {
    QStringList filters;
    const QStringList parts =
        QString::fromUtf8(filter.data(), static_cast<qsizetype>(filter.size()))
            .split(QLatin1Char('|'));
    for (qsizetype index = 0; index + 1 < parts.size(); index += 2) {
        QString patterns = parts[index + 1];
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        filters << parts[index] + QStringLiteral(" (") + patterns + QLatin1Char(')');
    }
    return filters;
}

void ShowMessageBox(QWidget* parent, const QString& title, QMessageBox::Icon icon,
                    const std::string& message) {
    QMessageBox box(icon, title, QString::fromUtf8(message), QMessageBox::Ok, parent);
    box.exec();
}

namespace {

// What follows a dialog often keeps the event loop waiting, loading a file for one, so the
// dialog leaves the screen now: the windows it covered are drawn again at once, which also
// sends the window system the dialog's hiding. Nothing else waiting in the loop runs (as
// QGuiApplication::sync would let it).
void TakeOffScreen(QDialog& dialog) {
    dialog.hide();
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window != &dialog && window->isVisible()) {
            window->repaint();
        }
    }
}

} // namespace

bool ExecuteOpenDialog(QWidget* parent, TOpenDialog& dialog) {
    QFileDialog chooser(parent);
    chooser.setObjectName(QString::fromStdString(dialog.Name()));
    chooser.setOption(QFileDialog::DontUseNativeDialog);
    chooser.setAcceptMode(QFileDialog::AcceptOpen);
    chooser.setFileMode(QFileDialog::AnyFile);
    chooser.setNameFilters(NameFilters(dialog.Filter));
    if (!dialog.FileName.empty()) {
        chooser.selectFile(QFile::decodeName(QByteArray::fromStdString(dialog.FileName)));
    }
    const bool chosen = chooser.exec() == QDialog::Accepted && !chooser.selectedFiles().isEmpty();
    TakeOffScreen(chooser);
    if (!chosen) {
        return false;
    }
    dialog.FileName = QFile::encodeName(chooser.selectedFiles().front()).toStdString();
    return true;
}

} // namespace vorlix::qt
