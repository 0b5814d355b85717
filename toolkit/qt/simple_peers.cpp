#include "toolkit/qt/simple_peers.h"

#include "toolkit/form.h"

namespace vorlix::qt {

LabelPeer::LabelPeer(TLabel& label, QWidget* parent)
    : QLabel(parent)
    , label_(label)
    , link_(label, *this) {
    ApplyControlState(*this, label_);
    setTextFormat(Qt::PlainText);
    ShowCaption();
}

void LabelPeer::ShowCaption() {
    setText(QString::fromUtf8(label_.Caption()));
    adjustSize();
}

void LabelPeer::Changed(TChange change, int) {
    if (change == TChange::Caption) {
        ShowCaption();
    } else if (change == TChange::Bounds) {
        move(label_.Left(), label_.Top());
    } else {
        ApplyControlChange(*this, label_, change);
    }
}

CheckBoxPeer::CheckBoxPeer(TCheckBox& checkBox, QWidget* parent)
    : QCheckBox(QString::fromUtf8(checkBox.Caption()), parent)
    , checkBox_(checkBox)
    , link_(checkBox, *this) {
    ApplyControlState(*this, checkBox_);
    setChecked(checkBox_.Checked());
    // clicked() comes from the user only (mouse or Space), so the program's own changes never
    // echo back.
    connect(this, &QCheckBox::clicked, this, [this](bool checked) {
        Guarded(checkBox_, [&] { checkBox_.SetChecked(checked); });
        setChecked(checkBox_.Checked());
    });
}

void CheckBoxPeer::Changed(TChange change, int) {
    if (change == TChange::Checked) {
        setChecked(checkBox_.Checked());
    } else if (change == TChange::Caption) {
        setText(QString::fromUtf8(checkBox_.Caption()));
    } else {
        ApplyControlChange(*this, checkBox_, change);
    }
}

void CheckBoxPeer::focusInEvent(QFocusEvent* event) {
    QCheckBox::focusInEvent(event);
    ReportFocus(checkBox_);
}

ProgressBarPeer::ProgressBarPeer(TProgressBar& bar, QWidget* parent)
    : QProgressBar(parent)
    , bar_(bar)
    , link_(bar, *this) {
    ApplyControlState(*this, bar_);
    setRange(bar_.Min(), bar_.Max());
    setTextVisible(false);
    setValue(bar_.ShownPosition());
}

void ProgressBarPeer::Changed(TChange change, int) {
    if (change == TChange::Position) {
        // setValue repaints at once when the bar looks different, which is what lets it move
        // while a computation keeps the event loop waiting.
        setValue(bar_.ShownPosition());
    } else {
        ApplyControlChange(*this, bar_, change);
    }
}

} // namespace vorlix::qt
