/*
 * Builds a tool bar of two combo boxes and four text fields and turns finished edits into a single
 * callback. Every widget's signal leads to Report, which reads all six values back and calls
 * OnChanged only when they differ from reported_, the set last loaded or announced.
 */
#include "chart/settings_bar.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

namespace vorlix::chart {
namespace {

QString Text(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

std::string Bytes(const QString& text) {
    // Trimming makes "10" and " 10 " the same choice, so stray spaces cause no report.
    return text.trimmed().toStdString();
}

// A label whose mnemonic moves the focus to its field, so every setting is reached from the
// keyboard.
void AddLabel(QToolBar& bar, const QString& text, QWidget* buddy) {
    auto* label = new QLabel(text, &bar);
    label->setBuddy(buddy);
    label->setContentsMargins(6, 0, 3, 0);
    bar.addWidget(label);
}

} // namespace

SettingsBar::SettingsBar(QWidget* parent)
    : QToolBar(tr("Settings"), parent)
    , method_(new QComboBox(this))
    , scale_(new QComboBox(this)) {
    setObjectName("settings");
    for (const auto& [name, method] : options::kMethodChoices) {
        method_->addItem(Text(name));
    }
    AddLabel(*this, tr("&Method"), method_);
    addWidget(method_);
    connect(method_, &QComboBox::activated, this, [this] { Report(); });

    // Percent and ATR take a number: the examples are a start the user edits.
    scale_->setEditable(true);
    // Without NoInsert, pressing Enter would add the typed text to the list of examples.
    scale_->setInsertPolicy(QComboBox::NoInsert);
    for (std::string_view example : options::kScaleExamples) {
        scale_->addItem(Text(example));
    }
    AddLabel(*this, tr("&Scale"), scale_);
    addWidget(scale_);
    connect(scale_, &QComboBox::activated, this, [this] { Report(); });
    // Typed text that matches no item does not raise activated, so the line edit's signal is
    // needed too. Where both fire, the second Report finds nothing new.
    connect(scale_->lineEdit(), &QLineEdit::editingFinished, this, [this] { Report(); });

    box_ = AddField(tr("&Box"), 8, tr("from the cell"));
    reversal_ = AddField(tr("&Reversal"), 4, QString());
    from_ = AddField(tr("&From"), 16, tr("YYYY-MM-DD"));
    to_ = AddField(tr("&To"), 16, tr("YYYY-MM-DD"));
}

QLineEdit* SettingsBar::AddField(const QString& label, int widthInCharacters, const QString& hint) {
    auto* field = new QLineEdit(this);
    field->setPlaceholderText(hint);
    // Caps the width on screen, not the text length: 8 characters at an average of 7 pixels give
    // 10 * 7 + 12 = 82 pixels plus the text margins.
    field->setMaximumWidth(field->fontMetrics().averageCharWidth() * (widthInCharacters + 2) +
                           field->textMargins().left() + field->textMargins().right() + 12);
    AddLabel(*this, label, field);
    addWidget(field);
    connect(field, &QLineEdit::editingFinished, this, [this] { Report(); });
    return field;
}

void SettingsBar::SetChoices(const SettingsChoices& choices) {
    const int method = method_->findText(Text(choices.method));
    // A name not in the list gives -1, which leaves the box with no selection.
    method_->setCurrentIndex(method);
    scale_->setCurrentText(Text(choices.scale));
    box_->setText(Text(choices.box));
    reversal_->setText(Text(choices.reversal));
    from_->setText(Text(choices.from));
    to_->setText(Text(choices.to));
    // Remembered as already reported, so leaving an untouched field later does not announce loaded
    // values as an edit.
    reported_ = choices;
}

SettingsChoices SettingsBar::Choices() const {
    return {.method = Bytes(method_->currentText()),
            .scale = Bytes(scale_->currentText()),
            .box = Bytes(box_->text()),
            .reversal = Bytes(reversal_->text()),
            .from = Bytes(from_->text()),
            .to = Bytes(to_->text())};
}

void SettingsBar::Report() {
    const SettingsChoices choices = Choices();
    if (choices == reported_) {
        return;
    }
    // Stored before the call: if OnChanged moves the focus and so triggers Report again, the
    // comparison above stops the repeat.
    reported_ = choices;
    if (OnChanged) {
        OnChanged(choices);
    }
}

} // namespace vorlix::chart
