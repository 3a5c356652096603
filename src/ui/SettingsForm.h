#pragma once

#include "ui/Label.h"
#include "ui/ScrollView.h"

namespace tolva {

/// The scrolling page of a settings pane. `title` is only its accessible name.
class SettingsForm : public ScrollView {
    Q_OBJECT

public:
    SettingsForm(const QString& title, const Views& cards, int spacing = 24);
};

/// A label and a helper line with a control at the far end. Without either text the control sits at the leading edge.
class SettingsFormRow : public Surface {
    Q_OBJECT

public:
    /// A switch, pop-up, slider or field in `content` takes `label` as its accessible name.
    SettingsFormRow(const QString& label, const QString& helper, QWidget* content);

    void setHelper(const QString& helper);

private:
    Label* m_label;
    Label* m_helper;
    Surface* m_texts;
};

/// Writes a `SettingsFormRow` inside a list of views: `Row{"Auto Close", toggle(autoClose)}`.
class Row {
public:
    Row(const QString& label, QWidget* content) : Row(label, {}, content) {}
    Row(const QString& label, const QString& helper, QWidget* content)
        : m_row(new SettingsFormRow(label, helper, content)) {}

    Surface* shownWhen(const Binding<bool>& condition) const { return m_row->shownWhen(condition); }

    SettingsFormRow* operator->() const { return m_row; }
    operator SettingsFormRow*() const { return m_row; }

private:
    SettingsFormRow* m_row;
};

/// Writes a titled, rounded card inside a list of views. A divider stands between each two of its visible rows.
class SettingsCard {
public:
    explicit SettingsCard(const Views& rows) : SettingsCard({}, {}, rows) {}
    SettingsCard(const QString& title, const Views& rows) : SettingsCard(title, {}, rows) {}
    /// The subtitle is drawn only together with a title.
    SettingsCard(const QString& title, const QString& subtitle, const Views& rows);

    /// The column of rows, for a card whose rows change.
    Surface* rows() const { return m_rows; }

    Surface* operator->() const { return m_card; }
    operator Surface*() const { return m_card; }

private:
    Surface* m_rows;
    Surface* m_card;
};

/// A value in a small bordered box.
class DSValueChip : public Surface {
    Q_OBJECT

public:
    explicit DSValueChip(const QString& text, bool monospaced = false);

    void setText(const QString& text) { m_label->setText(text); }

private:
    Label* m_label;
};

} // namespace tolva
