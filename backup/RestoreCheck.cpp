/*
 * Judges a restored database in a fixed order: the engine's output, then the digests read from the
 * restored file, then a comparison with the strongest reference the caller gave. The first problem
 * found is returned, so the later checks never run on a restore already found broken.
 */
#include "RestoreCheck.h"

#include "ConnectionSettings.h"
#include "FbError.h"

QString restoreProblem(const QStringList &restoreOutput, const ConnectionSettings &restored, const TableCounts *written,
                       const TableDigests *verified, TableDigests *read)
{
    for (const QString &line : restoreOutput) {
        if (line.contains(QStringLiteral("ERROR")))
            return QStringLiteral("a restauração relatou um erro (%1)").arg(line);
    }
    // Without the engine's closing line the restore stopped early, even if no line said ERROR.
    if (!restoreOutput.join(u'\n').contains(QStringLiteral("finishing, closing, and going home")))
        return QStringLiteral("a restauração não chegou ao fim: a cópia está incompleta ou danificada");

    TableDigests digests;
    try {
        digests = readTableDigests(restored);
    } catch (const FbError &error) {
        return QStringLiteral("o banco restaurado não pôde ser lido (%1)").arg(error.message());
    }
    if (read)
        *read = digests;
    if (!digests.contains(QStringLiteral("ASSOCIACAO")))
        return QStringLiteral("o arquivo não é uma cópia do banco de dados deste sistema");

    const TableCounts actual = countsOf(digests);
    // Manifest digests come first, then the backup's counts with every table required on both
    // sides, then the restore's own report, where tables it leaves out (those without rows) count
    // as 0.
    const QStringList differences = verified  ? digestDifferences(*verified, digests)
                                    : written ? countDifferences(*written, actual, false)
                                              : countDifferences(reportedCounts(restoreOutput), actual, true);
    if (!differences.isEmpty())
        return QStringLiteral("o banco restaurado não confere com a cópia (%1)")
            .arg(differences.join(QStringLiteral("; ")));
    return {};
}
