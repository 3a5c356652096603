#include "markdown/AccessibleMarkdown.h"

#include "markdown/MarkdownText.h"

#include <QAccessibleWidget>

#include <algorithm>

namespace tolva {
namespace {

/// An answer as one static text, with the copy buttons of its code blocks as children.
class AccessibleMarkdown : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit AccessibleMarkdown(MarkdownText* view) : QAccessibleWidget(view, QAccessible::StaticText) {}

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.readOnly = state.multiLine = state.selectableText = true;
        return state;
    }

    QString text(QAccessible::Text kind) const override {
        const bool isNameless = kind == QAccessible::Name && view().accessibleName().isEmpty();
        return isNameless || kind == QAccessible::Value ? view().text() : QAccessibleWidget::text(kind);
    }

    QString text(int start, int end) const override { return view().text().mid(start, end - start); }
    int characterCount() const override { return int(view().text().size()); }

    QString attributes(int, int* start, int* end) const override {
        *start = 0;
        *end = characterCount();
        return {};
    }

    QRect characterRect(int offset) const override {
        return view().characterRect(offset).translated(view().mapToGlobal(QPoint{}));
    }

    int offsetAtPoint(const QPoint& point) const override { return int(view().offsetAt(view().mapFromGlobal(point))); }

    int selectionCount() const override { return view().selection().isEmpty() ? 0 : 1; }

    void selection(int, int* start, int* end) const override {
        *start = int(view().selection().start);
        *end = int(view().selection().end);
    }

    void setSelection(int, int start, int end) override { view().setSelection({start, end}); }
    void addSelection(int start, int end) override { view().setSelection({start, end}); }
    void removeSelection(int) override { view().setSelection({}); }
    int cursorPosition() const override { return int(view().selection().end); }
    void setCursorPosition(int offset) override { view().setSelection({offset, offset}); }

    /// The scroll view around an answer is its owner's.
    void scrollToSubstring(int, int) override {}

private:
    MarkdownText& view() const { return *static_cast<MarkdownText*>(widget()); }
};

} // namespace

void installAccessibleMarkdown() {
    QAccessible::installFactory([](const QString&, QObject* object) -> QAccessibleInterface* {
        auto* view = qobject_cast<MarkdownText*>(object);
        return view ? new AccessibleMarkdown{view} : nullptr;
    });
}

void announceTextChange(MarkdownText* view, const QString& before) {
    if (!QAccessible::isActive())
        return;
    const QString& after = view->text();
    const qsizetype common = QStringView{after}.left(before.size()) == before
                                 ? before.size()
                                 : std::ranges::mismatch(before, after).in1 - before.begin();
    if (common < before.size()) {
        QAccessibleTextRemoveEvent removal{view, int(common), before.sliced(common)};
        QAccessible::updateAccessibility(&removal);
    }
    if (common < after.size()) {
        QAccessibleTextInsertEvent insertion{view, int(common), after.sliced(common)};
        QAccessible::updateAccessibility(&insertion);
    }
}

void announceSelectionChange(MarkdownText* view) {
    if (!QAccessible::isActive())
        return;
    QAccessibleTextSelectionEvent event{view, int(view->selection().start), int(view->selection().end)};
    QAccessible::updateAccessibility(&event);
}

} // namespace tolva
