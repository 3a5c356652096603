#pragma once

#include "core/Async.h"
#include "screenshots/Screenshot.h"
#include "screenshots/editor/AnnotationDocument.h"
#include "ui/Surface.h"

namespace tolva {

class AnnotationCanvas;
class Label;

/// The window in which one screenshot is marked up. What leaves it is flattened at full resolution.
class AnnotationEditorWindow : public Surface {
    Q_OBJECT

public:
    /// Shows at once.
    explicit AnnotationEditorWindow(const Screenshot& screenshot);

signals:
    /// The window has closed: with the marks after "Done", else with the screenshot as it came.
    void finished(const tolva::Screenshot& screenshot);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QWidget* makeFooter();
    void showHint();
    void finish(const Screenshot& result);
    Task<QImage> flatten(std::stop_token stop);
    Task<QByteArray> encode(std::stop_token stop);
    Task<> copy(std::stop_token stop);
    Task<> save(std::stop_token stop);
    Task<> done(std::stop_token stop);
    Task<> confirm(QString text, std::stop_token stop);

    Screenshot m_original;
    AnnotationDocument m_document;
    AnnotationCanvas* m_canvas;
    Label* m_status = nullptr;
    TaskScope m_confirming;
    TaskScope m_tasks;
};

} // namespace tolva
