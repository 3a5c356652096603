#pragma once

#include "ui/FloatingPanel.h"

namespace tolva {

class Label;
class Surface;

/// The preview of a screenshot or a recording: a picture that darkens under the pointer to show its controls. A
/// `CaptureCardStack` puts it on screen.
///
/// From back to front: the picture, a scrim, the information, the upload chip, the controls and a confirmation. Each
/// layer covers the card, and only the controls take clicks.
class CaptureCard : public FloatingPanel {
    Q_OBJECT

public:
    static constexpr QSize cardSize{240, 160};
    static constexpr qreal cornerRadius = 14;
    /// How long a confirmation is meant to stay.
    static constexpr std::chrono::milliseconds confirmationDuration{1100};
    static constexpr auto linkCopiedText = "Link copied";

    /// `name` is its window title and accessible name.
    explicit CaptureCard(const QString& name, const Fill& restingScrim = {});

    /// Scaled to fill the card. Without one the card is a dark gradient.
    void setPicture(const QImage& picture);
    /// The layer that shows while the pointer is away. An earlier one is deleted later.
    void setInformation(QWidget* information);
    /// The layer that shows under the pointer, unless there is a confirmation; null for none.
    void setControls(QWidget* controls);
    void setUploading(bool isUploading);
    /// Blurs the picture and shows a tick over `text`. An empty text takes it away.
    void setConfirmation(const QString& text);

    bool isHovered() const { return m_hover.target() > 0; }

signals:
    void hoverChanged(bool isHovered);

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    class Layer;

    void setHovered(bool isHovered);
    void applyFades();

    Fill m_restingScrim;
    QImage m_picture;
    QImage m_blurredPicture;
    Layer* m_information;
    Layer* m_chip;
    Layer* m_controls;
    Layer* m_confirmation;
    Label* m_confirmationLabel = nullptr;
    AnimatedValue m_hover;
    AnimatedValue m_uploading;
    AnimatedValue m_confirming;
};

} // namespace tolva
