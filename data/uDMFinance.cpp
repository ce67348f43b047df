/*
 * Reads and writes the member's finances: account groups, accounts, payment entries and their
 * settlement, reversal and deletion, plus the two DRE reports. createFinanceStatements prepares
 * every statement once as a field of TDM, and each operation rebinds a shared statement and reads
 * its output before the next call reuses it. Readers bind the member in work and turn rows into
 * list entities. Writers bind an entity inside reportingErrors and, only on success, copy back the
 * key and version the database returned. Settlements, reversals and deletions lock the row first,
 * so the check and the change happen in one transaction.
 */
#include "uDM.h"

#include "Cents.h"
#include "CheckedValues.h"
#include "FbStatement.h"
#include "MemberScope.h"
#include "Session.h"
#include "SqlText.h"
#include "TAcdBaixaPag.h"
#include "TAcdPagamento.h"
#include "TConta.h"
#include "TContaGrupo.h"
#include "TFormaPagto.h"
#include "TListaAcdBaixaPag.h"
#include "TListaAcdPagamento.h"
#include "TListaConta.h"
#include "TListaContaGrupo.h"
#include "TListaDRE.h"
#include "TListaFormaPagto.h"
#include "Trim.h"
#include "uDMFrames.h"

#include <algorithm>
#include <limits>

