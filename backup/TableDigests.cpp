#include "TableDigests.h"

#include "FbConnection.h"
#include "FbStatement.h"
#include "FbTransaction.h"

#include <QCryptographicHash>
#include <QtEndian>

#include <atomic>
#include <exception>
#include <mutex>
#include <thread>

namespace {

QString quoted(const QString &name)
{
    return u'"' + QString(name).replace(u'"', QStringLiteral("\"\"")) + u'"';
}

// The columns of `table` as the select reads them, in their order. A blob
// column's value in a row is an id of the database it lives in, not its
// content: the engine's hash of the content stands in for it. Computed
// columns follow from the others.
QString selectOf(FbConnection &connection, const QString &table)
{
    FbStatement columns(connection,
                        QStringLiteral("select trim(rf.RDB$FIELD_NAME) as NOME, f.RDB$FIELD_TYPE as TIPO "
                                       "from RDB$RELATION_FIELDS rf join RDB$FIELDS f on f.RDB$FIELD_NAME = "
                                       "rf.RDB$FIELD_SOURCE where rf.RDB$RELATION_NAME = :TABELA and "
                                       "f.RDB$COMPUTED_BLR is null order by rf.RDB$FIELD_POSITION"));
    columns.bindText(u"TABELA", table);
    QStringList list;
    const auto rows = columns.open();
    while (rows->next()) {
        const QString column = quoted(rows->text(u"NOME"));
        constexpr int blobType = 261;
        list << (rows->integer(u"TIPO") == blobType ? QStringLiteral("hash(%1)").arg(column) : column);
    }
    return QStringLiteral("select %1 from %2").arg(list.join(QStringLiteral(", ")), quoted(table));
}

TableDigest digestOf(FbConnection &connection, const QString &table)
{
    FbStatement select(connection, selectOf(connection, table));
    const auto rows = select.open();
    QCryptographicHash hash(QCryptographicHash::Blake2b_256);
    // Gathered into a buffer and hashed in large pieces: one call per value
    // costs more than the hashing itself.
    QByteArray pending;
    pending.reserve(1 << 16);
    TableDigest digest;
    const int columns = rows->columnCount();
    while (rows->next()) {
        ++digest.rows;
        for (int c = 0; c < columns; ++c) {
            const QByteArrayView value = rows->valueBytes(c);
            if (value.isNull()) {
                pending += '\0';
                continue;
            }
            // The length first, so that no two rows run into the same bytes.
            char length[4];
            qToLittleEndian<quint32>(quint32(value.size()), length);
            pending += '\1';
            pending.append(length, sizeof length);
            pending.append(value);
        }
        if (pending.size() >= (1 << 16) - 1024) {
            hash.addData(pending);
            pending.resize(0);
        }
    }
    hash.addData(pending);
    digest.digest = hash.result().toHex();
    return digest;
}

} // namespace

TableDigests readTableDigests(const ConnectionSettings &settings)
{
    const QStringList tables = tableNames(settings);
    // Reading the rows is most of the time, and one core's work: two
    // readers take the tables in turn.
    std::atomic<qsizetype> next{0};
    std::mutex guard;
    TableDigests digests;
    std::exception_ptr failure;
    const auto reader = [&] {
        try {
            FbConnection connection(settings);
            for (qsizetype i = next++; i < tables.size(); i = next++) {
                FbTransaction transaction(connection);
                const TableDigest digest = digestOf(connection, tables.at(i));
                transaction.commit();
                const std::lock_guard lock(guard);
                digests.insert(tables.at(i), digest);
            }
        } catch (...) {
            const std::lock_guard lock(guard);
            if (!failure)
                failure = std::current_exception();
            next = tables.size();
        }
    };
    std::thread other(reader);
    reader();
    other.join();
    if (failure)
        std::rethrow_exception(failure);
    return digests;
}

TableCounts countsOf(const TableDigests &digests)
{
    TableCounts counts;
    for (auto it = digests.cbegin(); it != digests.cend(); ++it)
        counts.insert(it.key(), it->rows);
    return counts;
}

QStringList digestDifferences(const TableDigests &expected, const TableDigests &actual)
{
    QStringList differences = countDifferences(countsOf(expected), countsOf(actual), false);
    for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
        const auto other = actual.constFind(it.key());
        if (other != actual.cend() && other->rows == it->rows && other->digest != it->digest)
            differences << QStringLiteral("tabela %1: o conteúdo difere do da cópia verificada").arg(it.key());
    }
    return differences;
}
