/*
 * Turns a database error into a WriteRefusal by its error code and the exception or constraint
 * name in its message, gives each refusal its user text, and keeps the last refusal noted on each
 * thread. Operations note what writeRefusalOf found, and lastWriteRefusal reads it back later on
 * the same thread.
 */
#include "WriteRefusal.h"

#include "FbError.h"

#include <ibase.h>

WriteRefusal writeRefusalOf(const FbError &error)
{
    // The schema's exceptions and unique indexes are known by name: the
    // database's message names them (the numbers are given when the schema
    // is loaded, so they differ between databases).
    const QString &message = error.message();
    // The names are looked for only under an exception error. The first name found in this order
    // decides, so a message naming two of them gets the earlier one.
    if (error.hasErrorCode(isc_except)) {
        if (message.contains(QLatin1String("E_REGISTRO_ALTERADO")))
            return WriteRefusal::Changed;
        if (message.contains(QLatin1String("E_REGISTRO_EXCLUIDO")))
            return WriteRefusal::Deleted;
        if (message.contains(QLatin1String("E_REFERENCIA_INVALIDA")))
            return WriteRefusal::MissingReference;
    }
    if (error.hasErrorCode(isc_foreign_key)) {
        // FK_PAGAMENTO_ matches as a prefix, so every foreign key whose name starts with it
        // counts. A violation of any other foreign key falls through and ends as None.
        for (const char *reference : {"FK_PAGAMENTO_", "FK_ASSOCIADO_CONTA_GRP", "FK_PARCEIRO_NEGATIVA_PAR"}) {
            if (message.contains(QLatin1String(reference)))
                return WriteRefusal::MissingReference;
        }
    }
    // Either duplicate code counts, but a violation of any other unique index ends as None.
    if (error.hasErrorCode(isc_no_dup) || error.hasErrorCode(isc_unique_key_violation)) {
        if (message.contains(QLatin1String("UK_ASSOCIADO_DOC")) || message.contains(QLatin1String("UK_PARCEIRO_DOC")))
            return WriteRefusal::DuplicateDocument;
        if (message.contains(QLatin1String("UK_NEGATIVA_ATIVA")))
            return WriteRefusal::AlreadyRegistered;
    }
    // Lock and update conflicts are InUse whatever the message names. They are checked last, so a
    // named refusal found above wins.
    if (error.hasErrorCode(isc_lock_timeout) || error.hasErrorCode(isc_lock_conflict)
        || error.hasErrorCode(isc_update_conflict) || error.hasErrorCode(isc_deadlock))
        return WriteRefusal::InUse;
    return WriteRefusal::None;
}

QString writeRefusalText(WriteRefusal refusal)
{
    switch (refusal) {
    case WriteRefusal::None:
        break;
    case WriteRefusal::Changed:
        return QStringLiteral("Este registro foi alterado por outro usuário. Os dados serão lidos novamente.");
    case WriteRefusal::Deleted:
        return QStringLiteral("Este registro foi excluído por outro usuário. Os dados serão lidos novamente.");
    case WriteRefusal::InUse:
        return QStringLiteral("Registro em uso por outro usuário. Tente novamente em instantes.");
    case WriteRefusal::DuplicateDocument:
        return QStringLiteral("O documento informado já esta cadastrado.");
    case WriteRefusal::MissingReference:
        return QStringLiteral("A conta, o grupo, o parceiro ou a forma de pagamento informada não existe mais. "
                              "Os dados serão lidos novamente.");
    case WriteRefusal::AlreadyWithdrawn:
        return QStringLiteral("Esta negativação já foi retirada.");
    case WriteRefusal::AlreadyRegistered:
        return QStringLiteral("Este parceiro acaba de ser negativado por outro usuário. Nada foi registrado.");
    }
    // Reached for None, and for any value outside the enumeration, which get the empty text.
    return QString();
}

namespace {
// Starts as None on each thread and changes only through noteWriteRefusal.
thread_local WriteRefusal last = WriteRefusal::None;
}

void noteWriteRefusal(WriteRefusal refusal)
{
    last = refusal;
}

WriteRefusal lastWriteRefusal()
{
    return last;
}
