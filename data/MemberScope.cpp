/*
 * Derives from the session's current member and association the keys the members' side works with,
 * and whether a package is held; confere also tells the user, through Feedback, when it is not.
 */
#include "MemberScope.h"

#include "Feedback.h"
#include "Session.h"

namespace MemberScope {

qint32 membro()
{
    return AssociadoAtual ? AssociadoAtual->id() : 0;
}

qint32 associacao()
{
    return AssociacaoAtual ? AssociacaoAtual->id() : 0;
}

qint32 proprio(qint32 iACD)
{
    // With member 7 in work, proprio(7) gives 7 and proprio(9) gives 0.
    return iACD == membro() ? iACD : 0;
}

bool contratado(Pacote pacote)
{
    if (!AssociadoAtual || AssociadoAtual->id() == 0)
        return false;
    // Financeiro reads pct01 and any other package reads pct02; only the exact text S counts as
    // held.
    const QString &flag = pacote == Pacote::Financeiro ? AssociadoAtual->pct01() : AssociadoAtual->pct02();
    return flag == u"S";
}

QString nome(Pacote pacote)
{
    return pacote == Pacote::Financeiro ? QStringLiteral("Financeiro") : QStringLiteral("Negativação");
}

QString naoContratado(const QString &pacote)
{
    return QStringLiteral("Pacote %1 não contratado. Fale com a sua associação.").arg(pacote);
}

bool confere(Pacote pacote)
{
    if (contratado(pacote))
        return true;
    Feedback::current().showMessage(Feedback::Kind::Information, naoContratado(nome(pacote)));
    return false;
}

} // namespace MemberScope
