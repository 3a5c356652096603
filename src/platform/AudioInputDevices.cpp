#include "platform/AudioInputDevices.h"

#include "core/Logger.h"
#include "platform/pulse/Context.h"

namespace tolva {
namespace {

const Logger logger{"MicVolume"};

using Transport = AudioInputDevice::Transport;

struct Source {
    AudioInputDevice device;
    pa_cvolume volume;
};

Transport transportOf(const pa_source_info& info) {
    const auto has = [&](const char* key, const char* value) {
        return qstrcmp(pulse::api().proplist_gets(info.proplist, key), value) == 0;
    };
    const uint32_t portType = info.active_port ? info.active_port->type : PA_DEVICE_PORT_TYPE_UNKNOWN;
    if (info.flags & PA_SOURCE_NETWORK)
        return Transport::network;
    if (has(PA_PROP_DEVICE_BUS, "bluetooth"))
        return Transport::bluetooth;
    if (portType == PA_DEVICE_PORT_TYPE_HDMI)
        return Transport::display;
    // The sound chip on the main board is a PCI device as well.
    if (has(PA_PROP_DEVICE_FORM_FACTOR, "internal") || has(PA_PROP_DEVICE_BUS, "pci"))
        return Transport::builtIn;
    if (has(PA_PROP_DEVICE_BUS, "usb") || has(PA_PROP_DEVICE_BUS, "firewire"))
        return Transport::external;
    return info.flags & PA_SOURCE_HARDWARE ? Transport::unknown : Transport::virtualDevice;
}

void collectInput(pa_context*, const pa_source_info* info, int, void* sources) {
    if (info && info->monitor_of_sink == PA_INVALID_INDEX && qstrlen(info->name) && qstrlen(info->description))
        static_cast<QList<Source>*>(sources)->append(
            {{info->name, info->description, transportOf(*info)}, info->volume});
}

std::optional<Source> findInput(pulse::Context& server, const std::optional<QString>& uid) {
    QList<Source> found;
    const QByteArray name = uid.value_or("@DEFAULT_SOURCE@").toUtf8();
    server.complete(pulse::api().context_get_source_info_by_name(server.get(), name.constData(), collectInput, &found));
    return found.isEmpty() ? std::nullopt : std::optional(found.first());
}

bool writeVolume(pulse::Context& server, const Source& source) {
    bool accepted = false;
    const auto note = [](pa_context*, int success, void* result) { *static_cast<bool*>(result) = success; };
    server.complete(pulse::api().context_set_source_volume_by_name(server.get(), source.device.uid.toUtf8().constData(),
                                                                   &source.volume, note, &accepted));
    if (!accepted)
        logger.error(QString("Failed to set input volume (status %1)").arg(server.lastError()));
    return accepted;
}

Source withVolume(Source source, float volume) {
    const float level = std::clamp(volume, 0.0F, 1.0F) * PA_VOLUME_NORM;
    pulse::api().cvolume_scale(&source.volume, static_cast<pa_volume_t>(qRound(level)));
    return source;
}

} // namespace

namespace AudioInputDevices {

Task<QList<AudioInputDevice>> list(std::stop_token stop) {
    const auto job = [](pulse::Context& server) {
        QList<Source> sources;
        server.complete(pulse::api().context_get_source_info_list(server.get(), collectInput, &sources));
        QList<AudioInputDevice> devices;
        for (const Source& source : std::as_const(sources))
            devices << source.device;
        return devices;
    };
    return pulse::Context::shared().run(job, std::move(stop));
}

Task<std::optional<QString>> defaultInputDeviceID(std::stop_token stop) {
    const auto job = [](pulse::Context& server) {
        const auto source = findInput(server, std::nullopt);
        return source ? std::optional(source->device.uid) : std::nullopt;
    };
    return pulse::Context::shared().run(job, std::move(stop));
}

Task<std::optional<float>> inputVolume(std::optional<QString> deviceUID, std::stop_token stop) {
    const auto job = [deviceUID](pulse::Context& server) -> std::optional<float> {
        const auto source = findInput(server, deviceUID);
        if (!source)
            return std::nullopt;
        return static_cast<float>(pulse::api().cvolume_max(&source->volume)) / PA_VOLUME_NORM;
    };
    return pulse::Context::shared().run(job, std::move(stop));
}

Task<bool> setInputVolume(float volume, std::optional<QString> deviceUID, std::stop_token stop) {
    const auto job = [volume, deviceUID](pulse::Context& server) {
        const auto source = findInput(server, deviceUID);
        return source && writeVolume(server, withVolume(*source, volume));
    };
    return pulse::Context::shared().run(job, std::move(stop));
}

QString symbolName(Transport transportType) {
    switch (transportType) {
    case Transport::builtIn: return "laptopcomputer";
    case Transport::bluetooth: return "wave.3.right";
    case Transport::network: return "airplayaudio";
    case Transport::external: return "headphones";
    case Transport::display: return "display";
    case Transport::virtualDevice: return "app.dashed";
    case Transport::unknown: break;
    }
    return "mic";
}

} // namespace AudioInputDevices

/// Touched only by the sound server's jobs, which run one after another.
struct InputVolumeBoost::Saved {
    std::optional<Source> source;
};

InputVolumeBoost::InputVolumeBoost(std::optional<QString> deviceUID) : m_saved(std::make_shared<Saved>()) {
    pulse::Context::shared().post([saved = m_saved, deviceUID](pulse::Context& server) {
        const auto source = findInput(server, deviceUID);
        if (source && pulse::api().cvolume_max(&source->volume) < PA_VOLUME_NORM &&
            writeVolume(server, withVolume(*source, 1)))
            saved->source = source;
    });
}

InputVolumeBoost::~InputVolumeBoost() {
    pulse::Context::shared().post([saved = m_saved](pulse::Context& server) {
        if (saved->source && findInput(server, saved->source->device.uid))
            writeVolume(server, *saved->source);
    });
}

} // namespace tolva
