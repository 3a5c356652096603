// Shows every control of the ui kit, or with --icons every glyph. --dark starts in the dark appearance.

#include "ui/Alert.h"
#include "ui/CapturePreviewSurface.h"
#include "ui/IconTile.h"
#include "ui/Kit.h"
#include "ui/Menu.h"
#include "ui/Popover.h"
#include "ui/SettingsForm.h"
#include "ui/Slider.h"
#include "ui/TextArea.h"
#include "ui/Theme.h"
#include "ui/UploadingChip.h"

#include <QApplication>
#include <QTemporaryDir>

namespace tolva {
namespace {

using namespace DesignTokens;

const Setting<bool> autoClose{"autoClose", true};
const Setting<int> interval{"interval", 10};
const Setting<double> volume{"volume", 0.6};

const QString prose = "Select text in any application, pick a prompt, and the answer replaces the selection. "
                      "<b>Markup</b> & ampersands stay as they are, and a long text wraps or ends in an ellipsis.";

void fillMenu(Menu& menu) {
    menu.addItem("Copy & Close", "doc.on.doc", {})->setShortcut(QKeySequence("Meta+Shift+D"));
    menu.addItem("Pin", "pin", {})->setEnabled(false);
    menu.addSeparator();
    QPixmap thumbnail(42, 26);
    thumbnail.fill(Color::teal.resolve());
    menu.addMenu("Captures")->addAction(thumbnail, "A picture");
    menu.addItem("Delete", "trash", {});
}

Views settingsCards() {
    const Binding<bool> dark{[] { return Theme::isDark(); }, [](bool isOn) { Theme::shared().apply(isOn); }};
    return {
        SettingsCard{
            "Bound controls",
            "Each of them edits a setting.",
            {
                Row{"Dark", toggle(dark)},
                Row{"Auto Close", prose, toggle(autoClose)},
                Row{"Interval", popUp(interval, {{5, "5 seconds"}, {10, "10 seconds"}, {60, "1 minute"}})}.shownWhen(
                    autoClose),
                Row{"The same interval", segmented(interval, {{5, "Short"}, {10, "Medium"}, {60, "Long"}})},
                Row{"Volume", slider(volume, 0, 1, 0.05)},
                Row{"Shortcut",
                    hstack(8, {new DSValueChip("Unset"), new DSValueChip("v1.0", true), linkButton("Change", {})})},
            }},
        SettingsCard{"Text",
                     {
                         Row{"Name", textField("Untitled")->fixedWidth(232)},
                         Row{"", new SearchField("Search prompts…", [](const QString&) {})},
                         Row{"", textArea("Write an instruction…")->minHeight(72)->maxHeight(140)},
                         Row{"", label(prose)->selectable()},
                     }},
    };
}

QWidget* windowButtons() {
    Button* popover = pushButton("Popover", {});
    popover->onClick([popover] { new Popover(popover, box(label(prose)->wraps())->padding(12)->fixedWidth(260)); });
    Button* alert = pushButton("Alert", {});
    alert->onClick([alert] {
        Alert{"Delete this prompt?", prose, {{"Delete", Alert::Role::destructive}, {"Cancel"}}, "Don't ask again"}.show(
            alert);
    });
    Button* menu = pushButton("Right-click", {})->help("A <b>plain</b> tooltip");
    setContextMenu(menu, fillMenu);
    return hstack(8, {popover, alert, menu, prominentButton("Default", {}), pushButton("Off", {})->enabled(false)});
}

QWidget* preview() {
    const auto draw = [](Painter& painter, const QRectF& bounds) {
        const QRectF card = bounds - CapturePreviewSurface::shadowExtent().toMarginsF();
        CapturePreviewSurface{}.paint(painter, card, [card](QPainter& content) {
            content.fillRect(card, Fill(Color::teal, Color::indigo).brush(nullptr, card));
        });
    };
    return zstack({canvas(draw)->frame(180, 110), new UploadingChip});
}

QWidget* header() {
    Button* close = new CircleIconButton("xmark", "Close", QApplication::quit);
    Button* pin = (new CircleIconButton("pin.fill", "Unpin", {}))->emphasised(true);
    return hstack(8, {close, spinner(12), label("Generating…", captionFont, Color::secondary), spacer(), pin});
}

QWidget* footer() {
    Button* stop = new PrimaryButton("Stop", {}, PrimaryButton::Tone::destructive, {});
    Button* apply = new PrimaryButton("Apply", "↵", PrimaryButton::Tone::accent, {});
    return hstack(6, {checkbox("A checkbox"), spacer(), stop, apply});
}

QWidget* panelContent() {
    Label* excerpt = label(prose, bodyFont, Color::secondary)->lineLimit(2)->fillWidth();
    Surface* quote = box(excerpt)->padding(12, 10)->fill(subtleFill, 10);
    ScrollView* answer = scrollView(label(prose + ' ' + prose, messageFont)->wraps())->hugsContent()->maxHeight(90);
    Surface* pictures = hstack(12, {preview(), new IconTile("sparkles", 40), icon("sparkles", 20, inkGradient)});
    return vstack(12, {header(), quote, answer, separator(), pictures, windowButtons(), footer()})
        ->padding(16)
        ->fixedWidth(460);
}

QWidget* iconSheet() {
    constexpr int columns = 8;
    Surface* sheet = vstack(6)->padding(12);
    Surface* row = nullptr;
    for (const QString& name : Glyph::allNames()) {
        if (!row || row->views().size() == columns)
            sheet->add(hstack(6)->assign(row));
        row->add(hstack(5, {icon(name, 20), icon(name, 12), label(name, Font{10}, textSecondary)})->fixedWidth(148));
    }
    return scrollView(sheet);
}

} // namespace
} // namespace tolva

int main(int argc, char** argv) {
    using namespace tolva;

    const QApplication application(argc, argv);
    const QTemporaryDir folder;
    const UserDefaults defaults(folder.filePath("defaults.json"));
    Theme::shared().apply(QApplication::arguments().contains("--dark"));

    const bool showsIcons = QApplication::arguments().contains("--icons");
    const std::unique_ptr<QWidget> window(
        showsIcons ? iconSheet() : box(new SettingsForm("Gallery", settingsCards()))->padding({16, 16, 0, 0}));
    window->setGeometry(10, 30, showsIcons ? 1260 : 620, 740);
    window->show();

    FloatingPanel panel({.isDraggable = true, .takesKeyboardOnClick = true});
    if (!showsIcons) {
        panel.setContent(panelContent());
        panel.setContentRect({QPoint(700, 60), panel.fittingSize()});
        panel.fadeIn();
    }
    return QApplication::exec();
}