// Every operation below dereferences these fields without a check, so this must have run before
// any of them is called.
void TDM::createFinanceStatements()
{
    // Every statement of the member's books names the member (bound from
    // the member in work, whatever the caller passes): another member's key
    // finds no row. The writes bring the version the row was read with and
    // give back the key and version written.
    FDPesContaGrupo
        = statement(QStringLiteral("select cg.grp_i_cod, cg.grp_a_dsc, cg.grp_a_tip, cg.acd_i_cod, cg.grp_i_ver "
                                   "from ASSOCIADO_CONTA_GRP cg where (cg.acd_i_cod = :iACD) order by cg.grp_a_dsc"));
    // An account has no member column and reaches the member only through its group, so the filter
    // on the joined group is what keeps another member's accounts out.
    FDPesConta = statement(QStringLiteral("select c.con_i_cod, c.con_a_dsc, c.grp_i_cod, c.con_i_ver "
                                          "from ASSOCIADO_CONTA c "
                                          "left join associado_conta_grp cg on (cg.grp_i_cod = c.grp_i_cod) "
                                          "where (cg.acd_i_cod = :iACD) order by c.con_a_dsc"));
    // The forms of payment are shared by all members: there is no member parameter, and they are
    // listed in key order.
    FDPesFPagto = statement(QStringLiteral("select FPG_I_COD, FPG_A_DSC from PAGAMENTO_FPG order by FPG_I_COD"));
    // Prepared without text: PesqPagamento replaces its text on every search with the one built by
    // textoPesqPagamento.
    FDPesAcdPagamento = statement();
    // Matching on the member too: a key of another member's group matches
    // nothing, and the insert it then becomes is refused as a deleted row.
    FDiuContaGrupo = statement(QStringLiteral(
        "update or insert into ASSOCIADO_CONTA_GRP (GRP_I_COD, GRP_A_DSC, GRP_A_TIP, ACD_I_COD, GRP_I_VER) "
        "values (:GRP_I_COD, :GRP_A_DSC, :GRP_A_TIP, :ACD_I_COD, :GRP_I_VER) matching (GRP_I_COD, ACD_I_COD) "
        "returning GRP_I_COD, GRP_I_VER"));
    // An account belongs to a member through its group: the group is the
    // member's (FDGrupoDoMembro), and the schema keeps an account among its
    // member's groups.
    FDiuConta
        = statement(QStringLiteral("update or insert into ASSOCIADO_CONTA (CON_I_COD, CON_A_DSC, GRP_I_COD, CON_I_VER) "
                                   "values (:CON_I_COD, :CON_A_DSC, :GRP_I_COD, :CON_I_VER) matching (CON_I_COD) "
                                   "returning CON_I_COD, CON_I_VER"));
    // Finds a row only when the group exists and belongs to the member in work; IUConta refuses
    // the write when it finds none.
    FDGrupoDoMembro = statement(QStringLiteral("select g.grp_i_ver from ASSOCIADO_CONTA_GRP g where (g.grp_i_cod = "
                                               ":GRP_I_COD) and (g.acd_i_cod = :ACD_I_COD)"));
    // As with the groups, matching on the member makes another member's key turn into an insert
    // instead of an update of that row.
    FDiuAcdPag = statement(QStringLiteral(
        "update or insert into ASSOCIADO_PAGAMENTO (PAG_I_COD, FPG_I_COD, CON_I_COD, PAG_A_DSC, PAG_I_PAR, "
        "PAG_I_TPAR, PAG_D_DIV, PAG_N_DIV, PAG_N_DA, PAG_D_VNC, PAG_D_PAG, PAG_N_PAG, PAG_A_STS, PAR_I_COD, "
        "ACD_I_COD, PAG_I_VER) values (:PAG_I_COD, :FPG_I_COD, :CON_I_COD, :PAG_A_DSC, :PAG_I_PAR, :PAG_I_TPAR, "
        ":PAG_D_DIV, :PAG_N_DIV, :PAG_N_DA, :PAG_D_VNC, :PAG_D_PAG, :PAG_N_PAG, :PAG_A_STS, :PAR_I_COD, :ACD_I_COD, "
        ":PAG_I_VER) matching (PAG_I_COD, ACD_I_COD) returning PAG_I_COD, PAG_I_VER"));
    // The rows a settlement, reversal or deletion is about, locked until
    // the operation's transaction ends: no other seat changes them between
    // the check and the change.
    FDTravaPag = statement(QStringLiteral("select p.pag_i_ver from ASSOCIADO_PAGAMENTO p "
                                          "where (p.pag_i_cod = :ID) and (p.acd_i_cod = :ACD_I_COD) with lock"));
    // An account is locked only if its group is the member's, checked through the group table
    // because the account carries no member.
    FDTravaConta = statement(QStringLiteral(
        "select c.con_i_ver from ASSOCIADO_CONTA c where (c.con_i_cod = :ID) and exists(select 1 from "
        "ASSOCIADO_CONTA_GRP g where (g.grp_i_cod = c.grp_i_cod) and (g.acd_i_cod = :ACD_I_COD)) with lock"));
    FDTravaContaGrupo = statement(QStringLiteral(
        "select g.grp_i_ver from ASSOCIADO_CONTA_GRP g where (g.grp_i_cod = :ID) and (g.acd_i_cod = :ACD_I_COD) "
        "with lock"));
    FDBaixaPag = statement(QStringLiteral("execute procedure ACD_BAIXA_PAG (:ID, :VLRDIV, :VLRDA, :VLRPAGO)"));
    // The settlement of an entry as the desk listed it, locked and checked
    // inside the database: one call per entry, as the bare settlement.
    FDBaixaConferida = statement(
        QStringLiteral("execute procedure ACD_BAIXA_PAG_CONFERIDA (:ID, :IACD, :VERSAO, :VLRDIV, :VLRDA, :VLRPAGO)"));
    // Each of these procedures answers STS, which lockedProcedure reads and the callers below
    // interpret per procedure.
    FDEstornaPag = statement(QStringLiteral("execute procedure ACD_ESTORNA_PAG (:ID)"));
    // CONTA_GRP_DEL and CONTA_DEL answer 0 for done, as ExcluirContaGrupo and ExcluirConta expect.
    FDDelContaGrupo = statement(QStringLiteral("execute procedure CONTA_GRP_DEL (:ID)"));
    FDDelConta = statement(QStringLiteral("execute procedure CONTA_DEL (:ID)"));
    FDDelAcdPag = statement(QStringLiteral("execute procedure ACD_PAGAMENTO_DEL (:ID)"));
    // Both report procedures take the same three parameters, so readDRE binds either statement the
    // same way.
    FDDREop = statement(QStringLiteral("select d.* from dre_op(:iACD, :dtIn, :dtFi) d"));
    FDDREfi = statement(QStringLiteral("select d.* from dre_fi(:iACD, :dtIn, :dtFi) d"));
}

