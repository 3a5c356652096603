#pragma once

#include <QDBusConnection>
#include <QDBusMessage>
#include <QHash>
#include <QObject>
#include <QRect>

#include <atomic>
#include <thread>

namespace tolva::test {

class TestDesktop;

/// A control that is showing, as a screen reader would find it. Positions are in device pixels.
struct Control {
    QString name;
    QString role; ///< AT-SPI's words: "push button", "check box", "text", "label", "menu item", "frame"...
    QString text; ///< The content of a text field or a label.
    QString description;
    QRect geometry;
    QRect viewport; ///< The area to which its ancestors clip it.
    bool enabled = false;
    bool checked = false;
    bool selected = false;
    bool focused = false;
    int depth = 0;

    QPoint center() const { return (geometry.intersects(viewport) ? geometry & viewport : geometry).center(); }
};

/// Reads the controls of one program over a desktop's AT-SPI bus.
/// Open menus are not in a Qt program's tree, so it learns of them from events, and must exist before they open.
class AccessibilityTree : public QObject {
    Q_OBJECT

public:
    /// `program` is the file name of the executable.
    AccessibilityTree(const TestDesktop& desktop, const QString& program);
    ~AccessibilityTree() override;

    /// Each control follows its parent. Open menus come last.
    QList<Control> read();

private slots:
    void stateChanged(const QDBusMessage& event);

private:
    struct Node {
        QString service;
        QString path;
        bool operator==(const Node&) const = default;
    };
    struct Walk {
        QList<Control> controls;
        QList<Node> visited;
    };

    QDBusPendingCall ask(const Node& node, const QString& interface, const QString& method,
                         const QVariantList& arguments = {}) const;
    bool isProgram(const QString& service) const;
    QList<Node> childrenOf(const Node& node) const;
    void visit(const Node& node, QRect viewport, int depth, Walk& walk) const;

    QString m_program;
    double m_scale;
    QRect m_screen;
    QDBusConnection m_bus;
    QList<Node> m_announced;
};

/// Walks what is showing of one process's tree over a desktop's AT-SPI bus, over and over on a thread of its own until
/// it is destroyed, as a screen reader that caches the tree does: it asks a node for each child by its index, up to the
/// number of children that the node had on the last walk, so that the tree may have changed in between.
class ScreenReader {
public:
    ScreenReader(const TestDesktop& desktop, qint64 pid);
    ~ScreenReader();
    Q_DISABLE_COPY_MOVE(ScreenReader)

    /// How many walks have ended.
    int walks() const { return m_walks; }

private:
    /// Blocks this thread until the answer comes; empty when the call failed.
    QVariant call(const QString& service, const QString& path, const QString& interface, const QString& method,
                  const QVariantList& arguments = {}) const;
    void walk(const QString& service, const QString& path, const std::stop_token& stop);

    qint64 m_pid;
    QDBusConnection m_bus;
    /// By path, as found on the last walk.
    QHash<QString, int> m_childCounts;
    std::atomic<int> m_walks = 0;
    std::jthread m_thread;
};

} // namespace tolva::test
