#pragma once

#include "ui/View.h"

namespace tolva {

/// A glossy square badge with a white icon on a gradient.
class IconTile : public QWidget, public Modifiers<IconTile> {
    Q_OBJECT

public:
    static constexpr Fill neutralTint{Color::gray(0.55F), Color::gray(0.22F)};

    IconTile(QString symbol, int size, const Fill& tint = neutralTint);

    IconTile* symbol(const QString& name);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_symbol;
    Fill m_tint;
};

} // namespace tolva
