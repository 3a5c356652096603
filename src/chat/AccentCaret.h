#pragma once

#include <QTextEdit>
#include <QTimer>

namespace tolva {

/// Stands in for an editor's own caret, whose colour cannot be chosen, with one in the accent colour.
class AccentCaret : public QWidget {
public:
    explicit AccentCaret(QTextEdit* editor);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void follow();

    QTextEdit* m_editor;
    QTimer m_blink;
};

} // namespace tolva
