#include "markdown/CopyCodeButton.h"

#include "markdown/MarkdownStyle.h"
#include "platform/Clipboard.h"

namespace tolva {
namespace {

using namespace std::chrono_literals;
using namespace MarkdownStyle;

constexpr auto confirmationTime = 1500ms;
constexpr Font titleFont = Font{10.5}.medium();
constexpr qreal symbolSize = 10;
constexpr int iconSpacing = 4;
constexpr Color restingInk = Color::white.opacity(0.65);
constexpr Color copiedInk = Color::rgb(0.55F, 0.9F, 0.7F);

} // namespace

CopyCodeButton::CopyCodeButton(std::function<QString()> code, QWidget* parent)
    : m_reset(confirmationTime, [this] { showState(false); }) {
    setParent(parent);
    setCursor(Qt::ArrowCursor);
    textFont(titleFont)->spacing(iconSpacing)->padding(chipPadding, 0)->fill(chipFill)->cornerRadius(chipRadius);
    help("Copy code");
    onClick([this, code = std::move(code)] {
        copyToClipboard(code());
        showState(true);
        m_reset.trigger();
    });
    showState(false);
}

void CopyCodeButton::setTopRight(QPoint corner) {
    m_topRight = corner;
    const int width = sizeHint().width();
    setGeometry(corner.x() - width, corner.y(), width, chipHeight);
}

void CopyCodeButton::showState(bool justCopied) {
    symbol(justCopied ? "checkmark" : "doc.on.doc", symbolSize);
    title(justCopied ? "Copied" : "Copy");
    foreground(justCopied ? copiedInk : restingInk);
    setTopRight(m_topRight);
}

} // namespace tolva
