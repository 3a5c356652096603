#pragma once

#include "settings/prompts/PromptLibrary.h"
#include "ui/Motion.h"
#include "ui/Surface.h"

namespace tolva {

class Button;
class Menu;
class TolvaIcon;

/// One prompt in the list: its name, its alias and its hotkey, both editable in place, and a menu.
class PromptLibraryRow : public Surface {
    Q_OBJECT

public:
    /// How far the hover fill reaches beyond the columns, at either side.
    static constexpr int overhang = 8;

    PromptLibraryRow(PromptLibrary library, const AIAction& action, Action onOpen);

    void setAction(const AIAction& action);
    void setMovable(bool canMoveUp, bool canMoveDown);

private:
    void showName();
    void showAlias();
    void showHover(qreal amount);
    void beginAliasEdit();
    void fillMenu(Menu& menu);

    PromptLibrary m_library;
    AIAction m_action;
    Action m_onOpen;
    bool m_canMoveUp = false;
    bool m_canMoveDown = false;
    bool m_isEditingAlias = false;

    Button* m_open = nullptr;
    Surface* m_nameCell = nullptr;
    TolvaIcon* m_chevron = nullptr;
    Surface* m_aliasCell = nullptr;
    Button* m_hotkeyField = nullptr;
    Button* m_menuButton = nullptr;
    AnimatedValue m_hover;
};

/// The titles of the rows' columns.
Surface* promptColumnHeader();

} // namespace tolva
