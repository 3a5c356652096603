#include "settings/SettingsView.h"

#include "core/Setting.h"
#include "prompts/PromptStore.h"
#include "settings/SettingsSidebar.h"
#include "settings/history/HistoryTab.h"
#include "settings/panes/AccountTab.h"
#include "settings/panes/Panes.h"
#include "settings/prompts/PromptsSection.h"
#include "settings/shortcuts/ShortcutsTab.h"
#include "ui/Keys.h"
#include "ui/Kit.h"
#include "ui/SettingsForm.h"

#include <QKeyEvent>

namespace tolva {
namespace {

using namespace DesignTokens;
using namespace std::chrono_literals;

constexpr QSize smallestSize{860, 668};
constexpr QSize idealSize{1000, 668};
constexpr int sidebarWidth = 232;
constexpr auto frameSaveDelay = 250ms;

const Setting<QString> savedFrame{"TolvaSettingsWindow"};

Surface* historyPill(SettingsNavigation& navigation) {
    const auto arrow = [](const QString& symbol, const QString& name, const QKeySequence& key, const Action& action) {
        Button* button = iconButton(symbol, 12, name, action)->frame(32, 32)->cornerRadius(12)->foreground(textPrimary);
        onKey(button, key, action);
        return button;
    };
    Button* back = arrow("chevron.left", "Back", Qt::CTRL | Qt::Key_BracketLeft, [&] { navigation.goBack(); });
    Button* forward =
        arrow("chevron.right", "Forward", Qt::CTRL | Qt::Key_BracketRight, [&] { navigation.goForward(); });
    follow(&navigation, &SettingsNavigation::changed, back, [=, &navigation] {
        back->enabled(navigation.canGoBack());
        forward->enabled(navigation.canGoForward());
    });
    return hstack(0, {back, box()->frame(1, 18)->fill(divider), forward})->fill(chromeFill, 12)->border(border);
}

Surface* statusPill() {
    return hstack(8, {box()->frame(8, 8)->fill(success, capsuleRadius), label("Ready", bodyFont, textSecondary)});
}

} // namespace

SettingsView::SettingsView(SettingsServices services, const std::optional<SettingsRoute>& route)
    : AppWindow("Settings", Axis::horizontal), m_services(services),
      m_frameSave(frameSaveDelay, [this] { saveFrame(); }) {
    if (route)
        m_navigation.navigate(route->destination);

    auto* sidebar = new SettingsSidebar{m_navigation, services.account};
    sidebar->fixedWidth(sidebarWidth)->fill(chromeFill, 12)->border(DesignTokens::border);
    setViews({
        box(sidebar)->padding(8),
        vstack(0,
               {
                   hstack(8, {historyPill(m_navigation), spacer(), statusPill()})->padding({8, 8, 24, 8}),
                   zstack()->fillWidth()->fillHeight()->assign(m_detail),
               }),
    });
    sidebar->setFocus();
    follow(&m_navigation, &SettingsNavigation::changed, this, [this] { showPane(); });
    if (route)
        apply(*route);

    stack()->setSizeConstraint(QLayout::SetNoConstraint);
    floatAtOwnSize();
    setSmallestSize(smallestSize);
    if (!restorePlace(QByteArray::fromBase64(savedFrame.get().toLatin1())))
        center(idealSize);
}

SettingsView::~SettingsView() {
    savedFrame.set(saveGeometry().toBase64());
}

void SettingsView::saveFrame() {
    // Before it is shown it has only the frame that it was given, without the window manager's part.
    if (isVisible())
        savedFrame.set(saveGeometry().toBase64());
}

void SettingsView::moveEvent(QMoveEvent* event) {
    AppWindow::moveEvent(event);
    m_frameSave.trigger();
}

void SettingsView::resizeEvent(QResizeEvent* event) {
    AppWindow::resizeEvent(event);
    m_frameSave.trigger();
}

void SettingsView::apply(const SettingsRoute& route) {
    m_navigation.navigate(route.destination);
    if (auto* prompts = qobject_cast<PromptsSection*>(m_detail->views().first()))
        prompts->applyRoute(route);
}

void SettingsView::paintEvent(QPaintEvent* event) {
    AppWindow::paintEvent(event);
    Painter painter(this);
    painter.fillRect(rect(),
                     Fill{DesignTokens::settingsSheenTop, DesignTokens::settingsSheenBottom}.brush(this, rect()));
}

void SettingsView::keyPressEvent(QKeyEvent* event) {
    const bool isReturn = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    auto* button = m_detail->findChild<Button*>(defaultButtonName);
    // The search field has the keyboard until something else takes it, which a click in the sidebar does not.
    const auto* field = qobject_cast<QLineEdit*>(focusWidget());
    const bool isTyping = field && !field->text().isEmpty();
    if (isReturn && button && button->isVisible() && !isTyping)
        button->click();
    else
        AppWindow::keyPressEvent(event);
}

void SettingsView::showPane() {
    setWindowTitle(sectionTitle(m_navigation.selection()));
    m_detail->setViews({expanding(makePane(m_navigation.selection()), Qt::Horizontal | Qt::Vertical)});
}

QWidget* SettingsView::makePane(SettingsSection section) {
    const Navigate navigate = [this](SettingsSection target) { m_navigation.navigate(target); };
    switch (section) {
    case SettingsSection::general: return generalTab(m_services.prompts, navigate);
    case SettingsSection::shortcuts: return new ShortcutsTab{m_services.prompts, navigate};
    case SettingsSection::sharing: return sharingTab(m_services.sharePreferences);
    case SettingsSection::account: return new AccountTab{m_services.account, m_services.sync};
    case SettingsSection::dictation: return dictationTab(navigate);
    case SettingsSection::recording: return recordingTab(navigate);
    case SettingsSection::screenshots: return screenshotsTab(navigate);
    case SettingsSection::tolvaBar: return tolvaBarTab(navigate);
    case SettingsSection::quickActions: return quickActionsTab(navigate);
    case SettingsSection::quickChat: return quickChatTab(navigate);
    case SettingsSection::models: return modelsTab();
    case SettingsSection::prompts: return new PromptsSection{m_services.prompts};
    case SettingsSection::history: return new HistoryTab{m_services.conversations, m_services.dictations};
    case SettingsSection::advanced: return new SettingsForm{sectionTitle(section), {}};
    case SettingsSection::about: return aboutSection(m_services.updater);
    }
    Q_UNREACHABLE();
}

} // namespace tolva
