#pragma once

#include "core/Result.h"

#include <QByteArray>
#include <QFileDevice>
#include <QString>

/// File operations that keep data private and whole. They block, and may be called from any thread.
namespace tolva::Files {

inline constexpr auto privateFile = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

/// Creates the folder and any missing parent with mode 0700.
Result<> makeDirectory(const QString& path);

Result<QByteArray> read(const QString& path);

/// Replaces the file in one step, creating its folder: a crash leaves the old content or the new, never a mix.
Result<> writeAtomically(const QString& path, const QByteArray& bytes,
                         QFileDevice::Permissions permissions = privateFile);

} // namespace tolva::Files
