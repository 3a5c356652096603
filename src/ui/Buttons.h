#pragma once

#include "ui/Button.h"

namespace tolva {

/// A round icon button of 26 pixels, filled with ink while it is emphasised.
class CircleIconButton : public Button {
    Q_OBJECT

public:
    CircleIconButton(const QString& symbol, const QString& tooltip, Action action);

    CircleIconButton* emphasised(bool isEmphasised);
};

inline CircleIconButton* circleIconButton(const QString& symbol, const QString& tooltip, Action action) {
    return new CircleIconButton(symbol, tooltip, std::move(action));
}

/// The filled call-to-action button. Its `shortcut` hint is only drawn; the key is the caller's to handle.
class PrimaryButton : public Button {
    Q_OBJECT

public:
    enum class Tone { accent, destructive };

    PrimaryButton(const QString& title, const QString& shortcut, Tone tone, Action action);
};

enum class ControlSize { small, regular, large };

/// The ordinary bordered button.
Button* pushButton(const QString& title, Action action, ControlSize size = ControlSize::regular);
/// A push button in the accent colour, for the default choice.
Button* prominentButton(const QString& title, Action action, ControlSize size = ControlSize::regular);
/// Text in the accent colour that leads somewhere.
Button* linkButton(const QString& title, Action action);
/// A box with a tick and a title. Read it with `isChecked` and `toggled`.
Button* checkbox(const QString& title);

} // namespace tolva
