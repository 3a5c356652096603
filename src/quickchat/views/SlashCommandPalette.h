#pragma once

#include "ui/Kit.h"
#include "ui/LazyList.h"

namespace tolva {

class SlashPaletteCoordinator;

/// The "/" palette: what was written before the slash, the commands that match, and the keys that work.
class SlashCommandPalette : public Surface {
public:
    /// It shows fewer rows at a time where `room` is too low for all six.
    SlashCommandPalette(SlashPaletteCoordinator& coordinator, int room);

private:
    struct Entry;
    class EntryView;

    QWidget* header();
    void refresh();
    void centerSelection();

    SlashPaletteCoordinator& m_coordinator;
    qsizetype m_visibleRows;
    Surface* m_header = nullptr;
    Label* m_preview = nullptr;
    Surface* m_emptyState = nullptr;
    LazyList<Entry, EntryView>* m_list = nullptr;
    AnimatedValue m_scrollOffset;
};

} // namespace tolva
