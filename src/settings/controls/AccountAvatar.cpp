#include "settings/controls/AccountAvatar.h"

#include "core/Text.h"
#include "gateway/TolvaAccountModel.h"
#include "ui/Binding.h"
#include "ui/DesignTokens.h"
#include "ui/Painter.h"

namespace tolva {

AccountAvatar::AccountAvatar(TolvaAccountModel& account, int size) : m_account(account) {
    setFixedSize(size, size);
    follow(&account, &TolvaAccountModel::changed, this, [this] {
        if (std::exchange(m_shownIdentity, m_account.identity()) != m_account.identity())
            loadPicture(m_tasks.restart());
    });
}

QString AccountAvatar::initials(const TolvaAccountProfile& profile) {
    QString initials;
    for (const QString& word : profile.displayName.value_or("").split(' ', Qt::SkipEmptyParts).mid(0, 2))
        initials += Text::prefix(word, 1);
    return (initials.isEmpty() ? Text::prefix(profile.email.value_or(""), 1) : initials).toUpper();
}

Task<> AccountAvatar::loadPicture(std::stop_token stop) {
    m_picture = {};
    update();
    const QImage picture = co_await m_account.avatar(stop);
    if (picture.isNull())
        co_return;
    const auto fit = [picture, pixels = size() * devicePixelRatio()] {
        return picture.scaled(pixels, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
    };
    m_picture = co_await inBackground(fit, stop);
    update();
}

void AccountAvatar::paintEvent(QPaintEvent*) {
    Painter painter{this};
    painter.fillRounded(rect(), capsuleRadius, DesignTokens::iconMuted);
    const QString letters = m_shownIdentity ? initials(*m_shownIdentity) : QString{};
    if (!m_picture.isNull()) {
        const qreal scale = qreal(width()) / std::min(m_picture.width(), m_picture.height());
        const QSizeF overflow = (QSizeF{m_picture.size()} * scale - size()) / 2;
        QBrush brush{m_picture};
        brush.setTransform(QTransform::fromTranslate(-overflow.width(), -overflow.height()).scale(scale, scale));
        painter.fillPath(roundedRect(rect(), capsuleRadius), brush);
    } else if (!letters.isEmpty()) {
        painter.drawLabel(rect(), letters, Font{width() * 0.38}.semibold(), Color::white);
    } else {
        painter.drawIcon(QRectF{rect()}.center(), "person.fill", width() * 0.45, Color::white);
    }
    painter.strokeBorder(rect(), capsuleRadius, DesignTokens::border);
}

} // namespace tolva
