#pragma once

#include "core/Result.h"
#include "platform/media/AudioFileWriter.h"
#include "platform/media/CameraReader.h"
#include "platform/media/SegmentWriter.h"

#include <memory>

namespace tolva {

/// What the media plug-in offers. All of it blocks, so none of it is for the main thread, and each object that it
/// makes is for one thread at a time.
class MediaPlugin {
public:
    /// The name of the plug-in's one exported function, `MediaPlugin* ()`.
    static constexpr const char* entryPoint = "tolva_media_plugin_1";

    /// Loads the plug-in the first time, and keeps it for good. May be called from any thread but the main one.
    static Result<MediaPlugin*> load();

    /// `path` is overwritten, and keeps its permissions if it exists.
    virtual Result<std::unique_ptr<AudioFileWriter>> makeAudioFileWriter(const QString& path, AudioFormat format,
                                                                         int bitrate) = 0;
    virtual Result<std::unique_ptr<SegmentWriter>> makeSegmentWriter(const SegmentWriter::Format& format,
                                                                     SegmentWriter::Output output) = 0;
    virtual Result<std::unique_ptr<CameraReader>, CameraError> openCamera(const CameraDevice& device) = 0;

protected:
    ~MediaPlugin() = default;
};

} // namespace tolva
