#include "overlay/OverlayViewModel.h"

#include "ai/AIClient.h"
#include "core/Logger.h"
#include "core/Text.h"
#include "markdown/PlainText.h"
#include "platform/Clipboard.h"

namespace tolva {
namespace {

const Logger logger{"OverlayVM"};

constexpr qsizetype maximumChipCount = 3;

bool matches(const AIAction& action, const QString& query) {
    return action.name.contains(query, Qt::CaseInsensitive) ||
           (action.alias && action.alias->contains(query, Qt::CaseInsensitive));
}

} // namespace

OverlayViewModel::OverlayViewModel(AIClient& client, QList<AIAction> actions, SelectionEvent selection,
                                   QuickActionsStyle style)
    : m_client(client), m_actions(std::move(actions)), m_style(style), m_selection(std::move(selection)) {}

void OverlayViewModel::setSelection(SelectionEvent selection) {
    m_selection = std::move(selection);
    emit selectionChanged();
}

QList<AIAction> OverlayViewModel::chipActions() const {
    const auto [recent, others] = QuickActionRecents::ordered(m_actions);
    return (recent + others).mid(0, maximumChipCount);
}

QuickActionRecents::Sections OverlayViewModel::listSections() const {
    auto sections = QuickActionRecents::ordered(m_actions);
    const auto isFilteredOut = [query = m_query.trimmed()](const AIAction& action) { return !matches(action, query); };
    sections.recent.removeIf(isFilteredOut);
    sections.others.removeIf(isFilteredOut);
    return sections;
}

QList<OverlayViewModel::Row> OverlayViewModel::rows() const {
    const auto rowsOf = [](const QList<AIAction>& actions) {
        QList<Row> rows;
        for (const AIAction& action : actions)
            rows.append({Row::Kind::action, action});
        return rows;
    };
    switch (m_stage) {
    case Stage::collapsed: return rowsOf(chipActions());
    case Stage::menu: return rowsOf(chipActions()) << Row{Row::Kind::allActions};
    case Stage::list: {
        const auto [recent, others] = listSections();
        return rowsOf(recent + others) << Row{Row::Kind::newPrompt};
    }
    }
    Q_UNREACHABLE();
}

void OverlayViewModel::setQuery(const QString& query) {
    if (std::exchange(m_query, query) == query)
        return;
    setHighlightedIndex(0);
    emit queryChanged();
}

std::optional<OverlayViewModel::Row> OverlayViewModel::highlightedRow() const {
    const QList<Row> all = rows();
    if (m_highlightedIndex < 0 || m_highlightedIndex >= all.size())
        return std::nullopt;
    return all[m_highlightedIndex];
}

void OverlayViewModel::setHighlightedIndex(int index) {
    if (std::exchange(m_highlightedIndex, index) != index)
        emit highlightChanged();
}

void OverlayViewModel::moveHighlight(int step) {
    const int count = static_cast<int>(rows().size());
    if (count == 0)
        return;
    setHighlightedIndex(((m_highlightedIndex + step) % count + count) % count);
    emit highlightMovedByKeyboard();
}

void OverlayViewModel::expand() {
    if (m_state == State::chips && m_stage == Stage::collapsed)
        setStage(m_style == QuickActionsStyle::dot ? Stage::menu : Stage::list);
}

void OverlayViewModel::showAllActions() {
    if (m_state == State::chips)
        setStage(Stage::list);
}

bool OverlayViewModel::goBack() {
    if (!isPickerOpen())
        return false;
    setStage(m_stage == Stage::list && m_style == QuickActionsStyle::dot ? Stage::menu : Stage::collapsed);
    return true;
}

void OverlayViewModel::activate(const Row& row) {
    switch (row.kind) {
    case Row::Kind::action: return run(row.action);
    case Row::Kind::allActions: return showAllActions();
    case Row::Kind::newPrompt:
        logger.info("＋ new prompt → settings");
        emit settingsRequested(SettingsRoute::newPrompt());
        emit dismissRequested();
    }
}

void OverlayViewModel::setNotice(const QString& notice) {
    if (std::exchange(m_notice, notice) != notice)
        emit noticeChanged();
}

void OverlayViewModel::togglePin() {
    m_isPinned = !m_isPinned;
    emit pinChanged();
}

void OverlayViewModel::run(AIAction action) {
    logger.info("▶︎ run action: " + action.name);
    QuickActionRecents::record(action);
    m_currentAction = action;
    streamAnswer(std::move(action), m_run.restart());
}

void OverlayViewModel::retry() {
    if (m_currentAction)
        run(*m_currentAction);
}

void OverlayViewModel::stop() {
    logger.info("⏹ stop stream (keep partial)");
    m_run.cancel();
    if (m_state != State::loading)
        return setState(m_state, false);
    m_currentAction.reset();
    setState(State::chips, false);
}

void OverlayViewModel::apply() {
    if (m_state != State::result)
        return;
    const QString plain = plainTextFromMarkdown(m_answer);
    logger.info(QString{"✓ apply result (%1 md chars → %2 plain)"}.arg(Text::count(m_answer)).arg(Text::count(plain)));
    emit applyRequested(plain, true);
}

void OverlayViewModel::discard() {
    logger.info("✕ discard");
    m_run.cancel();
    setState(m_state, false);
    emit dismissRequested();
}

void OverlayViewModel::editPrompt() {
    if (m_currentAction)
        emit settingsRequested(SettingsRoute::editPrompt(m_currentAction->id));
}

void OverlayViewModel::setState(State state, bool isStreaming) {
    if (m_state == state && m_isStreaming == isStreaming)
        return;
    m_state = state;
    m_isStreaming = isStreaming;
    emit stateChanged();
}

void OverlayViewModel::setStage(Stage stage) {
    m_stage = stage;
    setHighlightedIndex(0);
    if (stage != Stage::list)
        setQuery({});
    emit stageChanged();
}

void OverlayViewModel::fail(const QString& message) {
    m_errorMessage = message;
    setState(State::error, false);
}

Task<> OverlayViewModel::streamAnswer(AIAction action, std::stop_token stop) {
    m_answer.clear();
    m_errorMessage.clear();
    emit answerChanged();
    setNotice({});
    setState(State::loading, true);

    const QString model = action.modelOverride.value_or(PreferencesManager::anthropicModel.get());
    const auto stream = m_client.streamAction(action, m_selection.text, model);
    while (const auto delta = co_await stream->next(stop)) {
        m_answer += *delta;
        emit answerChanged();
        setState(State::result, true);
    }

    const Result<AnswerEnd>& end = stream->outcome();
    if (!end) {
        logger.error("Stream failed: " + end.error().description());
        // What has arrived stays to be read and copied. Like a fragment, only the user may apply it.
        if (!m_answer.isEmpty()) {
            m_errorMessage = end.error().description();
            co_return setState(State::result, false);
        }
        co_return fail(end.error().description());
    }
    if (m_answer.isEmpty())
        co_return fail("Empty response from the model.");

    setState(State::result, false);
    // Only the user can tell whether a fragment is good enough to take the place of their text.
    if (*end == AnswerEnd::cutShort)
        setNotice("The answer was cut short.");
    else
        handleOutput(action);
}

void OverlayViewModel::handleOutput(const AIAction& action) {
    switch (action.output) {
    case PromptOutput::review: break;
    case PromptOutput::replace:
        logger.info(QString{"→ output: replace selection (%1)"}.arg(action.name));
        emit applyRequested(m_answer, false);
        break;
    case PromptOutput::copy:
        logger.info(QString{"→ output: copy to clipboard (%1)"}.arg(action.name));
        copyToClipboard(m_answer);
        emit dismissRequested();
        break;
    }
}

} // namespace tolva
