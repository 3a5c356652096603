#include "support/TestDesktop.h"

#include "support/Require.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>

#include <xcb/randr.h>
#include <xcb/xcbext.h>

#include <csignal>

namespace tolva::test {

namespace {

constexpr int glideSteps = 8;
constexpr int doubleClickDistance = 20;
constexpr auto doubleClickInterval = 450ms;

TestDesktop* currentDesktop = nullptr;

QString number(qint64 value) {
    return QString::number(value);
}

QString number(Button button) {
    return QString::number(int(button));
}

QString nameOf(Selection selection) {
    return selection == Selection::clipboard ? "clipboard" : "primary";
}

QStringList linesOf(const QString& path) {
    QFile file{path};
    return file.open(QFile::ReadOnly) ? QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts)
                                      : QStringList{};
}

/// Blocks and needs no event loop: a desktop starts before the QApplication and stops after it.
CommandResult runScript(const QStringList& arguments) {
    QProcess process;
    process.start(TestDesktop::script(), arguments);
    const bool finished = process.waitForFinished(-1);
    return {finished ? process.exitCode() : -1, process.readAllStandardOutput(), process.readAllStandardError()};
}

QString start(const DesktopOptions& options) {
    QStringList arguments{"start"};
    arguments << "--owner" << number(QCoreApplication::applicationPid());
    arguments << "--size" << number(options.size.width()) + "x" + number(options.size.height());
    arguments << "--scale" << QString::number(options.scale);
    arguments << "--wm" << options.windowManager << "--layout" << options.keyboardLayout;
    const std::pair<bool, const char*> parts[] = {
        {options.compositor, "--no-compositor"},
        {options.tray, "--no-tray"},
        {options.keyring, "--no-keyring"},
        {options.sound, "--no-sound"},
        {options.accessibilityBus, "--no-accessibility-bus"},
        {options.accessibilityEnabled, "--accessibility-off"},
    };
    for (const auto& [wanted, flag] : parts)
        if (!wanted)
            arguments << flag;
    if (!options.clipboardManager.isEmpty())
        arguments << "--clipboard-manager" << options.clipboardManager;

    const CommandResult result = runScript(arguments);
    if (result.exitCode != 0)
        throw StepFailed{"The desktop did not start. " + QString::fromUtf8(result.errors)};
    return QString::fromUtf8(result.output).trimmed();
}

} // namespace

TestDesktop::TestDesktop(const DesktopOptions& options) : TestDesktop{start(options)} {
    m_owned = true;
}

TestDesktop::TestDesktop(const QString& folder)
    : m_folder{folder}, m_environment{QProcessEnvironment::systemEnvironment()} {
    const QStringList variables = linesOf(folder + "/environment");
    if (variables.isEmpty())
        throw StepFailed{"There is no desktop in \"" + folder + "\""};
    for (const QString& line : variables) {
        if (line.contains('='))
            m_environment.insert(line.section('=', 0, 0), line.section('=', 1));
        else
            m_environment.remove(line);
    }
    m_screen = std::make_unique<Screen>(m_environment.value("DISPLAY"));
}

TestDesktop::~TestDesktop() {
    if (currentDesktop == this)
        currentDesktop = nullptr;
    m_screen.reset();
    if (m_owned)
        runScript({"--in", m_folder, "stop"});
}

QString TestDesktop::script() {
    return TOLVA_DESKTOP_SCRIPT;
}

TestDesktop& TestDesktop::current() {
    if (!currentDesktop)
        throw StepFailed{"This test program does not run on a desktop"};
    return *currentDesktop;
}

void TestDesktop::makeCurrent() {
    currentDesktop = this;
    for (const QString& line : linesOf(m_folder + "/environment")) {
        const QByteArray name = line.section('=', 0, 0).toUtf8();
        if (name.endsWith("HOME"))
            continue;
        if (line.contains('='))
            qputenv(name.constData(), line.section('=', 1).toUtf8());
        else
            qunsetenv(name.constData());
    }
}

void TestDesktop::add(const QString& part) {
    run({script(), "--in", m_folder, "add", part});
}

void TestDesktop::setKeyboardLayout(const QString& layout) const {
    run({"setxkbmap", layout});
    m_screen->waitForWindowManager();
}

