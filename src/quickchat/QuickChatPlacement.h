#pragma once

#include "core/PreferencesManager.h"

#include <QRect>

/// Where the quick chat panel goes within the visible frame of its display, and how large it is.
namespace tolva::QuickChatPlacement {

inline constexpr QSize minimalSize{680, 60};
inline constexpr QSize smallestConversationSize{520, 360};

/// The bare composer, with its top edge a quarter of the way up.
QRect anchoredFrame(int height, QuickChatPanelPosition position, const QRect& visibleFrame);

/// `frame` at another height, with its bottom edge where it was.
QRect grownUpwards(QRect frame, int height, const QRect& visibleFrame);

/// `frame` at least as large as `size`, with its top edge and its middle where they were.
QRect grownDownwards(const QRect& frame, QSize size, const QRect& visibleFrame);

/// What `frame` grows into to show a conversation.
QRect conversationFrame(const QRect& frame, const QRect& visibleFrame);

} // namespace tolva::QuickChatPlacement
