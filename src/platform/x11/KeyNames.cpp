#include "platform/x11/KeyNames.h"

#include <QChar>

#include <algorithm>
#include <limits>
#include <string_view>

namespace tolva::x11 {
namespace {

struct KeyRow {
    xkb_keycode_t firstKey;
    std::string_view symbols;
};

constexpr KeyRow americanRows[] = {
    {10, "1234567890-="},
    {24, "qwertyuiop[]"},
    {38, "asdfghjkl;'`"},
    {51, "\\zxcvbnm,./"},
};

xkb_keysym_t americanSymbol(xkb_keycode_t key) {
    for (const auto& [firstKey, symbols] : americanRows) {
        if (key >= firstKey && key - firstKey < symbols.size())
            return static_cast<xkb_keysym_t>(symbols[key - firstKey]);
    }
    return XKB_KEY_NoSymbol;
}

bool isDigit(xkb_keysym_t symbol) {
    const char32_t character = xkb_keysym_to_utf32(symbol);
    return character >= '0' && character <= '9';
}

bool isLatinOrNeutral(xkb_keysym_t symbol) {
    return QChar::script(char32_t{xkb_keysym_to_utf32(symbol)}) <= QChar::Script_Latin;
}

xkb_keysym_t symbolInLayout(xkb_keymap* keymap, xkb_layout_index_t layout, xkb_keycode_t key) {
    const auto atLevel = [&](xkb_level_index_t level) -> xkb_keysym_t {
        const xkb_keysym_t* symbols = nullptr;
        return xkb_keymap_key_get_syms_by_level(keymap, key, layout, level, &symbols) > 0 ? symbols[0] : 0;
    };
    return !isDigit(atLevel(0)) && isDigit(atLevel(1)) ? atLevel(1) : xkb_keysym_to_lower(atLevel(0));
}

} // namespace

QList<xkb_keysym_t> symbolsOfKey(xkb_keymap* keymap, xkb_layout_index_t activeLayout, xkb_keycode_t key) {
    QList<xkb_keysym_t> symbols{symbolInLayout(keymap, activeLayout, key)};
    for (xkb_layout_index_t layout = 0; layout < xkb_keymap_num_layouts(keymap); ++layout) {
        if (layout != activeLayout)
            symbols << symbolInLayout(keymap, layout, key);
    }
    symbols << americanSymbol(key);
    symbols.removeAll(xkb_keysym_t{XKB_KEY_NoSymbol});

    QList<xkb_keysym_t> latin;
    QList<xkb_keysym_t> others;
    std::ranges::partition_copy(symbols, std::back_inserter(latin), std::back_inserter(others), isLatinOrNeutral);
    return latin + others;
}

QList<xkb_keycode_t> keysForSymbol(xkb_keymap* keymap, xkb_layout_index_t activeLayout, xkb_keysym_t symbol) {
    QList<xkb_keycode_t> keys;
    qsizetype bestRank = std::numeric_limits<qsizetype>::max();
    for (auto key = xkb_keymap_min_keycode(keymap); key <= xkb_keymap_max_keycode(keymap); ++key) {
        const qsizetype rank = symbolsOfKey(keymap, activeLayout, key).indexOf(symbol);
        if (rank < 0 || rank > bestRank)
            continue;
        if (rank < bestRank)
            keys.clear();
        bestRank = rank;
        keys << key;
    }
    return keys;
}

} // namespace tolva::x11
