/*
 * Writes and reads a copy's manifest as JSON next to the copy, and computes a file's SHA-256 as
 * lowercase hexadecimal. read() accepts a manifest only when the format number, size, copy name,
 * SHA-256 and every table entry are well formed and at least one table is listed. It tells a
 * missing file (error left empty) from a damaged one (error set), which CopyCheck relies on.
 */
#include "CopyManifest.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

namespace {

// read() rejects any other "formato" value, so a manifest carrying another number is reported
// damaged.
constexpr int formatVersion = 1;

bool isHexDigest(const QByteArray &text)
{
    // Accepts only 64 lowercase hexadecimal characters, the length of a 256-bit digest as
    // QByteArray::toHex writes it; uppercase digits are refused.
    if (text.size() != 64)
        return false;
    for (char c : text) {
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')))
            return false;
    }
    return true;
}

} // namespace

QString CopyManifest::pathFor(const QString &copyFile)
{
    return copyFile + QStringLiteral(".manifesto");
}

QString CopyManifest::write(const QString &path) const
{
    QJsonArray list;
    for (auto it = tables.cbegin(); it != tables.cend(); ++it)
        list.append(QJsonObject{{QStringLiteral("tabela"), it.key()},
                                {QStringLiteral("linhas"), it->rows},
                                {QStringLiteral("resumo"), QString::fromLatin1(it->digest)}});
    const QJsonObject root{{QStringLiteral("formato"), formatVersion},
                           {QStringLiteral("copia"), copyName},
                           {QStringLiteral("tamanho"), size},
                           {QStringLiteral("sha256"), QString::fromLatin1(sha256)},
                           {QStringLiteral("verificada_em"), verifiedAt.toString(Qt::ISODate)},
                           {QStringLiteral("resumo_das_tabelas"), QStringLiteral("blake2b-256")},
                           {QStringLiteral("tabelas"), list}};
    // QSaveFile writes to a temporary file and replaces `path` only on commit(), so a failed write
    // leaves any previous file at `path` untouched.
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly) || out.write(QJsonDocument(root).toJson()) < 0 || !out.commit())
        return QStringLiteral("o manifesto %1 não pôde ser gravado (%2)").arg(path, out.errorString());
    return {};
}

std::optional<CopyManifest> CopyManifest::read(const QString &path, QString *error)
{
    error->clear();
    QFile in(path);
    // A missing manifest returns with error cleared, which CopyCheck reports as a copy without
    // manifest rather than a damaged one.
    if (!in.exists())
        return std::nullopt;
    if (!in.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("o manifesto %1 não pôde ser lido (%2)").arg(path, in.errorString());
        return std::nullopt;
    }
    // Invalid JSON yields an empty object, whose missing "formato" reads as 0 and fails the
    // soundness test below.
    const QJsonDocument document = QJsonDocument::fromJson(in.readAll());
    const QJsonObject root = document.object();
    CopyManifest manifest;
    manifest.copyName = root.value(QStringLiteral("copia")).toString();
    // A missing or non-numeric size reads as -1 so it fails the ">= 0" test.
    manifest.size = root.value(QStringLiteral("tamanho")).toInteger(-1);
    manifest.sha256 = root.value(QStringLiteral("sha256")).toString().toLatin1();
    manifest.verifiedAt = QDateTime::fromString(root.value(QStringLiteral("verificada_em")).toString(), Qt::ISODate);
    bool sound = root.value(QStringLiteral("formato")).toInt() == formatVersion && manifest.size >= 0
                 && isHexDigest(manifest.sha256) && !manifest.copyName.isEmpty();
    const QJsonArray list = root.value(QStringLiteral("tabelas")).toArray();
    for (const QJsonValue &value : list) {
        const QJsonObject table = value.toObject();
        const QString name = table.value(QStringLiteral("tabela")).toString();
        TableDigest digest{table.value(QStringLiteral("linhas")).toInteger(-1),
                           table.value(QStringLiteral("resumo")).toString().toLatin1()};
        // Once one entry is bad, sound stays false; later entries are still inserted, but the
        // whole manifest is then refused.
        sound = sound && !name.isEmpty() && digest.rows >= 0 && isHexDigest(digest.digest);
        manifest.tables.insert(name, digest);
    }
    if (!sound || manifest.tables.isEmpty()) {
        *error = QStringLiteral("o manifesto %1 está danificado").arg(QFileInfo(path).fileName());
        return std::nullopt;
    }
    return manifest;
}

QByteArray fileSha256(const QString &path, QString *error)
{
    QFile in(path);
    if (!in.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("o arquivo %1 não pôde ser lido (%2)").arg(path, in.errorString());
        return {};
    }
    QCryptographicHash sha(QCryptographicHash::Sha256);
    // Reads the whole file through the device; a read error part-way fails here instead of
    // answering a digest of partial content.
    if (!sha.addData(&in)) {
        *error = QStringLiteral("o arquivo %1 não pôde ser lido (%2)").arg(path, in.errorString());
        return {};
    }
    return sha.result().toHex();
}
