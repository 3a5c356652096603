#pragma once

#include "ui/Label.h"
#include "ui/Surface.h"

#include <QTimer>

namespace tolva {

/// A dark capsule that reads "Uploading", with a spinner before it and dots that count up behind it.
class UploadingChip : public Surface {
    Q_OBJECT

public:
    UploadingChip();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void showDots(int count);

    Label* m_label;
    int m_dotCount = 0;
    QTimer m_dotTimer;
};

} // namespace tolva
