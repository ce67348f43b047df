#pragma once

#include "TableCounts.h"

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>

struct ConnectionSettings;

// What one table holds: its rows and a digest (BLAKE2b-256, which Qt
// computes about four times as fast as SHA-256) of every value of every row,
// in the order the table gives them. A database restored from a copy gives
// its rows in the copy's order, so two restores of the same copy agree, and
// a value changed anywhere in the copy changes its table's digest.
struct TableDigest
{
    qint64 rows = 0;
    QByteArray digest; // hexadecimal

    friend bool operator==(const TableDigest &, const TableDigest &) = default;
};

using TableDigests = QMap<QString, TableDigest>;

// The digests of the system's own tables of the database of `settings`, a
// database nobody writes meanwhile (a restored one): read on two
// attachments at once, each table in one transaction. Throws FbError.
TableDigests readTableDigests(const ConnectionSettings &settings);

TableCounts countsOf(const TableDigests &digests);

// How `actual` differs from `expected`, one Portuguese line per table (rows,
// then content); empty when they agree.
QStringList digestDifferences(const TableDigests &expected, const TableDigests &actual);
