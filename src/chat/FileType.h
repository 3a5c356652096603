#pragma once

#include <QString>

#include <optional>

namespace tolva {

/// What a file's extension says it holds, for the kinds of file that can be attached.
struct FileType {
    enum class Kind { image, pdf, text };

    Kind kind;
    QString mediaType;

    /// Nothing for any other kind of file.
    static std::optional<FileType> of(const QString& fileName);
};

} // namespace tolva
