#include "screenshots/editor/AnnotationDocument.h"
#include "screenshots/editor/AnnotationRendering.h"

namespace tolva::test {
namespace {

using enum AnnotationTool;

/// Black and white columns, one pixel wide, on a display of scale 2.
QImage stripes() {
    QImage image(600, 400, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            image.setPixelColor(x, y, x % 2 ? Qt::white : Qt::black);
    }
    image.setDevicePixelRatio(2);
    return image;
}

void drag(AnnotationDocument& document, AnnotationTool tool, QPointF from, QPointF to, const QString& typed = {}) {
    document.setTool(tool);
    Annotation mark = document.begin(from);
    mark.extendTo(to, false);
    mark.text += typed;
    document.add(mark);
}

QRect differingArea(const QImage& one, const QImage& other) {
    QRect area;
    for (int y = 0; y < one.height(); ++y) {
        for (int x = 0; x < one.width(); ++x) {
            if (one.pixel(x, y) != other.pixel(x, y))
                area |= QRect(x, y, 1, 1);
        }
    }
    return area;
}

TEST(Annotation, EveryToolMarksItsPlaceAtFullResolutionAndNothingElse) {
    constexpr QRect dragged{200, 150, 200, 100};
    for (const AnnotationTool tool : {pen, arrow, line, rectangle, ellipse, highlight, blur, pixelate, text, marker}) {
        SCOPED_TRACE(int(tool));
        AnnotationDocument document(stripes(), Qt::red);
        drag(document, tool, {200, 150}, {400, 250}, tool == text ? "Hi" : "");
        const QImage result = flattened(document.image(), document.annotations());
        ASSERT_EQ(result.size(), document.image().size());

        const QRect changed = differingArea(result, stripes());
        EXPECT_TRUE(changed.intersects(tool == text || tool == marker ? QRect(400, 245, 10, 10) : dragged));
        EXPECT_TRUE(tool == text || tool == marker || changed.contains(dragged));
        EXPECT_TRUE((dragged + QMargins(30, 30, 60, 30)).contains(changed));
    }
}

TEST(Annotation, BlurAndPixelateLeaveNoDetailEvenAtTheEdge) {
    for (const AnnotationTool tool : {blur, pixelate}) {
        AnnotationDocument document(stripes(), Qt::red);
        drag(document, tool, {120, 100}, {-40, -40});
        const QImage result = flattened(document.image(), document.annotations());
        for (int x = 0; x < 120; ++x)
            ASSERT_NEAR(qGray(result.pixel(x, 0)), 127, 20) << x;
    }
}

TEST(Annotation, MarkersCountOnThroughUndoAndANewMarkEndsRedo) {
    AnnotationDocument document(stripes(), Qt::red);
    drag(document, marker, {10, 10}, {10, 10});
    drag(document, marker, {20, 20}, {20, 20});
    document.undo();
    drag(document, arrow, {30, 30}, {30, 30}); // A click, which draws nothing.
    EXPECT_TRUE(document.canRedo());

    drag(document, marker, {40, 40}, {40, 40});
    EXPECT_FALSE(document.canRedo());
    ASSERT_EQ(document.annotations().size(), 2);
    EXPECT_EQ(document.annotations().last().text, "2");
}

} // namespace
} // namespace tolva::test
