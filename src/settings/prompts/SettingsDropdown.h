#pragma once

#include "ui/Button.h"

namespace tolva {

/// What a dropdown shows of one choice. The icon and the helper may be empty.
struct DropdownLabel {
    QString label;
    QString icon{};
    QString helper{};
};

/// A field that shows the current choice, and opens a popover with all of them and their explanations.
class SettingsDropdown : public Button {
    Q_OBJECT

public:
    SettingsDropdown(QList<DropdownLabel> options, int width);

    /// -1 for none. Does not emit `chosen`.
    void setCurrentIndex(int index);

signals:
    void chosen(int index);

private:
    void openList();

    QList<DropdownLabel> m_options;
    int m_currentIndex = -1;
};

template <class T>
struct DropdownOption {
    T value;
    DropdownLabel shown;
};

/// A value that is not among the options shows as "—", and stays until one is chosen.
template <class T>
SettingsDropdown* settingsDropdown(const Binding<T>& selection, const QList<DropdownOption<T>>& options, int width) {
    QList<DropdownLabel> labels;
    QList<T> values;
    for (const auto& [value, shown] : options) {
        values.append(value);
        labels.append(shown);
    }
    auto* dropdown = new SettingsDropdown{labels, width};
    selection.observe(dropdown, [=](const T& value) { dropdown->setCurrentIndex(int(values.indexOf(value))); });
    QObject::connect(dropdown, &SettingsDropdown::chosen, dropdown, [=](int index) { selection.set(values[index]); });
    return dropdown;
}

} // namespace tolva
