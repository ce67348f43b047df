#pragma once

#include "TableCounts.h"
#include "TableDigests.h"

struct ConnectionSettings;

// What is wrong with a restored database, in Portuguese; empty when it is
// sound: the engine's output must tell that the restore went to its end
// without error, the database must hold the system's tables, and its tables
// must hold what the copy's manifest says (`verified`: rows and content),
// else the rows the backup wrote (`written`: a backup's own report), else
// the rows the restore reports. The digests read come back in `read`.
// Database errors reading the restored file come back as its problem.
QString restoreProblem(const QStringList &restoreOutput, const ConnectionSettings &restored,
                       const TableCounts *written = nullptr, const TableDigests *verified = nullptr,
                       TableDigests *read = nullptr);
