#pragma once

#include "ui/Kit.h"
#include "ui/LazyList.h"

namespace tolva {

class SlashPaletteCoordinator;

/// The "/" palette: what was written before the slash, the commands that match, and the keys that work.
class SlashCommandPalette : public Surface {
public:
    explicit SlashCommandPalette(SlashPaletteCoordinator& coordinator);

private:
    struct Entry;
    class EntryView;

    QWidget* header();
    void refresh();
    void centerSelection();

    SlashPaletteCoordinator& m_coordinator;
    Surface* m_header = nullptr;
    Label* m_preview = nullptr;
    Surface* m_emptyState = nullptr;
    LazyList<Entry, EntryView>* m_list = nullptr;
    AnimatedValue m_scrollOffset;
};

} // namespace tolva