std::unique_ptr<TListaContaGrupo> TDM::LeContaGrupo(qint32 iACD)
{
    // Refused access gives an empty list, not null, so callers can always iterate the answer.
    if (!MemberScope::confere(MemberScope::Pacote::Financeiro))
        return std::make_unique<TListaContaGrupo>();
    FDPesContaGrupo->bindInteger(u"iACD", MemberScope::proprio(iACD));
    return readList<TListaContaGrupo, TContaGrupo>(*FDPesContaGrupo);
}

std::unique_ptr<TListaConta> TDM::LeConta(qint32 iACD)
{
    if (!MemberScope::confere(MemberScope::Pacote::Financeiro))
        return std::make_unique<TListaConta>();
    FDPesConta->bindInteger(u"iACD", MemberScope::proprio(iACD));
    return readList<TListaConta, TConta>(*FDPesConta);
}

// No member scope check here: the statement has no member parameter and lists every form of
// payment.
std::unique_ptr<TListaFormaPagto> TDM::LeFormaPagto()
{
    return readList<TListaFormaPagto, TFormaPagto>(*FDPesFPagto);
}

// Builds the search text with literal values. Example: status "A", tpVencimento, iGrupo 0, iConta
// 5, empty names and member 7 give the quoted status, the due-date range, acd_i_cod = 7 and
// con_i_cod = 5, ordered by key.
QString TDM::textoPesqPagamento(const QString &StatusPag, TTipoDataPesq TipoData, DateTime DtIn, DateTime DtFi,
                                qint32 iGrupo, qint32 iConta, const QString &sNomeParceiro, const QString &sDescricao,
                                qint32 iACD)
{
    const QString parceiro = Trim(sNomeParceiro);
    const QString descricao = Trim(sDescricao);

    QString sql = QStringLiteral(
        "select ap.pag_i_cod, ap.fpg_i_cod, fp.fpg_a_dsc, ap.con_i_cod, ap.pag_a_dsc, ap.pag_i_par, ap.pag_i_tpar, "
        "ap.pag_d_div, ap.pag_n_div, ap.pag_d_vnc, ap.pag_d_pag, ap.pag_n_pag, ap.pag_a_sts, ap.par_i_cod, "
        "p.par_a_nom, ap.acd_i_cod, ac.grp_i_cod, ac.con_a_dsc, g.grp_a_dsc, g.grp_a_tip, ap.pag_n_da, ap.pag_i_ver "
        "from ASSOCIADO_PAGAMENTO ap left join pagamento_fpg fp on (fp.fpg_i_cod = ap.fpg_i_cod) "
        "left join parceiro p on (p.par_i_cod = ap.par_i_cod) "
        "left join associado_conta ac on (ac.con_i_cod = ap.con_i_cod) "
        "left join associado_conta_grp g on (g.grp_i_cod = ac.grp_i_cod) where (ap.pag_a_sts = ");
    // The status is quoted by SqlText rather than pasted in raw, like every text value of this
    // query.
    sql += SqlText::quoted(StatusPag) + QStringLiteral(") ");

    // TipoData chooses which date column the range applies to: entry, due or payment date.
    switch (TipoData) {
    case tpLancamento:
        sql += QStringLiteral("and (ap.pag_d_div between ");
        break;
    case tpVencimento:
        sql += QStringLiteral("and (ap.pag_d_vnc between ");
        break;
    case tpPagamento:
        sql += QStringLiteral("and (ap.pag_d_pag between ");
        break;
    }
    // SQL between includes both ends, so entries dated exactly DtIn or DtFi are found.
    sql += SqlText::date(DtIn) + QStringLiteral(" and ") + SqlText::date(DtFi) + QStringLiteral(") ");
    sql += QStringLiteral("and (ap.acd_i_cod = ") + QString::number(iACD) + QStringLiteral(") ");

    // A group or account of 0 or less means no filter on it.
    if (iGrupo > 0)
        sql += QStringLiteral("and (ac.grp_i_cod = ") + QString::number(iGrupo) + QStringLiteral(") ");
    if (iConta > 0)
        sql += QStringLiteral("and (ap.con_i_cod = ") + QString::number(iConta) + QStringLiteral(") ");
    // Trimmed names that end up empty add no filter; the others match anywhere in the column
    // through SqlText::containing.
    if (!parceiro.isEmpty())
        sql += QStringLiteral("and (p.par_a_nom like ") + SqlText::containing(parceiro) + QStringLiteral(") ");
    if (!descricao.isEmpty())
        sql += QStringLiteral("and (ap.pag_a_dsc like ") + SqlText::containing(descricao) + QStringLiteral(") ");
    sql += QStringLiteral("Order by ap.pag_i_cod");
    return sql;
}

