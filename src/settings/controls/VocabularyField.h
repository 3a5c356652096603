#pragma once

#include "ui/Surface.h"

namespace tolva {

class FlowLayout;
class TextField;

/// The dictation vocabulary as removable chips, followed by a field for more. Each edit is applied to the stored list,
/// which sync may have changed meanwhile.
class VocabularyField : public Surface {
    Q_OBJECT

public:
    VocabularyField();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showWords(const QStringList& words);
    void splitAtSeparators(const QString& draft);

    FlowLayout* m_flow;
    TextField* m_field;
};

} // namespace tolva
