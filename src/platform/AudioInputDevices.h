#pragma once

#include "core/Async.h"

#include <QList>
#include <QString>

#include <memory>
#include <optional>

namespace tolva {

/// A microphone or another input of the sound server.
struct AudioInputDevice {
    enum class Transport { unknown, builtIn, bluetooth, network, external, display, virtualDevice };

    /// The server's name for the source, which stays the same across restarts.
    QString uid;
    QString name;
    Transport transportType = Transport::unknown;

    bool operator==(const AudioInputDevice&) const = default;
};

/// The inputs of the sound server. Wherever a `deviceUID` is taken, none means the default input. Without a server
/// there are no devices.
namespace AudioInputDevices {

/// In the server's order, without the monitors of outputs.
Task<QList<AudioInputDevice>> list(std::stop_token stop);
Task<std::optional<QString>> defaultInputDeviceID(std::stop_token stop);

/// The loudest channel's volume, where 1 is full volume without amplification.
Task<std::optional<float>> inputVolume(std::optional<QString> deviceUID, std::stop_token stop);
/// Clamps the volume to 0…1 and keeps the balance between the channels.
Task<bool> setInputVolume(float volume, std::optional<QString> deviceUID, std::stop_token stop);

/// The icon for a kind of connection.
QString symbolName(AudioInputDevice::Transport transportType);

} // namespace AudioInputDevices

/// Raises an input to full volume for as long as it lives, then gives every channel its exact volume back, on the same
/// device even if the default has changed. Neither step blocks, and the restore also completes when Tolva quits.
class InputVolumeBoost {
public:
    explicit InputVolumeBoost(std::optional<QString> deviceUID);
    ~InputVolumeBoost();
    Q_DISABLE_COPY_MOVE(InputVolumeBoost)

private:
    struct Saved;
    std::shared_ptr<Saved> m_saved;
};

} // namespace tolva