// The member in the search is always the one in work (MemberScope::membro()), never one the caller
// chooses.
std::unique_ptr<TListaAcdPagamento> TDM::PesqPagamento(const QString &StatusPag, TTipoDataPesq TipoData, DateTime DtIn,
                                                       DateTime DtFi, qint32 iGrupo, qint32 iConta,
                                                       const QString &sNomeParceiro, const QString &sDescricao)
{
    // A text longer than its column could match nothing: say so instead.
    if (!MemberScope::confere(MemberScope::Pacote::Financeiro) || !CheckedValues::searchFits(Trim(sNomeParceiro), 100)
        || !CheckedValues::searchFits(Trim(sDescricao), 100))
        return std::make_unique<TListaAcdPagamento>();
    // The text overload replaces the statement's SQL first; a failure to prepare, open or fetch
    // shows the prefixed message and gives an empty list.
    return runSearch<TListaAcdPagamento>(*FDPesAcdPagamento, QStringLiteral("PesqPagamento: "),
                                         textoPesqPagamento(StatusPag, TipoData, DtIn, DtFi, iGrupo, iConta,
                                                            sNomeParceiro, sDescricao, MemberScope::membro()),
                                         [](TListaAcdPagamento &holder, const DataSet &row) {
                                             auto entry = std::make_unique<TAcdPagamento>();
                                             entry->LerDataset(row);
                                             holder.lista().append(std::move(entry));
                                         });
}

// Key 0 inserts a new group. On success Obj takes the key, member and version the database gave;
// on failure Obj is left as it was.
bool TDM::IUContaGrupo(TContaGrupo &Obj)
{
    if (!MemberScope::confere(MemberScope::Pacote::Financeiro))
        return false;
    // Any FbError or WriteRefused thrown inside is shown to the user here, and the answer is
    // false.
    const bool stored = reportingErrors(QStringLiteral("IUContaGrupo: "), [&] {
        FDiuContaGrupo->bindKey(u"GRP_I_COD", Obj.id());
        FDiuContaGrupo->bindText(u"GRP_A_DSC", Obj.descricao());
        FDiuContaGrupo->bindText(u"GRP_A_TIP", Obj.tipo());
        FDiuContaGrupo->bindInteger(u"ACD_I_COD", MemberScope::membro());
        // A new group (key 0) sends a null version; an existing one sends the version it was read
        // with.
        bindRowVersion(*FDiuContaGrupo, u"GRP_I_VER", Obj.id(), Obj.versao());
        FDiuContaGrupo->execute();
    });
    // The output is read only after a successful execute, so a failed write never overwrites Obj.
    if (stored) {
        Obj.setId(FDiuContaGrupo->output().integer(u"GRP_I_COD"));
        Obj.setId_pai(MemberScope::membro());
        Obj.setVersao(FDiuContaGrupo->output().integer(u"GRP_I_VER"));
    }
    return stored;
}

