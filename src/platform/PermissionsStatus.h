#pragma once

#include "core/Async.h"

#include <QObject>

namespace tolva {

/// Whether the three capabilities that Tolva needs work on this desktop. Nothing is read until it is asked for, and
/// nothing polls; until the first reading all three count as missing.
class PermissionsStatus : public QObject {
    Q_OBJECT

public:
    enum class Microphone { notDetermined, granted, denied };

    using QObject::QObject;

    /// AT-SPI is enabled and the X server accepts synthetic keys.
    bool accessibilityTrusted() const { return m_accessibility == Accessibility::enabled; }
    /// Accessibility is off, and `requestAccessibility()` can turn it on.
    bool canGrantAccessibility() const { return m_accessibility == Accessibility::disabled; }
    /// Granted when a sound server runs and has an input.
    Microphone microphone() const { return m_microphone; }
    bool screenRecordingGranted() const { return m_screenRecordingGranted; }
    bool allGranted() const;

    /// Reads all three again and finishes when they are known. What is newly found missing is logged.
    Task<> refresh(std::stop_token stop);
    /// Starts a refresh unless one started here is still under way.
    void scheduleRefresh();

    /// Enables AT-SPI for the whole desktop, so only ever on the user's request. Running applications may need a
    /// restart. Gives `accessibilityTrusted()` afterwards.
    Task<bool> requestAccessibility(std::stop_token stop);

signals:
    /// A value changed. A refresh that finds nothing new is silent.
    void changed();

private:
    enum class Accessibility { unknown, noSyntheticKeys, noBus, disabled, enabled };

    static Task<Accessibility> readAccessibility(std::stop_token stop);
    Task<> refreshAccessibility(std::stop_token stop);
    Task<> refreshMicrophone(std::stop_token stop);
    void refreshScreenRecording();
    Task<> runScheduledRefresh(std::stop_token stop);

    Accessibility m_accessibility = Accessibility::unknown;
    Microphone m_microphone = Microphone::notDetermined;
    bool m_screenRecordingGranted = false;
    bool m_hasReadScreenRecording = false;
    bool m_isRefreshScheduled = false;
    TaskScope m_tasks;
};

} // namespace tolva
