#pragma once

#include "ui/Button.h"
#include "ui/Surface.h"

#include <QPointer>

namespace tolva {

/// A row of segments of which one is chosen. Bind it with `segmented`. Tab reaches the chosen segment, and the arrow
/// keys choose the one beside it.
class DSSegmentedControl : public Surface {
    Q_OBJECT

public:
    explicit DSSegmentedControl(const QStringList& titles);

    int currentIndex() const { return m_currentIndex; }
    /// -1 for none. Does not emit `chosen`.
    void setCurrentIndex(int index);
    /// Makes the control fill its width, in equal segments.
    DSSegmentedControl* equalWidths();

signals:
    void chosen(int index);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void moveTabStop();

    QList<Button*> m_segments;
    int m_currentIndex = -1;
};

/// A button that shows the current choice and opens a menu of all of them. Bind it with `popUp`.
class PopUpButton : public Button {
    Q_OBJECT

public:
    explicit PopUpButton(QStringList titles);

    void setTitles(const QStringList& titles);
    int currentIndex() const { return m_currentIndex; }
    /// -1 for none. Does not emit `chosen`.
    void setCurrentIndex(int index);

signals:
    void chosen(int index);

private:
    void openMenu();

    QStringList m_titles;
    int m_currentIndex = -1;
};

/// One choice of a picker.
template <class T>
struct Choice {
    T value;
    QString title;
};

template <class T>
using Choices = std::type_identity_t<QList<Choice<T>>>;

/// A picker of either kind that shows and sets `selection`. A value that is not among the choices shows as none.
template <class Picker, class T>
Picker* boundPicker(const Binding<T>& selection, const Choices<T>& choices) {
    QStringList titles;
    for (const Choice<T>& choice : choices)
        titles.append(choice.title);
    auto* picker = new Picker(titles);
    const auto show = [picker, choices](const T& value) {
        const auto match = std::ranges::find(choices, value, &Choice<T>::value);
        picker->setCurrentIndex(match == choices.end() ? -1 : int(match - choices.begin()));
    };
    selection.observe(picker, show);
    QObject::connect(picker, &Picker::chosen, picker, [=, alive = QPointer(picker)](int index) {
        selection.set(choices[index].value);
        if (alive)
            show(selection.get());
    });
    return picker;
}

/// `popUp(setting, {{Side::left, "Left"}, {Side::right, "Right"}})`, with a `Setting` or a `Binding`.
template <template <class> class Source, class T>
PopUpButton* popUp(const Source<T>& selection, const Choices<T>& choices) {
    return boundPicker<PopUpButton, T>(selection, choices);
}

template <template <class> class Source, class T>
DSSegmentedControl* segmented(const Source<T>& selection, const Choices<T>& choices) {
    return boundPicker<DSSegmentedControl, T>(selection, choices);
}

} // namespace tolva
