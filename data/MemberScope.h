#pragma once

#include <QString>

// The member the members' program works for: the member in work of the
// session (AssociadoAtual). Every operation of the members' side reads and
// writes this member's rows only, whatever key or owner its caller hands
// it, and only what the member's packages buy (as read at login).
namespace MemberScope {

enum class Pacote { Financeiro, Negativacao };

// The member in work; 0 when there is none (no row has key 0).
qint32 membro();
// The association of the session (the member's); 0 when there is none.
qint32 associacao();

// The member given when it is the member in work, else 0: a list asked for
// another member reads nothing.
qint32 proprio(qint32 iACD);

bool contratado(Pacote pacote);
// "Financeiro", "Negativação".
QString nome(Pacote pacote);
// "Pacote Financeiro não contratado. Fale com a sua associação."
QString naoContratado(const QString &pacote);
// True when the member has the package; otherwise the user is told and the
// answer is false.
bool confere(Pacote pacote);

} // namespace MemberScope
