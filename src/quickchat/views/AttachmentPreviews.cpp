#include "quickchat/views/AttachmentPreviews.h"

#include "chat/AttachmentManager.h"
#include "chat/ConversationStore.h"
#include "ui/Kit.h"

namespace tolva {
namespace {

using namespace DesignTokens;

constexpr int stripPreviewSize = 56;
constexpr int removeButtonOverhang = 5;
constexpr int largeChipHeight = 80;
constexpr qreal thumbnailRadius = 6;
constexpr Color missingImage = Color::gray(0.56F).opacity(0.25);

/// Grey until the image has been decoded, and for good if it cannot be.
class AttachmentThumbnailView : public QWidget {
public:
    AttachmentThumbnailView(const ChatAttachment& attachment, int size, const ConversationStore& store)
        : m_id(attachment.id), m_pixels(2 * size), m_storage(store.attachments()),
          m_image(m_storage.cachedThumbnail(m_id, m_pixels)) {
        setFixedSize(size, size);
        setAccessibleName(attachment.fileName.value_or("Image"));
        follow(&store, &ConversationStore::attachmentFilesArrived, this, [this] {
            if (!m_image)
                load(m_loading.restart());
        });
    }

protected:
    void paintEvent(QPaintEvent*) override {
        Painter painter{this};
        if (m_image) {
            const qreal scale = qreal(width()) / std::min(m_image->width(), m_image->height());
            const QSizeF overflow = QSizeF{m_image->size()} * scale - QSizeF{size()};
            QBrush picture{*m_image};
            picture.setTransform(
                QTransform::fromTranslate(-overflow.width() / 2, -overflow.height() / 2).scale(scale, scale));
            painter.setRenderHint(QPainter::SmoothPixmapTransform);
            painter.fillPath(roundedRect(rect(), thumbnailRadius), picture);
        } else {
            painter.fillRounded(rect(), thumbnailRadius, missingImage);
        }
        painter.strokeBorder(rect(), thumbnailRadius, rule, 0.5);
    }

private:
    Task<> load(std::stop_token stop) {
        m_image = co_await inBackground(
            [storage = m_storage, id = m_id, pixels = m_pixels] { return storage.thumbnail(id, pixels); }, stop);
        update();
    }

    QUuid m_id;
    int m_pixels;
    AttachmentStorage m_storage;
    std::optional<QImage> m_image;
    TaskScope m_loading;
};

QWidget* fileChip(const ChatAttachment& attachment, int height) {
    const bool isPDF = attachment.mediaType == "application/pdf";
    const bool isLarge = height >= largeChipHeight;
    const QString name = attachment.fileName.value_or(isPDF ? "Document.pdf" : "Attachment");
    const int glyphSize = isLarge ? 24 : 16;

    auto* texts = vstack(2, {label(name, Font{isLarge ? 12.0 : 11.0}.semibold())->truncation(Qt::ElideMiddle),
                             isLarge ? label(attachment.formattedSize(), Font{10}.medium(), secondaryInk) : nullptr});
    auto* chip =
        hstack(8, {icon(isPDF ? "doc.richtext" : "doc.text", glyphSize, ink)->fixedWidth(glyphSize + 6), texts})
            ->padding(10, 0)
            ->fill(hairline, 8)
            ->border(rule, 0.5)
            ->help(name);
    return chip->frame(std::min(fittingSize(chip).width(), isLarge ? 220 : 180), height);
}

QWidget* removablePreview(const ChatAttachment& attachment, const ConversationStore& store, Action remove) {
    auto* preview = box(attachmentPreview(attachment, stripPreviewSize, store))
                        ->padding({0, removeButtonOverhang, removeButtonOverhang, 0});
    auto* cross = iconButton("xmark", 8, "Remove", std::move(remove))
                      ->frame(16, 16)
                      ->cornerRadius(capsuleRadius)
                      ->fill(Color::black.opacity(0.7))
                      ->foreground(Color::white);
    return zstack({preview, cross->aligned(Qt::AlignTop | Qt::AlignRight)});
}

} // namespace

QWidget* attachmentPreview(const ChatAttachment& attachment, int size, const ConversationStore& store) {
    return attachment.isImage() ? new AttachmentThumbnailView{attachment, size, store} : fileChip(attachment, size);
}

QWidget* attachmentStrip(AttachmentManager& attachments, const ConversationStore& store) {
    auto* row = hstack(8 - removeButtonOverhang)->padding({12, 8 - removeButtonOverhang, 12, 8});
    auto* strip = scrollView(row, Qt::Horizontal)->withoutIndicators();
    follow(&attachments, &AttachmentManager::changed, strip, [&attachments, &store, row, strip] {
        Views previews;
        for (const ChatAttachment& attachment : attachments.pending())
            previews.append(
                removablePreview(attachment, store, [&attachments, id = attachment.id] { attachments.remove(id); }));
        row->setViews(previews);
        strip->shown(!previews.isEmpty());
    });
    return strip;
}

} // namespace tolva
