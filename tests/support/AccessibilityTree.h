#pragma once

#include <QDBusConnection>
#include <QDBusMessage>
#include <QObject>
#include <QRect>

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

} // namespace tolva::test
