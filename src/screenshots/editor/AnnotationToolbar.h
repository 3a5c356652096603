#pragma once

#include "screenshots/editor/Annotation.h"
#include "ui/View.h"

namespace tolva {

class AnnotationDocument;
class Surface;

/// The tools, the colours, and Undo and Redo, with their keys.
Surface* annotationToolbar(AnnotationDocument& document);

/// The colour that an editor starts with.
QColor initialAnnotationColor();

/// A sentence on how a tool is used.
QString annotationHint(AnnotationTool tool);

} // namespace tolva