void TestDesktop::endDisplay() {
    ::kill(linesOf(m_folder + "/display.pid").first().toInt(), SIGTERM);
}

void TestDesktop::stopCompositor() {
    ::kill(linesOf(m_folder + "/run/compositor.pid").first().toInt(), SIGTERM);
}

void TestDesktop::arrangeDisplays(const QList<std::pair<QString, QRect>>& displays) const {
    constexpr double millimetresPerPixel = 25.4 / 96;
    xcb_connection_t* connection = xcb_connect(qPrintable(m_environment.value("DISPLAY")), nullptr);
    const auto closing = qScopeGuard([&] { xcb_disconnect(connection); });
    if (xcb_connection_has_error(connection))
        throw StepFailed{"Could not connect to the display"};
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    const std::unique_ptr<xcb_randr_get_screen_resources_current_reply_t, decltype(&free)> resources{
        xcb_randr_get_screen_resources_current_reply(connection,
                                                     xcb_randr_get_screen_resources_current(connection, root), nullptr),
        &free};
    const std::unique_ptr<xcb_randr_get_monitors_reply_t, decltype(&free)> monitors{
        xcb_randr_get_monitors_reply(connection, xcb_randr_get_monitors(connection, root, false), nullptr), &free};
    if (!resources || !monitors || resources->num_outputs < 1)
        throw StepFailed{"The display has no outputs to divide"};
    const xcb_randr_output_t output = xcb_randr_get_screen_resources_current_outputs(resources.get())[0];

    xcb_grab_server(connection);
    for (auto each = xcb_randr_get_monitors_monitors_iterator(monitors.get()); each.rem > 0;
         xcb_randr_monitor_info_next(&each))
        xcb_randr_delete_monitor(connection, root, each.data->name);
    for (qsizetype index = 0; index < displays.size(); ++index) {
        const auto& [name, frame] = displays[index];
        const QByteArray bytes = name.toUtf8();
        xcb_intern_atom_reply_t* const atom = xcb_intern_atom_reply(
            connection, xcb_intern_atom(connection, false, static_cast<uint16_t>(bytes.size()), bytes.constData()),
            nullptr);
        if (!atom)
            throw StepFailed{"The connection to the display was lost"};
        // libxcb's own xcb_randr_set_monitor makes a request that closes the connection for its length.
        struct {
            xcb_randr_set_monitor_request_t header;
            xcb_randr_monitor_info_t info;
            xcb_randr_output_t output;
        } request{{.window = root},
                  {.name = atom->atom,
                   .primary = index == 0,
                   .nOutput = static_cast<uint16_t>(index == 0 ? 1 : 0),
                   .x = static_cast<int16_t>(frame.x()),
                   .y = static_cast<int16_t>(frame.y()),
                   .width = static_cast<uint16_t>(frame.width()),
                   .height = static_cast<uint16_t>(frame.height()),
                   .width_in_millimeters = static_cast<uint32_t>(frame.width() * millimetresPerPixel),
                   .height_in_millimeters = static_cast<uint32_t>(frame.height() * millimetresPerPixel)},
                  output};
        free(atom);
        const size_t size = sizeof request - (index == 0 ? 0 : sizeof request.output);
        iovec parts[3] = {{}, {}, {&request, size}};
        const xcb_protocol_request_t kind{
            .count = 1, .ext = &xcb_randr_id, .opcode = XCB_RANDR_SET_MONITOR, .isvoid = 1};
        xcb_send_request(connection, 0, parts + 2, &kind);
    }
    xcb_ungrab_server(connection);
    free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
}

QByteArray TestDesktop::run(const QStringList& command, const QByteArray& input) const {
    const CommandResult result = runCommand(command, m_environment, input);
    if (result.exitCode != 0)
        throw StepFailed{command.join(' ') + " failed: " + QString::fromUtf8(result.errors)};
    return result.output;
}

void TestDesktop::xdotool(const QStringList& arguments) const {
    run(QStringList{"xdotool"} + arguments);
}

void TestDesktop::press(const QString& keys) const {
    xdotool(QStringList{"key"} + keys.split(' '));
}

void TestDesktop::keyDown(const QString& keys) const {
    xdotool(QStringList{"keydown"} + keys.split(' '));
}