// The group check and the write run in one transaction, which commits only when both have passed.
bool TDM::IUConta(TConta &Obj)
{
    if (!MemberScope::confere(MemberScope::Pacote::Financeiro))
        return false;
    const bool stored = reportingErrors(QStringLiteral("IUConta: "), [&] {
        FbTransaction transaction(*UlmoraConnection);
        FDGrupoDoMembro->bindInteger(u"GRP_I_COD", Obj.id_pai());
        FDGrupoDoMembro->bindInteger(u"ACD_I_COD", MemberScope::membro());
        // No row means the group is missing or belongs to another member, and nothing is written.
        if (!FDGrupoDoMembro->open()->next())
            throw WriteRefused{WriteRefusal::MissingReference};
        FDiuConta->bindKey(u"CON_I_COD", Obj.id());
        FDiuConta->bindText(u"CON_A_DSC", Obj.descricao());
        FDiuConta->bindInteger(u"GRP_I_COD", Obj.id_pai());
        bindRowVersion(*FDiuConta, u"CON_I_VER", Obj.id(), Obj.versao());
        FDiuConta->execute();
        transaction.commit();
    });
    if (stored) {
        Obj.setId(FDiuConta->output().integer(u"CON_I_COD"));
        Obj.setVersao(FDiuConta->output().integer(u"CON_I_VER"));
    }
    return stored;
}

// Opens no transaction of its own, so inside GravaPagamentos it writes in that call's transaction.
bool TDM::IUacdPagamento(TAcdPagamento &Obj)
{
    if (!MemberScope::confere(MemberScope::Pacote::Financeiro))
        return false;
    const bool stored = reportingErrors(QStringLiteral("IUacdPagamento: "), [&] {
        FbStatement &s = *FDiuAcdPag;
        s.bindKey(u"PAG_I_COD", Obj.id());
        s.bindInteger(u"FPG_I_COD", Obj.id_fpg());
        s.bindInteger(u"CON_I_COD", Obj.id_conta());
        s.bindText(u"PAG_A_DSC", Obj.descricao());
        s.bindInteger(u"PAG_I_PAR", Obj.parc());
        s.bindInteger(u"PAG_I_TPAR", Obj.parc_tot());
        CheckedValues::bindDay(s, u"PAG_D_DIV", Obj.dt_div());
        CheckedValues::bindMoney(s, u"PAG_N_DIV", Obj.vlr_parc());
        CheckedValues::bindMoney(s, u"PAG_N_DA", Obj.vlr_da());
        CheckedValues::bindDay(s, u"PAG_D_VNC", Obj.dt_venc());
        // An open entry has no payment date, and neither has an entry whose
        // payment date is empty: that is no day, not 30 December 1899.
        if (Obj.status() == u"A" || Obj.dt_pag().isEmpty())
            s.bindNull(u"PAG_D_PAG");
        else
            CheckedValues::bindDay(s, u"PAG_D_PAG", Obj.dt_pag());
        CheckedValues::bindMoney(s, u"PAG_N_PAG", Obj.vlr_pag());
        s.bindText(u"PAG_A_STS", Obj.status());
        s.bindInteger(u"PAR_I_COD", Obj.id_parceiro());
        // The member written is always the one in work, whatever Obj.id_acd held; setId_acd then
        // records it in Obj.
        s.bindInteger(u"ACD_I_COD", MemberScope::membro());
        bindRowVersion(s, u"PAG_I_VER", Obj.id(), Obj.versao());
        s.execute();
    });
    if (stored) {
        Obj.setId(FDiuAcdPag->output().integer(u"PAG_I_COD"));
        Obj.setId_acd(MemberScope::membro());
        Obj.setVersao(FDiuAcdPag->output().integer(u"PAG_I_VER"));
    }
    return stored;
}

