#pragma once

#include "chart/chart_settings.h"

#include <QToolBar>
#include <functional>

class QComboBox;
class QLineEdit;

namespace vorlix::chart {

// The chart's settings in a tool bar: method and scale from the choices the options offer, box,
// reversal and the date range as typed. A change the user finishes (a choice made, Enter or
// leaving a field) reaches OnChanged once.
class SettingsBar : public QToolBar {
    Q_OBJECT
public:
    explicit SettingsBar(QWidget* parent = nullptr);

    void SetChoices(const SettingsChoices& choices);
    SettingsChoices Choices() const;

    std::function<void(const SettingsChoices&)> OnChanged;

    QComboBox* MethodBox() const { return method_; }
    QComboBox* ScaleBox() const { return scale_; }
    QLineEdit* BoxField() const { return box_; }
    QLineEdit* ReversalField() const { return reversal_; }
    QLineEdit* FromField() const { return from_; }
    QLineEdit* ToField() const { return to_; }

private:
    QLineEdit* AddField(const QString& label, int widthInCharacters, const QString& hint);
    void Report();

    QComboBox* method_;
    QComboBox* scale_;
    QLineEdit* box_;
    QLineEdit* reversal_;
    QLineEdit* from_;
    QLineEdit* to_;
    SettingsChoices reported_;
};

} // namespace vorlix::chart