void TestDesktop::keyUp(const QString& keys) const {
    xdotool(QStringList{"keyup"} + keys.split(' '));
}

void TestDesktop::type(const QString& text) const {
    xdotool({"type", "--", text});
}

void TestDesktop::movePointer(QPoint position) const {
    xdotool({"mousemove", number(position.x()), number(position.y())});
}

void TestDesktop::click(QPoint position, Button button, int times) const {
    if ((position - m_lastClick).manhattanLength() <= doubleClickDistance)
        requireThat("a click is no double click", [this] { return m_doubleClick.hasExpired(); });
    xdotool({"mousemove", number(position.x()), number(position.y()), "click", "--repeat", number(times), "--delay",
             "20", number(button)});
    m_lastClick = position;
    m_doubleClick.setRemainingTime(doubleClickInterval);
}

void TestDesktop::buttonDown(Button button) const {
    xdotool({"mousedown", number(button)});
}

void TestDesktop::buttonUp(Button button) const {
    xdotool({"mouseup", number(button)});
}

void TestDesktop::glidePointer(QPoint to) const {
    const QPoint from = m_screen->pointer();
    QStringList moves;
    for (int step = 1; step <= glideSteps; ++step) {
        const QPoint position = from + (to - from) * (double(step) / glideSteps);
        moves << "mousemove" << number(position.x()) << number(position.y()) << "sleep" << "0.01";
    }
    xdotool(moves);
}

void TestDesktop::drag(QPoint from, QPoint to) const {
    movePointer(from);
    buttonDown();
    glidePointer(to);
    buttonUp();
}

void TestDesktop::dragAndDrop(QPoint from, QPoint to) const {
    movePointer(from);
    buttonDown();
    glidePointer(to);
    const bool accepted = waitUntil([this] { return m_screen->cursorName().startsWith("dnd-"); });
    buttonUp();
    if (!accepted)
        throw StepFailed{"Nothing at the drop's end took it; the cursor is \"" + m_screen->cursorName() + "\""};
}

void TestDesktop::scroll(QPoint position, int notches) const {
    xdotool({"mousemove", number(position.x()), number(position.y()), "click", "--repeat", number(std::abs(notches)),
             "--delay", "10", notches > 0 ? "5" : "4"});
}

QByteArray TestDesktop::read(Selection selection, const QString& type) const {
    return runCommand({"xclip", "-out", "-selection", nameOf(selection), "-target", type}, m_environment).output;
}

void TestDesktop::write(Selection selection, const QByteArray& data, const QString& type) const {
    run({"xclip", "-in", "-selection", nameOf(selection), "-target", type}, data);
    requireThat("the selection holds the new data", [&] { return read(selection, type) == data; });
}

WindowInfo TestDesktop::waitForWindow(const QString& text) const {
    return require("the window \"" + text + "\"", [&] { return m_screen->window(text); });
}

void TestDesktop::activate(const WindowInfo& window) const {
    xdotool({"windowactivate", number(window.id)});
    requireThat("\"" + window.title + "\" has the focus",
                [&] { return m_screen->focusedWindow().value_or(WindowInfo{}).id == window.id; });
}

void TestDesktop::turnIntoDesktopIcons(const WindowInfo& window) const {
    const QString id = QString::number(window.id);
    run({"xdotool", "windowunmap", "--sync", id});
    requireThat("the window manager has let go of it",
                [&] { return !run({"wmctrl", "-l"}).contains(QByteArray::number(window.id, 16)); });
    run({"xprop", "-id", id, "-f", "_NET_WM_WINDOW_TYPE", "32a", "-set", "_NET_WM_WINDOW_TYPE",
         "_NET_WM_WINDOW_TYPE_DESKTOP"});
    run({"xdotool", "windowmap", "--sync", id});
}

void TestDesktop::close(const WindowInfo& window) const {
    run({"wmctrl", "-i", "-c", number(window.id)});
}

QList<QUrl> TestDesktop::openedLinks() const {
    return QUrl::fromStringList(linesOf(m_folder + "/opened-links"));
}

void TestDesktop::playIntoMicrophone(const QString& file) const {
    run({"paplay", "--device=microphone_feed", "--latency-msec=100", file});
}

} // namespace tolva::test