// All or nothing: the entries are written in one transaction that commits only if every write
// succeeded.
bool TDM::GravaPagamentos(const std::vector<std::unique_ptr<TAcdPagamento>> &Lancamentos)
{
    // Keys and versions go back to what they were when anything fails, so
    // that the same entries can be written again.
    std::vector<std::pair<qint32, qint32>> before;
    // The snapshot is index-aligned with Lancamentos, which the restoring loop relies on.
    for (const auto &lancamento : Lancamentos)
        before.emplace_back(lancamento->id(), lancamento->versao());
    bool stored = false;
    // This frame catches only failures of the transaction itself; each entry's write reports its
    // own errors through IUacdPagamento.
    const bool committed = reportingErrors(QStringLiteral("GravaPagamentos: "), [&] {
        FbTransaction transaction(*UlmoraConnection);
        // all_of stops at the first entry whose write answers false, so later entries are never
        // tried, while earlier ones already hold new keys and versions.
        stored = std::all_of(Lancamentos.begin(), Lancamentos.end(),
                             [&](const auto &lancamento) { return IUacdPagamento(*lancamento); });
        if (stored)
            transaction.commit();
    });
    if (committed && stored)
        return true;
    // The refusal that stopped it is the one the window acts on.
    const WriteRefusal refusal = lastWriteRefusal();
    // Example: entries (0,0) and (12,3); the first gets key 40 version 1, the second is refused,
    // and both go back to (0,0) and (12,3).
    for (std::size_t i = 0; i < Lancamentos.size(); ++i) {
        Lancamentos[i]->setId(before[i].first);
        Lancamentos[i]->setVersao(before[i].second);
    }
    noteWriteRefusal(refusal);
    return false;
}

namespace {

// Why the database refused to settle one entry, in the words the window
// shows beside it.
QString settlementRefusal(const FbError &error, WriteRefusal &refusal)
{
    // refusal is always set, even when the text comes from the message; the default case keeps
    // what writeRefusalOf found.
    refusal = writeRefusalOf(error);
    switch (refusal) {
    case WriteRefusal::Deleted:
        return QStringLiteral("não existe mais (excluído por outro usuário)");
    case WriteRefusal::Changed:
        return QStringLiteral("foi alterado por outro usuário");
    case WriteRefusal::InUse:
        return QStringLiteral("está em uso por outro usuário");
    default:
        break;
    }
    // The procedure's own "already settled" error is reported as Changed, so the window treats it
    // like another seat's change.
    if (error.message().contains(QLatin1String("E_PAGAMENTO_BAIXA"))
        && error.message().contains(QStringLiteral("já está baixado"))) {
        refusal = WriteRefusal::Changed;
        return QStringLiteral("já está baixado");
    }
    return error.message();
}

} // namespace

