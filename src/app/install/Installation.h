#pragma once

#include "core/Result.h"

#include <QStringList>

#include <functional>

namespace tolva {

/// A copy of Tolva on disk: a folder with the program in `bin` and its plug-in in `lib`.
struct Installation {
    /// The files that make up a copy, relative to its folder.
    static QStringList files();

    /// The copy that this process was started from.
    static Installation running();
    /// `~/.local/opt/tolva`, whether it exists or not. The folder holds nothing else, so it can be replaced as a whole.
    static Installation perUser();

    QString root;

    QString program() const;
    bool isBuildFolder() const;

    /// Runs the program to ask for its version, which also proves that it starts on this system. Blocks.
    Result<QString> reportedVersion() const;

    /// The version that Tolva recorded beside the program when it installed or updated this copy, read without running
    /// anything. None for a copy that Tolva did not install, or that an older version installed without a record.
    std::optional<QString> recordedVersion() const;
    /// Blocks.
    Result<> recordVersion(const QString& version) const;

    /// Has `fill` make a copy in an empty folder beside this one, then puts that in this one's place in a single step,
    /// so that a program never meets another version's plug-in. A failure leaves this copy as it was. Blocks.
    Result<> replace(const std::function<Result<>(const Installation& staged)>& fill) const;

    bool operator==(const Installation&) const = default;
};

/// `~/.local`, with links resolved as they are in the path of the running program.
QString userPrefix();

/// Whether version `a` comes after version `b`, both numbers joined by dots.
bool isNewerVersion(const QString& a, const QString& b);

} // namespace tolva
