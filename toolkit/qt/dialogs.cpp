#include "toolkit/qt/dialogs.h"

#include "toolkit/open_dialog.h"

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
    if (chooser.exec() != QDialog::Accepted || chooser.selectedFiles().isEmpty()) {
        return false;
    }
    dialog.FileName = QFile::encodeName(chooser.selectedFiles().front()).toStdString();
    return true;
}

} // namespace vorlix::qt