// resultados holds one result per entry to settle, in list order; the settling loop walks the same
// filter to keep index in step.
bool TDM::AcdBaixaPag(const TListaAcdBaixaPag &Obj, QList<TResultadoBaixa> *Resultados)
{
    // An amount that is no amount (not a number, infinite, beyond the
    // bounds) is no "0 or less" to skip: it stops the settlement.
    const auto aceitavel = [](const TAcdBaixaPag &baixa) {
        return Cents::acceptable(baixa.vlrpago()) && Cents::acceptable(baixa.vlrdiv())
               && Cents::acceptable(baixa.vlrda());
    };
    // An acceptable entry paying 0 or less is skipped and gets no result; an unacceptable one is
    // always kept, so it stops the settlement. Example: vlrpago NaN is kept with "valor não
    // aceito".
    const auto aBaixar = [&](const TAcdBaixaPag &baixa) { return !aceitavel(baixa) || baixa.vlrpago() > 0; };
    QList<TResultadoBaixa> resultados;
    for (const auto &baixa : Obj.lista()) {
        if (aBaixar(*baixa))
            resultados.append({baixa->id(), false, aceitavel(*baixa) ? QString() : QStringLiteral("valor não aceito")});
    }
    // Every result gets the same baixado flag: all entries are settled or none is.
    const auto answer = [&](bool settled) {
        for (TResultadoBaixa &resultado : resultados)
            resultado.baixado = settled;
        if (Resultados)
            *Resultados = resultados;
        return settled;
    };
    // Cleared first, so the early answers below report no refusal.
    noteWriteRefusal(WriteRefusal::None);
    // Nothing to settle counts as success.
    if (resultados.isEmpty())
        return answer(true);
    // Any unacceptable amount refuses the whole list before the database is touched.
    if (std::any_of(resultados.begin(), resultados.end(), [](const auto &r) { return !r.motivo.isEmpty(); }))
        return answer(false);
    if (!MemberScope::confere(MemberScope::Pacote::Financeiro))
        return answer(false);

    // All of them or none: each entry is locked and checked against what
    // the desk listed before it is settled, and one refusal undoes the
    // settlements before it. The window is told which entry stopped it.
    WaitCursor wait;
    WriteRefusal refusal = WriteRefusal::None;
    try {
        FbTransaction transaction(*UlmoraConnection);
        int index = 0;
        for (const auto &baixa : Obj.lista()) {
            if (!aBaixar(*baixa))
                continue;
            // index follows the same aBaixar filter as the loop that built resultados, so this is
            // the current entry's result.
            TResultadoBaixa &resultado = resultados[index++];
            try {
                FbStatement &s = *FDBaixaConferida;
                s.bindInteger(u"ID", baixa->id());
                s.bindInteger(u"IACD", MemberScope::membro());
                // An entry without a known version sends a null version to the procedure.
                if (baixa->versao() == TAcdBaixaPag::NoVersion)
                    s.bindNull(u"VERSAO");
                else
                    s.bindInteger(u"VERSAO", baixa->versao());
                CheckedValues::bindMoney(s, u"VLRDIV", baixa->vlrdiv());
                CheckedValues::bindMoney(s, u"VLRDA", baixa->vlrda());
                CheckedValues::bindMoney(s, u"VLRPAGO", baixa->vlrpago());
                s.execute();
            } catch (const FbError &error) {
                // The transaction undoes the settlements before this one.
                resultado.motivo = settlementRefusal(error, refusal);
                noteWriteRefusal(refusal);
                // Returning here leaves the transaction uncommitted.
                return answer(false);
            }
        }
        transaction.commit();
    } catch (const FbError &error) {
        // The commit itself failed: nothing was settled.
        refusal = writeRefusalOf(error);
        // resultados is not empty here (checked above), so first() exists; the commit's error is
        // shown on the first entry.
        resultados.first().motivo = error.message();
        noteWriteRefusal(refusal);
        return answer(false);
    }
    return answer(true);
}

// Any STS not above 0 counts as reversed; above 0 is the key of the entry to reverse first.
bool TDM::AcdEstornaPag(const TAcdBaixaPag &Obj)
{
    if (!MemberScope::confere(MemberScope::Pacote::Financeiro))
        return false;
    qint32 sts = 0;
    const bool ok = reportingErrors(QStringLiteral("AcdEstornaPag: "), [&] {
        // The answer used when the member has no such entry, chosen so lockedProcedure's absent
        // case can be told apart from any STS tested below.
        constexpr qint32 absent = std::numeric_limits<qint32>::min();
        // A version of -1 makes lockedProcedure skip the comparison with the locked row.
        sts = lockedProcedure(*UlmoraConnection, *FDTravaPag, *FDEstornaPag, Obj.id(), Obj.versao(), absent);
        if (sts == absent)
            throw WriteRefused{WriteRefusal::Deleted};
    });
    if (!ok)
        return false;
    if (sts > 0) {
        // The rest left open by this settlement was settled in turn; that
        // entry (its key is the answer) must be reversed first. Nothing was
        // reversed, so the answer is false.
        Feedback::current().showMessage(Feedback::Kind::Information,
                                        QStringLiteral("Não foi possível estornar este débito.\r"
                                                       "O valor da diferença já esta baixado.\r"
                                                       "Por favor estorne o débito ID nº ")
                                            + QString::number(sts) + QStringLiteral(" primeiro."));
        return false;
    }
    return true;
}

