#pragma once

#include "ConnectionSettings.h"
#include "Session.h"
#include "uDM.h"

#include <memory>

// A second data-access module in this process: another seat (desk) with its
// own attachment to the same database, as two desks would have. A module
// makes the session objects when it is built and frees them when it goes;
// the first module's stay the session's, shared by both seats.
inline std::unique_ptr<TDM> anotherSeat(const ConnectionSettings &settings)
{
    TAssociacao *associacao = AssociacaoAtual;
    TAssociado *associado = AssociadoAtual;
    auto seat = std::make_unique<TDM>(settings);
    delete AssociacaoAtual;
    delete AssociadoAtual;
    AssociacaoAtual = associacao;
    AssociadoAtual = associado;
    return seat;
}
