#pragma once

#include "core/Async.h"
#include "core/PreferencesManager.h"
#include "overlay/QuickActionRecents.h"
#include "selection/SelectionEvent.h"
#include "ui/SettingsRoute.h"

#include <QObject>

namespace tolva {

class AIClient;

/// One showing of the overlay: the prompts on offer and, once one runs, its answer. It owns no window, and asks its
/// owner by signals for whatever reaches beyond it.
class OverlayViewModel : public QObject {
    Q_OBJECT

public:
    enum class State {
        /// The picker, in one of its stages.
        chips,
        /// A prompt runs and nothing has arrived yet.
        loading,
        /// The answer, or as much of it as has arrived.
        result,
        error,
    };

    enum class Stage { collapsed, menu, list };

    /// An entry of the picker that the keyboard can reach.
    struct Row {
        enum class Kind { action, allActions, newPrompt };

        Kind kind = Kind::action;
        AIAction action{};
    };

    OverlayViewModel(AIClient& client, QList<AIAction> actions, SelectionEvent selection, QuickActionsStyle style);

    State state() const { return m_state; }
    QuickActionsStyle style() const { return m_style; }

    const SelectionEvent& selection() const { return m_selection; }
    void setSelection(SelectionEvent selection);

    // Picking a prompt

    Stage stage() const { return m_stage; }
    /// Whether the menu or the list is showing.
    bool isPickerOpen() const { return m_state == State::chips && m_stage != Stage::collapsed; }

    const QList<AIAction>& actions() const { return m_actions; }
    /// At most three prompts, the recent ones first.
    QList<AIAction> chipActions() const;
    /// The prompts that match the query.
    QuickActionRecents::Sections listSections() const;
    QList<Row> rows() const;

    const QString& query() const { return m_query; }
    void setQuery(const QString& query);

    int highlightedIndex() const { return m_highlightedIndex; }
    std::optional<Row> highlightedRow() const;
    void setHighlightedIndex(int index);
    /// Wraps at both ends.
    void moveHighlight(int step);

    void expand();
    void showAllActions();
    /// Goes back one stage. False when there is none to go back to.
    bool goBack();
    void activate(const Row& row);

    // Running it

    bool isStreaming() const { return m_isStreaming; }
    const QString& answer() const { return m_answer; }
    /// Why the run failed. An answer that failed partway keeps what arrived, in the `result` state.
    const QString& errorMessage() const { return m_errorMessage; }
    /// What the user should know about the answer that is showing; usually empty.
    const QString& notice() const { return m_notice; }
    void setNotice(const QString& notice);

    bool isPinned() const { return m_isPinned; }
    void togglePin();

    /// Replaces any run that is under way.
    void run(AIAction action);
    void retry();
    /// Keeps what has arrived, and goes back to the picker when that is nothing.
    void stop();
    /// Asks for the answer to be pasted, without its Markdown marks.
    void apply();
    void discard();
    /// Asks for the settings of the prompt that ran.
    void editPrompt();

signals:
    /// The state is another, or the stream has started or ended.
    void stateChanged();
    void selectionChanged();
    void stageChanged();
    void queryChanged();
    void highlightChanged();
    /// Follows `highlightChanged` when it was the keyboard that moved the highlight.
    void highlightMovedByKeyboard();
    void answerChanged();
    void noticeChanged();
    void pinChanged();

    /// `isByUser` when the user asked for it, rather than a prompt whose output replaces.
    void applyRequested(const QString& text, bool isByUser);
    void dismissRequested();
    void settingsRequested(const tolva::SettingsRoute& route);

private:
    void setState(State state, bool isStreaming);
    void setStage(Stage stage);
    void fail(const QString& message);
    Task<> streamAnswer(AIAction action, std::stop_token stop);
    void handleOutput(const AIAction& action);

    AIClient& m_client;
    const QList<AIAction> m_actions;
    const QuickActionsStyle m_style;
    SelectionEvent m_selection;
    State m_state = State::chips;

    Stage m_stage = Stage::collapsed;
    QString m_query;
    int m_highlightedIndex = 0;

    std::optional<AIAction> m_currentAction;
    bool m_isStreaming = false;
    bool m_isPinned = true;
    QString m_answer;
    QString m_errorMessage;
    QString m_notice;

    TaskScope m_run;
};

} // namespace tolva
