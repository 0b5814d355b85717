/*
 * Keeps a line edit and the form's edit field in step. A typed character goes to the field's
 * key-press handler first, what is left of it edits the widget, and the new text then goes to the
 * field as UTF-8. Text set by the program comes back through Changed.
 */
#include "toolkit/qt/edit_peer.h"

#include "toolkit/form.h"
#include "toolkit/qt/keys.h"

#include <QKeyEvent>
#include <QScopedValueRollback>

namespace vorlix::qt {

EditPeer::EditPeer(TEdit& edit, QWidget* parent)
    : QLineEdit(parent)
    , edit_(edit)
    , link_(edit, *this) {
    ApplyControlState(*this, edit_);
    ShowText();
    // Qt emits textEdited for user edits but not for setText, so ShowText does not trigger it. The
    // flag stops Changed from writing the text back while SetText runs.
    connect(this, &QLineEdit::textEdited, this, [this](const QString& text) {
        const QScopedValueRollback guard(fromUser_, true);
        edit_.SetText(text.toUtf8().toStdString());
    });
}

void EditPeer::ShowText() {
    const QString text = QString::fromUtf8(edit_.Text());
    // Setting an equal text would still move the cursor to the end and clear the undo history.
    if (text != this->text()) {
        setText(text);
    }
}

void EditPeer::Changed(TChange change, int) {
    if (change == TChange::Caption) {
        if (!fromUser_) {
            ShowText();
        }
    } else {
        ApplyControlChange(*this, edit_, change);
    }
}

void EditPeer::keyPressEvent(QKeyEvent* event) {
    const std::optional<char> typed = TypedChar(*event);
    if (!typed) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    // An error in the handler ends the key like a discard.
    char key = '\0';
    Guarded(edit_, [&] { key = edit_.KeyPress(*typed); });
    if (key == '\0') {
        event->accept();
        return;
    }
    if (key == *typed) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    QKeyEvent replaced = Retyped(*event, key);
    QLineEdit::keyPressEvent(&replaced);
    // The base class marked the copy, so its verdict is carried over to the event Qt delivered.
    event->setAccepted(replaced.isAccepted());
}

void EditPeer::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    ReportFocus(edit_);
}

} // namespace vorlix::qt
