#pragma once

#include "settings/prompts/PromptLibrary.h"
#include "ui/Motion.h"
#include "ui/SettingsRoute.h"
#include "ui/Surface.h"

namespace tolva {

class ViewSwitcher;

/// The Prompts pane: the list of the library, or the editor of one prompt in its place.
class PromptsSection : public Surface {
    Q_OBJECT

public:
    explicit PromptsSection(PromptStore& store);

    /// Opens the prompt that the route names, or a new one.
    void applyRoute(const SettingsRoute& route);

private:
    void createPrompt();
    void openEditor(const QUuid& id);
    void showList();
    Curve switchingCurve() const;

    PromptLibrary m_library;
    std::optional<QUuid> m_editingID;
    /// Outlasts a visit to the editor.
    QString m_searchText;
    ViewSwitcher* m_switcher;
};

} // namespace tolva
