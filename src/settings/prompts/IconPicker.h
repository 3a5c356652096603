#pragma once

#include "ui/Surface.h"

namespace tolva {

/// A searchable grid of the icons that a prompt can be given.
class IconPicker : public Surface {
    Q_OBJECT

public:
    explicit IconPicker(Binding<QString> selected);

    static const QStringList& icons();

private:
    void showMatches(const QString& query);
    QWidget* cell(const QString& name);

    Binding<QString> m_selected;
    Surface* m_grid = nullptr;
};

} // namespace tolva
