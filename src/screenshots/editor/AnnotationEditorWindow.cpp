#include "screenshots/editor/AnnotationEditorWindow.h"

#include "platform/ImageEncoding.h"
#include "screenshots/ScreenshotFiles.h"
#include "screenshots/editor/AnnotationCanvas.h"
#include "screenshots/editor/AnnotationRendering.h"
#include "screenshots/editor/AnnotationToolbar.h"
#include "ui/Alert.h"
#include "ui/Keys.h"
#include "ui/Kit.h"
#include "ui/Screens.h"

#include <QCloseEvent>

namespace tolva {
namespace {

using namespace DesignTokens;

constexpr QSize smallestSize{720, 440};
constexpr qreal largestShareOfScreen = 0.85;
constexpr auto confirmationDuration = 2s;

} // namespace

AnnotationEditorWindow::AnnotationEditorWindow(const Screenshot& screenshot)
    : m_original(screenshot), m_document(screenshot.image, initialAnnotationColor()),
      m_canvas(new AnnotationCanvas(m_document)) {
    setViews({
        annotationToolbar(m_document)->padding(14, 10),
        separator(),
        expanding(m_canvas, Qt::Horizontal | Qt::Vertical),
        separator(),
        makeFooter(),
    });
    fill(cardBackground);
    follow(&m_document, &AnnotationDocument::styleChanged, this, [this] { showHint(); });
    onKey(this, Qt::Key_Escape, [this] {
        if (!m_canvas->discardDraft())
            close();
    });

    const QRect screenFrame = visibleFrameAt(QCursor::pos());
    QRect frame({}, sizeHint().boundedTo(screenFrame.size() * largestShareOfScreen).expandedTo(smallestSize));
    frame.moveCenter(screenFrame.center());
    setWindowTitle("Annotate " + screenshot.title());
    setMinimumSize(smallestSize);
    setGeometry(frame);
    m_canvas->setFocus();
    show();
    activateWindow();
}

QWidget* AnnotationEditorWindow::makeFooter() {
    const auto action = [this](auto make, const QString& title, const QKeySequence& key, auto run) {
        const Action start = [this, run] { (this->*run)(m_tasks.token()); };
        onKey(this, key, start);
        return make(title, start, ControlSize::large)->help(key.toString())->minWidth(76);
    };
    return hstack(8,
                  {
                      label({}, Font{12})->assign(m_status),
                      spacer(8),
                      action(pushButton, "Copy", Qt::CTRL | Qt::Key_C, &AnnotationEditorWindow::copy),
                      action(pushButton, "Save", Qt::CTRL | Qt::Key_S, &AnnotationEditorWindow::save),
                      action(prominentButton, "Done", Qt::CTRL | Qt::Key_Return, &AnnotationEditorWindow::done),
                  })
        ->padding({18, 10, 14, 10});
}

void AnnotationEditorWindow::showHint() {
    m_status->color(textSecondary)->setText(annotationHint(m_document.tool()));
}

void AnnotationEditorWindow::closeEvent(QCloseEvent* event) {
    event->ignore();
    m_canvas->commitDraft();
    if (m_document.annotations().isEmpty())
        return finish(m_original);
    confirmDestructive(this, "Discard your annotations?", "The screenshot goes back to its card without them.",
                       "Discard", [this] { finish(m_original); });
}

void AnnotationEditorWindow::finish(const Screenshot& result) {
    if (isHidden())
        return;
    hide();
    emit finished(result);
}

Task<QImage> AnnotationEditorWindow::flatten(std::stop_token stop) {
    m_canvas->commitDraft();
    return inBackground(
        [image = m_document.image(), marks = m_document.annotations()] { return flattened(image, marks); }, stop);
}

Task<QByteArray> AnnotationEditorWindow::encode(std::stop_token stop) {
    const QImage image = co_await flatten(stop);
    co_return co_await inBackground([image] { return ImageEncoding::pngData(image).value_or(QByteArray()); }, stop);
}

Task<> AnnotationEditorWindow::copy(std::stop_token stop) {
    const QByteArray png = co_await encode(stop);
    if (co_await ImageEncoding::copyToPasteboard(png, stop))
        confirm("Copied", m_confirming.restart());
    else
        Alert{"Copy failed", "The screenshot could not be put on the clipboard."}.show(this);
}

Task<> AnnotationEditorWindow::save(std::stop_token stop) {
    const QByteArray png = co_await encode(stop);
    const auto path =
        co_await inBackground([png, title = m_original.title()] { return ScreenshotFiles::save(png, title); }, stop);
    if (path)
        confirm(ScreenshotFiles::savedText(*path), m_confirming.restart());
    else
        Alert{"Save failed", path.error().description()}.show(this);
}

Task<> AnnotationEditorWindow::done(std::stop_token stop) {
    const QImage image = co_await flatten(stop);
    finish({image, m_original.takenAt});
}

Task<> AnnotationEditorWindow::confirm(QString text, std::stop_token stop) {
    m_status->color(success)->setText(text);
    co_await sleepFor(confirmationDuration, stop);
    showHint();
}

} // namespace tolva