// Passing 2 as absent makes a group that is already gone answer false without any message, as does
// any STS other than 0.
bool TDM::ExcluirContaGrupo(qint32 iGRP, qint32 iVersao)
{
    if (!MemberScope::confere(MemberScope::Pacote::Financeiro))
        return false;
    // Starts at a value that means failure, so an error before the call is never read as done.
    qint32 sts = -1;
    const bool ok = reportingErrors(QStringLiteral("ExcluirContaGrupo: "), [&] {
        sts = lockedProcedure(*UlmoraConnection, *FDTravaContaGrupo, *FDDelContaGrupo, iGRP, iVersao, 2);
    });
    return ok && sts == 0;
}

// Same frame as for groups; the lock admits only accounts whose group is the member's.
bool TDM::ExcluirConta(qint32 iCON, qint32 iVersao)
{
    if (!MemberScope::confere(MemberScope::Pacote::Financeiro))
        return false;
    qint32 sts = -1;
    const bool ok = reportingErrors(QStringLiteral("ExcluirConta: "), [&] {
        sts = lockedProcedure(*UlmoraConnection, *FDTravaConta, *FDDelConta, iCON, iVersao, 2);
    });
    return ok && sts == 0;
}

// Unlike the other deletions, ACD_PAGAMENTO_DEL answers above 0 for done.
bool TDM::ExcluirPagamento(qint32 iPAG, qint32 iVersao)
{
    if (!MemberScope::confere(MemberScope::Pacote::Financeiro))
        return false;
    // Here absent is 0, which fails the "above 0" test, so a missing entry answers false without a
    // message.
    qint32 sts = 0;
    const bool ok = reportingErrors(QStringLiteral("ExcluirPagamento: "), [&] {
        sts = lockedProcedure(*UlmoraConnection, *FDTravaPag, *FDDelAcdPag, iPAG, iVersao, 0);
    });
    return ok && sts > 0;
}

namespace {

// Shared by both reports: the scope check gives an empty list, the member is bound from the one in
// work, and the dates are bound as given.
std::unique_ptr<TListaDRE> readDRE(FbStatement &statement, const QString &prefix, qint32 iACD, DateTime dtIn,
                                   DateTime dtFi)
{
    if (!MemberScope::confere(MemberScope::Pacote::Financeiro))
        return std::make_unique<TListaDRE>();
    statement.bindInteger(u"iACD", MemberScope::proprio(iACD));
    statement.bindDate(u"dtIn", dtIn);
    statement.bindDate(u"dtFi", dtFi);
    // A failure to open or fetch shows the prefixed message and gives an empty report rather than
    // a partial one.
    return runSearch<TListaDRE>(statement, prefix, [](TListaDRE &holder, const DataSet &row) {
        auto line = std::make_unique<TDRE>();
        line->LerDataset(row);
        holder.lista().append(std::move(line));
    });
}

} // namespace

// Operational DRE of the member in work over the given range.
std::unique_ptr<TListaDRE> TDM::ConsDREop(qint32 iACD, DateTime dtIn, DateTime dtFi)
{
    return readDRE(*FDDREop, QStringLiteral("ConsDREop: "), iACD, dtIn, dtFi);
}

// Financial DRE, read the same way from dre_fi.
std::unique_ptr<TListaDRE> TDM::ConsDREfi(qint32 iACD, DateTime dtIn, DateTime dtFi)
{
    return readDRE(*FDDREfi, QStringLiteral("ConsDREfi: "), iACD, dtIn, dtFi);
}
