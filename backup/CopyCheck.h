#pragma once

#include "BackupProgress.h"
#include "ConnectionSettings.h"
#include "CopyManifest.h"

#include <optional>

// Whether a backup copy can be trusted: its size and SHA-256 against its
// manifest (quick), and with `complete` also a restore of it into a scratch
// database beside it whose tables must hold the rows and content the
// manifest lists. The same check runs before a restore, from the command
// line (ulmora --verificar-copia) and from the restore window.
struct CopyCheck
{
    enum class Outcome { Good, Damaged, WithoutManifest };
    Outcome outcome = Outcome::Damaged;
    QString reason; // in Portuguese, unless Good
    std::optional<CopyManifest> manifest; // when there is a readable one

    bool good() const { return outcome == Outcome::Good; }

    // `engine`: whose engine restores (its database is not used); the
    // embedded one by default.
    static CopyCheck run(const QString &copyFile, bool complete, const ConnectionSettings &engine = {},
                         const BackupProgress &progress = {});
};
