#include "media/DeviceCameraReader.h"
#include "media/FragmentedMP4Writer.h"
#include "media/M4AFileWriter.h"
#include "platform/media/MediaPlugin.h"

namespace tolva {
namespace {

class Plugin final : public MediaPlugin {
public:
    // Failures reach the log as results, under the category of whoever met them.
    Plugin() { av_log_set_level(AV_LOG_QUIET); }

    Result<std::unique_ptr<AudioFileWriter>> makeAudioFileWriter(const QString& path, AudioFormat format,
                                                                 int bitrate) override {
        auto writer = std::make_unique<M4AFileWriter>();
        if (const auto opened = writer->open(path, format, bitrate); !opened)
            return opened.error();
        return {std::move(writer)};
    }

    Result<std::unique_ptr<SegmentWriter>> makeSegmentWriter(const SegmentWriter::Format& format,
                                                             SegmentWriter::Output output) override {
        auto writer = std::make_unique<FragmentedMP4Writer>(format, std::move(output));
        if (const auto opened = writer->open(); !opened)
            return opened.error();
        return {std::move(writer)};
    }

    Result<std::unique_ptr<CameraReader>, CameraError> openCamera(const CameraDevice& device) override {
        auto reader = std::make_unique<DeviceCameraReader>();
        if (const auto opened = reader->open(device); !opened)
            return opened.error();
        return {std::move(reader)};
    }
};

} // namespace
} // namespace tolva

extern "C" Q_DECL_EXPORT tolva::MediaPlugin* tolva_media_plugin_1() {
    static tolva::Plugin plugin;
    return &plugin;
}
