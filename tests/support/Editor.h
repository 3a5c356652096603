#pragma once

#include "support/AccessibilityTree.h"
#include "support/TestDesktop.h"

#include <QProcess>
#include <QTemporaryDir>

#include <ostream>

namespace tolva::test {

/// Real applications, one for each way in which text is shown on this desktop: GTK, Qt, a terminal and a browser.
enum class EditorKind { mousepad, featherpad, xterm, chromium };

std::ostream& operator<<(std::ostream& stream, EditorKind kind);

/// Another application, opened on some text and focused, for Tolva to read from and paste into.
class Editor {
public:
    Editor(const TestDesktop& desktop, EditorKind kind, const QString& text = {});
    /// Chromium on a page with this `body`. Its element with the id "text" is focused, and is what `text()` reads.
    static Editor page(const TestDesktop& desktop, const QString& body);
    ~Editor();
    Q_DISABLE_COPY_MOVE(Editor)

    qint64 pid() const { return m_process.processId(); }
    WindowInfo window() const;
    void focus() const;

    /// The document now. For xterm, what has been typed or pasted into it.
    /// Mousepad and FeatherPad are read over AT-SPI, so accessibility has to be enabled for them.
    QString text() const;
    /// Waits for the document to be `expected`, and fails the test otherwise.
    void waitForText(const QString& expected) const;

    /// Selects everything from the keyboard. In xterm, which cannot, it selects the first line.
    void selectAll() const;
    /// Selects the first line by dragging across it.
    void dragAcrossFirstLine() const;
    /// The left end of the first line, at half its height.
    QPoint startOfText() const;

    /// Stops the process, like an application that hangs, and lets it go on.
    void freeze() const;
    void thaw() const;

private:
    struct Document {
        QString content;
    };

    Editor(const TestDesktop& desktop, EditorKind kind, const Document& document);
    QString documentPath() const;
    QStringList command() const;
    std::optional<WindowInfo> findWindow() const;
    Control documentControl() const;

    const TestDesktop& m_desktop;
    EditorKind m_kind;
    QTemporaryDir m_folder;
    QProcess m_process;
    mutable std::unique_ptr<AccessibilityTree> m_tree;
};

} // namespace tolva::test
