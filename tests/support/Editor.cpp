#include "support/Editor.h"

#include "support/Require.h"

#include <QFile>

#include <csignal>

namespace tolva::test {

namespace {

/// The page reports its text in its title, which needs no help from accessibility.
const QString titlePrefix = "text=";
const QString pageTemplate = R"(<!doctype html><meta charset="utf-8">
<style>body { margin: 0; padding: 20px; font: 16px/20px sans-serif }
textarea { display: block; width: 100%; height: 300px; padding: 0; border: 0; font: inherit }</style>
<body>%1<script>
const element = document.getElementById("text") ?? document.body;
const report = () => document.title = "text=" + encodeURIComponent(element.value ?? element.innerText) + ";";
element.focus();
addEventListener("input", report);
requestAnimationFrame(() => requestAnimationFrame(report));
</script>)";
constexpr QPoint firstLineOfPage{21, 30};
constexpr QPoint firstLineOfTerminal{3, 9};
constexpr QPoint firstLineOfEditor{3, 11};

QString programOf(EditorKind kind) {
    return QStringList{"mousepad", "featherpad", "xterm", "chromium"}.at(int(kind));
}

QString textArea(const QString& text) {
    return "<textarea id=\"text\" spellcheck=\"false\">\n" + text.toHtmlEscaped() + "</textarea>";
}

/// The largest text control is the document.
std::optional<Control> findDocument(AccessibilityTree& tree, QRect window) {
    std::optional<Control> largest;
    for (const Control& control : tree.read())
        if (control.role == "text" && window.contains(control.geometry.center()) &&
            (!largest || control.geometry.height() > largest->geometry.height()))
            largest = control;
    return largest;
}

} // namespace

std::ostream& operator<<(std::ostream& stream, EditorKind kind) {
    return stream << programOf(kind).toStdString();
}

Editor::Editor(const TestDesktop& desktop, EditorKind kind, const QString& text)
    : Editor{desktop, kind, Document{kind == EditorKind::chromium ? pageTemplate.arg(textArea(text)) : text}} {}

Editor Editor::page(const TestDesktop& desktop, const QString& body) {
    return {desktop, EditorKind::chromium, Document{pageTemplate.arg(body)}};
}

Editor::Editor(const TestDesktop& desktop, EditorKind kind, const Document& document)
    : m_desktop{desktop}, m_kind{kind}, m_folder{desktop.folder() + "/tmp/editor-XXXXXX"} {
    // Chromium's helpers go on writing for a moment after it is killed, so the desktop removes the folder.
    m_folder.setAutoRemove(false);
    QFile file{documentPath()};
    if (!file.open(QFile::WriteOnly) || file.write(document.content.toUtf8()) < 0 || !file.flush())
        throw StepFailed{"Could not write " + documentPath()};

    // Settings of its own keep an editor from offering to restore the last one's session.
    QProcessEnvironment environment = desktop.environment();
    environment.insert("XDG_CONFIG_HOME", m_folder.filePath("config"));
    environment.insert("XDG_DATA_HOME", m_folder.filePath("data"));
    // Chromium would multiply this with the display's own scale.
    if (kind == EditorKind::chromium)
        environment.remove("GDK_SCALE");
    m_process.setProcessChannelMode(QProcess::MergedChannels);
    m_process.setStandardOutputFile(desktop.folder() + "/logs/" + programOf(kind) + ".log", QProcess::Append);
    startCommand(m_process, command(), environment);
    focus();
}

Editor::~Editor() {
    m_process.kill();
    m_process.waitForFinished();
}

QString Editor::documentPath() const {
    return m_folder.filePath(m_kind == EditorKind::chromium ? "document.html" : "document.txt");
}

QStringList Editor::command() const {
    switch (m_kind) {
    case EditorKind::mousepad: return {"mousepad", "--disable-server", documentPath()};
    case EditorKind::featherpad: return {"featherpad", "--standalone", documentPath()};
    case EditorKind::xterm:
        return {
            "xterm",       "-fa", "Monospace",
            "-fs",         "11",  "-e",
            "sh",          "-c",  R"(stty -icanon; cat "$0"; printf '\n\033]2;document.txt\007'; exec cat >"$0.input")",
            documentPath()};
    case EditorKind::chromium:
        // The sandbox cannot start as root or in most containers, and this browser only opens the test's own page.
        return {"chromium",
                "--no-sandbox",
                "--test-type",
                "--no-first-run",
                "--disable-gpu",
                "--disable-extensions",
                "--disable-background-networking",
                "--disable-component-update",
                "--password-store=basic",
                "--window-size=800,500",
                "--window-position=300,200",
                "--user-data-dir=" + m_folder.filePath("profile"),
                "--app=file://" + documentPath()};
    }
    return {};
}

/// The title tells when the document has been loaded.
std::optional<WindowInfo> Editor::findWindow() const {
    for (const WindowInfo& window : m_desktop.screen().windows())
        if (window.managed && window.pid == pid() &&
            window.title.contains(m_kind == EditorKind::chromium ? titlePrefix : "document.txt"))
            return window;
    return {};
}

WindowInfo Editor::window() const {
    return require("the window of " + programOf(m_kind), [this] { return findWindow(); });
}

void Editor::focus() const {
    m_desktop.activate(window());
}

Control Editor::documentControl() const {
    if (!m_tree)
        m_tree = std::make_unique<AccessibilityTree>(m_desktop, programOf(m_kind));
    return require("the document of " + programOf(m_kind), [this] { return findDocument(*m_tree, window().geometry); });
}

QString Editor::text() const {
    if (m_kind == EditorKind::chromium)
        return QUrl::fromPercentEncoding(window().title.section(titlePrefix, 1).section(';', 0, 0).toUtf8());
    if (m_kind != EditorKind::xterm)
        return documentControl().text;
    QFile input{documentPath() + ".input"};
    return input.open(QFile::ReadOnly) ? QString::fromUtf8(input.readAll()) : QString{};
}

void Editor::waitForText(const QString& expected) const {
    if (!waitUntil([&] { return text() == expected; }))
        throw StepFailed{QString{R"(%1 holds "%2" and not "%3")"}.arg(programOf(m_kind), text(), expected)};
}

QPoint Editor::startOfText() const {
    const double scale = m_desktop.scale();
    switch (m_kind) {
    case EditorKind::chromium: return window().geometry.topLeft() + firstLineOfPage * scale;
    case EditorKind::xterm: return window().geometry.topLeft() + firstLineOfTerminal;
    default: return documentControl().geometry.topLeft() + firstLineOfEditor * scale;
    }
}

void Editor::selectAll() const {
    if (m_kind == EditorKind::xterm)
        return dragAcrossFirstLine();
    m_desktop.press("ctrl+a");
}

void Editor::dragAcrossFirstLine() const {
    constexpr int clearOfScrollBar = 50;
    const QPoint start = startOfText();
    m_desktop.drag(start, {window().geometry.right() - clearOfScrollBar, start.y()});
}

void Editor::freeze() const {
    ::kill(pid_t(pid()), SIGSTOP);
}

void Editor::thaw() const {
    ::kill(pid_t(pid()), SIGCONT);
}

} // namespace tolva::test
