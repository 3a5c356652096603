#pragma once

#include <QString>

namespace tolva {

class MarkdownText;

/// Lets assistive technology read and select the text of every `MarkdownText`. Calling it again does nothing.
void installAccessibleMarkdown();

/// Tells assistive technology, if any listens, how the view's text now differs from `before`.
void announceTextChange(MarkdownText* view, const QString& before);
void announceSelectionChange(MarkdownText* view);

} // namespace tolva
