#pragma once

#include "Session.h"

#include <QString>

// Makes `member` of `association` the member in work while the object
// lives, as the members' program's login does, with the packages given
// ("S" or "N"; both by default); what the session held before comes back
// when it goes.
class MemberInWork
{
public:
    explicit MemberInWork(qint32 member, qint32 association = -1, const QString &financeiro = QStringLiteral("S"),
                          const QString &negativacao = QStringLiteral("S"))
        : m_member(AssociadoAtual->id()),
          m_association(AssociacaoAtual->id()),
          m_financeiro(AssociadoAtual->pct01()),
          m_negativacao(AssociadoAtual->pct02())
    {
        AssociadoAtual->setId(member);
        if (association >= 0)
            AssociacaoAtual->setId(association);
        AssociadoAtual->setPct01(financeiro);
        AssociadoAtual->setPct02(negativacao);
    }
    ~MemberInWork()
    {
        // A module that went meanwhile took the session with it.
        if (!AssociadoAtual || !AssociacaoAtual)
            return;
        AssociadoAtual->setId(m_member);
        AssociacaoAtual->setId(m_association);
        AssociadoAtual->setPct01(m_financeiro);
        AssociadoAtual->setPct02(m_negativacao);
    }
    MemberInWork(const MemberInWork &) = delete;
    MemberInWork &operator=(const MemberInWork &) = delete;

private:
    qint32 m_member;
    qint32 m_association;
    QString m_financeiro;
    QString m_negativacao;
};
