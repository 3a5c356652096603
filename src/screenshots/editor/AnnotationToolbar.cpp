#include "screenshots/editor/AnnotationToolbar.h"

#include "screenshots/editor/AnnotationDocument.h"
#include "ui/Keys.h"
#include "ui/Kit.h"

namespace tolva {
namespace {

using namespace DesignTokens;
using enum AnnotationTool;

struct ToolDescription {
    AnnotationTool tool;
    const char* name;
    const char* symbol;
    const char* key;
    const char* hint;
};

constexpr ToolDescription tools[] = {
    {pen, "Pen", "pencil.tip", "P", "Drag to draw."},
    {arrow, "Arrow", "arrow.up.right", "A", "Drag towards what matters. Hold Shift to keep it straight."},
    {line, "Line", "line.diagonal", "L", "Drag a line. Hold Shift to keep it straight."},
    {rectangle, "Rectangle", "rectangle", "R", "Drag a frame. Hold Shift for a square."},
    {ellipse, "Ellipse", "circle", "E", "Drag an ellipse. Hold Shift for a circle."},
    {highlight, "Highlight", "highlighter", "H", "Drag over a line of text. Hold Shift to keep it straight."},
    {blur, "Blur", "drop.halffull", "B", "Drag over what should be blurred."},
    {pixelate, "Pixelate", "square.grid.3x3.fill", "X", "Drag over what should not be read."},
    {text, "Text", "textformat", "T", "Click, type, then press Return."},
    {marker, "Marker", "1.circle", "M", "Click to place the next number."},
};

struct Swatch {
    const char* name;
    Color color;
};

constexpr Swatch swatches[] = {
    {"Red", Color::red},   {"Orange", Color::orange}, {"Yellow", Color::yellow},       {"Green", Color::green},
    {"Blue", Color::blue}, {"Purple", Color::purple}, {"Black", Color::hex(0x1A1A1C)}, {"White", Color::white},
};

/// Clicking leaves the keyboard with the text that is being typed.
Button* toolbarButton(const QString& symbol, const QString& name, const QKeySequence& key, const Action& action) {
    Button* button = iconButton(symbol, 15, name + " (" + key.toString() + ')', action)
                         ->named(name)
                         ->frame(32, 30)
                         ->cornerRadius(7)
                         ->fill(Color::clear, controlFill)
                         ->foreground(textPrimary.opacity(0.75), textPrimary);
    button->setFocusPolicy(Qt::TabFocus);
    onKey(button, key, action);
    return button;
}

Button* toolButton(AnnotationDocument& document, const ToolDescription& description) {
    const AnnotationTool tool = description.tool;
    Button* button =
        toolbarButton(description.symbol, description.name, QKeySequence(description.key), [&document, tool] {
            document.setTool(tool);
        })->selectedLook(accent, Color::white);
    follow(&document, &AnnotationDocument::styleChanged, button,
           [&document, button, tool] { button->selected(document.tool() == tool); });
    return button;
}

Button* swatchButton(AnnotationDocument& document, const Swatch& swatch) {
    const QColor color = swatch.color.light();
    Surface* dot = box()->frame(16, 16)->fill(Color::hex(color.rgb()), capsuleRadius)->border(wash(0.2, 0.25));
    Button* button = tolva::button(dot->passive(), [&document, color] { document.setColor(color); })
                         ->help(swatch.name)
                         ->frame(24, 24)
                         ->cornerRadius(capsuleRadius)
                         ->fill(Color::clear, controlFill);
    button->setFocusPolicy(Qt::TabFocus);
    follow(&document, &AnnotationDocument::styleChanged, button, [&document, button, color] {
        button->border(document.color() == color ? textPrimary.opacity(0.8) : Color::clear, 1.5);
    });
    return button;
}

Surface* historyButtons(AnnotationDocument& document) {
    Button* undo =
        toolbarButton("arrow.uturn.backward", "Undo", Qt::CTRL | Qt::Key_Z, [&document] { document.undo(); });
    Button* redo = toolbarButton("arrow.uturn.forward", "Redo", Qt::CTRL | Qt::SHIFT | Qt::Key_Z,
                                 [&document] { document.redo(); });
    follow(&document, &AnnotationDocument::annotationsChanged, undo, [&document, undo, redo] {
        undo->enabled(document.canUndo());
        redo->enabled(document.canRedo());
    });
    return hstack(2, {undo, redo});
}

} // namespace

Surface* annotationToolbar(AnnotationDocument& document) {
    Surface* toolRow = hstack(2)->padding(3)->fill(fieldFill, 10);
    for (const ToolDescription& description : tools)
        toolRow->add(toolButton(document, description));
    Surface* swatchRow = hstack(2);
    for (const Swatch& swatch : swatches)
        swatchRow->add(swatchButton(document, swatch));
    return hstack(16, {toolRow, swatchRow, spacer(), historyButtons(document)});
}

QColor initialAnnotationColor() {
    return swatches[0].color.light();
}

QString annotationHint(AnnotationTool tool) {
    return std::ranges::find(tools, tool, &ToolDescription::tool)->hint;
}

} // namespace tolva
