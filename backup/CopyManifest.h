#pragma once

#include "TableDigests.h"

#include <QDateTime>
#include <QString>

#include <optional>

// What a verified copy held when it was verified, written beside it as
// "COPY.fbk.manifesto" (JSON): the copy's size and SHA-256, and the rows and
// digest (TableDigest) of every table as the verification restore read them. The copy's
// format has no checksum of its own: without the manifest a copy damaged
// after it was written could restore to different data.
struct CopyManifest
{
    QString copyName; // the copy's file name, without its folder
    qint64 size = 0;
    QByteArray sha256; // hexadecimal
    QDateTime verifiedAt;
    TableDigests tables;

    static QString pathFor(const QString &copyFile);

    // Writes it atomically (never half a manifest). Answers the reason in
    // Portuguese when it can't; empty when written.
    QString write(const QString &path) const;
    // Reads the manifest at `path`; nothing, with the reason in `error`,
    // when it is missing (error left empty) or unreadable.
    static std::optional<CopyManifest> read(const QString &path, QString *error);
};

// The SHA-256 (hexadecimal) of a file's content; empty, with the reason in
// `error`, when it can't be read.
QByteArray fileSha256(const QString &path, QString *error);
