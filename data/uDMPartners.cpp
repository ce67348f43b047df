/*
 * Reads, saves and deletes partners (PARCEIRO) and their contacts, and registers, withdraws and
 * looks up negative registrations (PARCEIRO_NEGATIVA) for TDM. createPartnerStatements prepares
 * every statement once, and the other methods then only bind parameters and run them, so it must
 * run before any of them. Reads are limited to the session's association, and writes are stamped
 * with MemberScope::membro(), whatever member the caller names. Negative-registration work first
 * checks the Negativacao package and returns an empty list or false without querying when it is
 * absent. GravaParceiro chains IUParceiro and IUParcFones inside one storeTogether call.
 */
#include "uDM.h"

#include "CheckedValues.h"
#include "FbStatement.h"
#include "MemberScope.h"
#include "SqlText.h"
#include "TConsNegativa.h"
#include "TFones.h"
#include "TListaConsNegativa.h"
#include "TListaNegativa.h"
#include "TNegativa.h"
#include "TParceiro.h"
#include "uDMFrames.h"

// Statements are kept in TDM members. Their parameter names (":iPAR", ":ID", ":ACD_I_COD" and so
// on) must match the names the methods below bind exactly.
void TDM::createPartnerStatements()
{
    // One partner by key, with its city and registering user joined. A partner whose owning member
    // belongs to another association than :iASS yields no row.
    FDPesParceiro = statement(QStringLiteral(
        "select p.par_i_cod, p.par_i_ver, p.par_a_tip, p.par_a_pes, p.par_a_cnpj_cpf, p.par_a_ie_rg, p.par_a_nom, "
        "p.par_a_lgr, "
        "p.par_a_num, p.par_a_cpl, p.par_a_brr, p.par_a_cep, p.cid_a_cod, p.par_a_mail, p.par_a_neg, p.par_a_abl, "
        "c.cid_a_dsc, c.cid_a_uf, p.par_d_cad, p.usu_i_cod, au.usu_a_nom, p.acd_i_cod from PARCEIRO p "
        "left join cidade c on (p.cid_a_cod = c.cid_a_cod) "
        "left join associado_usuario au on (au.usu_i_cod = p.usu_i_cod) where (p.par_i_cod = :iPAR) "
        // The partners of the members of the session's association only
        // ("Todos cadastrados" opens them, read-only).
        "and exists(select 1 from associado a where (a.acd_i_cod = p.acd_i_cod) and (a.ass_i_cod = :iASS))"));
    // The partner's contacts in key order, read alongside FDPesParceiro by LeParceiro.
    FDPesParFones = statement(QStringLiteral(
        "select pc.pac_i_cod, pc.pac_i_ver, pc.pac_a_con, pc.pac_a_ddd, pc.pac_a_fon from PARCEIRO_CONTATO pc "
        "where (pc.par_i_cod = :iPAR) order by pc.pac_i_cod"));
    // This statement has no fixed text: PesqNegativas hands runSearch the text that
    // textoPesqNegativas builds on each call.
    FDPesNegativas = statement();
    // The new partner's key comes back from the insert itself: reading the
    // generator afterwards would give another client's key if one inserted
    // a partner in between.
    FDiuParceiro = statement(QStringLiteral(
        "update or insert into PARCEIRO (PAR_I_COD, PAR_A_TIP, PAR_A_PES, PAR_A_CNPJ_CPF, PAR_A_IE_RG, PAR_A_NOM, "
        "PAR_A_LGR, PAR_A_NUM, PAR_A_CPL, PAR_A_BRR, PAR_A_CEP, CID_A_COD, PAR_A_MAIL, PAR_A_NEG, PAR_A_ABL, "
        "ACD_I_COD, PAR_D_CAD, USU_I_COD, PAR_I_VER) values (:PAR_I_COD, :PAR_A_TIP, :PAR_A_PES, :PAR_A_CNPJ_CPF, "
        ":PAR_A_IE_RG, :PAR_A_NOM, :PAR_A_LGR, :PAR_A_NUM, :PAR_A_CPL, :PAR_A_BRR, :PAR_A_CEP, :CID_A_COD, "
        ":PAR_A_MAIL, :PAR_A_NEG, :PAR_A_ABL, :ACD_I_COD, current_date, :USU_I_COD, :PAR_I_VER) "
        "matching (PAR_I_COD, ACD_I_COD) "
        "returning PAR_I_COD, PAR_I_VER"));
    // Matching on both the contact key and the partner means an existing row is updated only when
    // it belongs to this partner.
    FDiuParFones = statement(
        QStringLiteral("update or insert into PARCEIRO_CONTATO (PAC_I_COD, PAC_A_CON, PAC_A_DDD, PAC_A_FON, PAR_I_COD, "
                       "PAC_I_VER) values (:PAC_I_COD, :PAC_A_CON, :PAC_A_DDD, :PAC_A_FON, :PAR_I_COD, :PAC_I_VER) "
                       "matching (PAC_I_COD, PAR_I_COD)"));
    // The partner key in the condition keeps a contact key from deleting another partner's
    // contact.
    FDdelParFones = statement(
        QStringLiteral("delete from PARCEIRO_CONTATO where (PAC_I_COD = :PAC_I_COD) and (PAR_I_COD = :PAR_I_COD)"));
    // IUParcFones uses this to check that the partner exists and is owned by the member in work
    // before touching its contacts.
    FDParceiroDoMembro = statement(
        QStringLiteral("select p.par_i_ver from PARCEIRO p where (p.par_i_cod = :ID) and (p.acd_i_cod = :ACD_I_COD)"));
    // The locking variant that ExcluirParceiro hands to lockedProcedure, together with the
    // PARCEIRO_DEL call below.
    FDTravaParceiro = statement(QStringLiteral(
        "select p.par_i_ver from PARCEIRO p where (p.par_i_cod = :ID) and (p.acd_i_cod = :ACD_I_COD) with lock"));
    FDDelParceiro = statement(QStringLiteral("execute procedure PARCEIRO_DEL (:ID)"));
    // PNG_I_SEQ: the number after the highest standing registration of the
    // partner the desk saw (NULL: after the highest one stored).
    FDInsertNeg = statement(QStringLiteral(
        "insert into PARCEIRO_NEGATIVA (PNG_D_REG, PNG_A_MOT, PNG_N_VAL, PAR_I_COD, ACD_I_COD, PNG_A_NEG, "
        "PNG_D_RET, PNG_I_SEQ) values (current_timestamp, :VPNG_A_MOT, :VPNG_N_VAL, :VPAR_I_COD, :VACD_I_COD, 'S', "
        "null, :PNG_I_SEQ) returning PNG_I_COD"));
    // Once: a registration withdrawn already keeps its first withdrawal.
    FDPositivar = statement(QStringLiteral(
        "update PARCEIRO_NEGATIVA set PNG_A_NEG = 'N', PNG_D_RET = current_timestamp, PNG_A_RET = :VPNG_A_RET, "
        "PNG_I_VER = coalesce(:PNG_I_VER, PNG_I_VER) where (PNG_I_COD = :VPNG_I_COD) and (ACD_I_COD = :ACD_I_COD) "
        "and (PNG_A_NEG = 'S') returning PNG_I_COD"));
    // Positivar reads this only when its update withdrew nothing, to tell why.
    FDSituacaoNeg = statement(QStringLiteral(
        "select n.png_a_neg from PARCEIRO_NEGATIVA n where (n.png_i_cod = :ID) and (n.acd_i_cod = :ACD_I_COD)"));
    // One row per member holding the partner on its list, in the order the
    // members first registered it. The distinct selection is a derived
    // table because Firebird orders a distinct selection only by columns it
    // selects, and the first registration is not one of them.
    FDConsNeg = statement(QStringLiteral(
        "select d.* from (select distinct n.par_i_cod, p.par_a_nom, n.acd_i_cod, a.acd_a_nom, s.ass_i_cod, "
        "s.ass_a_nom, s.ass_a_lgr, s.ass_a_num, s.ass_a_cpl, s.ass_a_brr, s.ass_a_cep, c.cid_a_dsc, c.cid_a_uf "
        "from PARCEIRO_NEGATIVA n left join associado a on (a.acd_i_cod = n.acd_i_cod) "
        "left join associacao s on (s.ass_i_cod = a.ass_i_cod) left join cidade c on (c.cid_a_cod = s.cid_a_cod) "
        "left join parceiro p on (p.par_i_cod = n.par_i_cod) where (n.par_i_cod = :iPAR) and (n.png_a_neg = 'S')) d "
        "order by (select min(f.png_i_cod) from PARCEIRO_NEGATIVA f where (f.par_i_cod = d.par_i_cod) "
        "and (f.acd_i_cod is not distinct from d.acd_i_cod) and (f.png_a_neg = 'S')), d.acd_i_cod"));
    // The same rows for every partner carrying one document, in the order
    // the members first registered the customer.
    FDConsNegDoc = statement(QStringLiteral(
        "select d.* from (select distinct n.par_i_cod, p.par_a_nom, n.acd_i_cod, a.acd_a_nom, s.ass_i_cod, "
        "s.ass_a_nom, s.ass_a_lgr, s.ass_a_num, s.ass_a_cpl, s.ass_a_brr, s.ass_a_cep, c.cid_a_dsc, c.cid_a_uf "
        "from PARCEIRO_NEGATIVA n join parceiro p on (p.par_i_cod = n.par_i_cod) "
        "left join associado a on (a.acd_i_cod = n.acd_i_cod) "
        "left join associacao s on (s.ass_i_cod = a.ass_i_cod) left join cidade c on (c.cid_a_cod = s.cid_a_cod) "
        "where (p.par_a_cnpj_cpf = :sDOC) and (n.png_a_neg = 'S')) d "
        "order by (select min(f.png_i_cod) from PARCEIRO_NEGATIVA f where (f.par_i_cod = d.par_i_cod) "
        "and (f.acd_i_cod is not distinct from d.acd_i_cod) and (f.png_a_neg = 'S')), d.acd_i_cod"));
}

// Binds the partner key and the session's association, then lets readWithContacts fill the result
// from both the partner statement and the contacts statement, with TFones::LerParDataset reading
// the contact rows.
std::unique_ptr<TParceiro> TDM::LeParceiro(qint32 iPAR)
{
    auto result = std::make_unique<TParceiro>();
    FDPesParceiro->bindInteger(u"iPAR", iPAR);
    FDPesParceiro->bindInteger(u"iASS", MemberScope::associacao());
    readWithContacts(*FDPesParceiro, *FDPesParFones, u"iPAR", u"PAR_I_COD", *result, &TFones::LerParDataset);
    return result;
}

// Builds the registration search text. iSTS 1 keeps standing registrations, 2 keeps withdrawn
// ones, and any other value keeps both. Example: iSTS=1, bUsaDt=false, iACD=7 gives "... where
// (pn.ACD_I_COD = 7) and (pn.PNG_A_NEG = 'S') order by pn.PNG_I_COD".
QString TDM::textoPesqNegativas(qint32 iSTS, bool bUsaDt, DateTime DtIn, DateTime DtFi, qint32 iACD)
{
    QString sql = QStringLiteral(
        "select pn.PNG_I_COD, pn.PNG_D_REG, pn.PNG_A_MOT, pn.PNG_N_VAL, pn.PAR_I_COD, p.PAR_A_NOM, pn.ACD_I_COD, "
        "pn.PNG_A_NEG, pn.PNG_D_RET, pn.PNG_A_RET, pn.PNG_I_VER, pn.PNG_I_SEQ from PARCEIRO_NEGATIVA pn "
        "left join parceiro p on (p.par_i_cod = pn.par_i_cod) where (pn.ACD_I_COD = ");
    // The member key is an integer, so it is written into the text as a plain number.
    sql += QString::number(iACD) + QStringLiteral(") ");
    if (iSTS == 1)
        sql += QStringLiteral("and (pn.PNG_A_NEG = 'S') ");
    else if (iSTS == 2)
        sql += QStringLiteral("and (pn.PNG_A_NEG = 'N') ");
    // The registration's day only, so one made late on the last day counts.
    if (bUsaDt) {
        // Both bounds are inclusive (between), written as literals by SqlText::date.
        sql += QStringLiteral("and (cast(pn.PNG_D_REG as Date) between ") + SqlText::date(DtIn)
               + QStringLiteral(" and ") + SqlText::date(DtFi) + QStringLiteral(") ");
    }
    sql += QStringLiteral("order by pn.PNG_I_COD");
    return sql;
}

// iACD passes through MemberScope::proprio before it reaches the query text.
std::unique_ptr<TListaNegativa> TDM::PesqNegativas(qint32 iSTS, bool bUsaDt, DateTime DtIn, DateTime DtFi, qint32 iACD)
{
    if (!MemberScope::confere(MemberScope::Pacote::Negativacao))
        return std::make_unique<TListaNegativa>();
    return runSearch<TListaNegativa>(*FDPesNegativas, QStringLiteral("PesqNegativas: "),
                                     textoPesqNegativas(iSTS, bUsaDt, DtIn, DtFi, MemberScope::proprio(iACD)),
                                     [](TListaNegativa &holder, const DataSet &row) {
                                         auto registration = std::make_unique<TNegativa>();
                                         registration->LerDataset(row);
                                         holder.lista().append(std::move(registration));
                                     });
}

// Upserts the partner. The owner bound is the member in work, not Obj's own id_acd. Obj's key and
// version are refreshed from the statement's returned row.
bool TDM::IUParceiro(TParceiro &Obj)
{
    return reportingErrors(QStringLiteral("IUParceiro: "), [&] {
        FDiuParceiro->bindKey(u"PAR_I_COD", Obj.id());
        FDiuParceiro->bindText(u"PAR_A_TIP", Obj.tp_par());
        FDiuParceiro->bindText(u"PAR_A_PES", Obj.tp_pes());
        FDiuParceiro->bindText(u"PAR_A_CNPJ_CPF", Obj.cnpj_cpf());
        FDiuParceiro->bindText(u"PAR_A_IE_RG", Obj.ie_rg());
        FDiuParceiro->bindText(u"PAR_A_NOM", Obj.nome());
        FDiuParceiro->bindText(u"PAR_A_LGR", Obj.logradouro());
        FDiuParceiro->bindText(u"PAR_A_NUM", Obj.numero());
        FDiuParceiro->bindText(u"PAR_A_CPL", Obj.complemento());
        FDiuParceiro->bindText(u"PAR_A_BRR", Obj.bairro());
        FDiuParceiro->bindText(u"PAR_A_CEP", Obj.cep());
        FDiuParceiro->bindText(u"CID_A_COD", Obj.ibge());
        FDiuParceiro->bindText(u"PAR_A_MAIL", Obj.email());
        FDiuParceiro->bindText(u"PAR_A_NEG", Obj.negativado());
        FDiuParceiro->bindText(u"PAR_A_ABL", Obj.ativo());
        // Together with the matching clause on ACD_I_COD, this keeps the update from reaching a
        // partner stored under another member.
        FDiuParceiro->bindInteger(u"ACD_I_COD", MemberScope::membro());
        FDiuParceiro->bindInteger(u"USU_I_COD", Obj.id_usu());
        bindRowVersion(*FDiuParceiro, u"PAR_I_VER", Obj.id(), Obj.versao());
        FDiuParceiro->execute();
        // A new partner (id 0) takes the key the insert returned. An existing one keeps its key,
        // and only its version is refreshed below.
        if (Obj.id() == 0)
            Obj.setId(FDiuParceiro->output().integer(u"PAR_I_COD"));
        Obj.setId_acd(MemberScope::membro());
        Obj.setVersao(FDiuParceiro->output().integer(u"PAR_I_VER"));
    });
}

// Writes every contact of Obj in turn. It returns false if the ownership check or any contact
// write fails.
bool TDM::IUParcFones(const TParceiro &Obj)
{
    // Only the contacts of one of the member's own partners.
    const bool proprio = reportingErrors(QStringLiteral("IUParcFones: "), [&] {
        FDParceiroDoMembro->bindInteger(u"ID", Obj.id());
        FDParceiroDoMembro->bindInteger(u"ACD_I_COD", MemberScope::membro());
        // No row means the partner is gone or belongs to another member, and this is reported as
        // Deleted.
        if (!FDParceiroDoMembro->open()->next())
            throw WriteRefused{WriteRefusal::Deleted};
    });
    if (!proprio)
        return false;
    bool result = true;
    // The first refusal is the one to tell, whatever the later contacts do.
    WriteRefusal refusal = WriteRefusal::None;
    // A failing contact does not stop the rest; in GravaParceiro the
    // transaction then undoes them all.
    for (const auto &fone : Obj.fones()) {
        // Contacts marked excluir are deleted by key under this partner. All others are upserted.
        if (fone->excluir()) {
            result &= reportingErrors(QStringLiteral("IUParcFones [Delete]: "), [&] {
                FDdelParFones->bindInteger(u"PAC_I_COD", fone->id());
                FDdelParFones->bindInteger(u"PAR_I_COD", Obj.id());
                FDdelParFones->execute();
            });
            // lastWriteRefusal is read right after each attempt, before the next contact can
            // overwrite it.
            if (refusal == WriteRefusal::None)
                refusal = lastWriteRefusal();
        } else {
            result &= reportingErrors(QStringLiteral("IUParcFones [Insert/Update]: "), [&] {
                FDiuParFones->bindKey(u"PAC_I_COD", fone->id());
                FDiuParFones->bindText(u"PAC_A_CON", fone->nome());
                FDiuParFones->bindText(u"PAC_A_DDD", fone->ddd());
                FDiuParFones->bindText(u"PAC_A_FON", fone->fone());
                FDiuParFones->bindInteger(u"PAR_I_COD", Obj.id());
                bindRowVersion(*FDiuParFones, u"PAC_I_VER", fone->id(), fone->versao());
                FDiuParFones->execute();
            });
            if (refusal == WriteRefusal::None)
                refusal = lastWriteRefusal();
        }
    }
    // Records the first refusal seen, or None when every contact was written.
    noteWriteRefusal(refusal);
    return result;
}

// The && runs IUParcFones only after IUParceiro succeeds. The order matters because a new
// partner's key is set on Obj by IUParceiro and then used for its contacts.
bool TDM::GravaParceiro(TParceiro &Obj)
{
    return storeTogether(*UlmoraConnection, QStringLiteral("GravaParceiro: "), Obj,
                         [&] { return IUParceiro(Obj) && IUParcFones(Obj); });
}

// sts starts at -1, so an error thrown before lockedProcedure returns also gives false. Success
// needs both no error and a status of 0.
bool TDM::ExcluirParceiro(qint32 iPAR, qint32 iVersao)
{
    qint32 sts = -1;
    const bool ok = reportingErrors(QStringLiteral("ExcluirParceiro: "), [&] {
        sts = lockedProcedure(*UlmoraConnection, *FDTravaParceiro, *FDDelParceiro, iPAR, iVersao, 2);
    });
    return ok && sts == 0;
}

// iSeq above 0 is stored as the sequence. Zero or a negative value binds NULL, which the
// statement's comment reads as "after the highest one stored".
bool TDM::InsertNegativa(const QString &sMotivo, double nValor, qint32 iPAR, qint32 iACD, qint32 iSeq)
{
    Q_UNUSED(iACD) // the member in work registers, whoever the caller names
    if (!MemberScope::confere(MemberScope::Pacote::Negativacao))
        return false;
    return reportingErrors(QStringLiteral("InsertNegativa: "), [&] {
        FDInsertNeg->bindText(u"VPNG_A_MOT", sMotivo);
        // The value goes through CheckedValues::bindMoney rather than a plain bind.
        CheckedValues::bindMoney(*FDInsertNeg, u"VPNG_N_VAL", nValor);
        FDInsertNeg->bindInteger(u"VPAR_I_COD", iPAR);
        FDInsertNeg->bindInteger(u"VACD_I_COD", MemberScope::membro());
        if (iSeq > 0)
            FDInsertNeg->bindInteger(u"PNG_I_SEQ", iSeq);
        else
            FDInsertNeg->bindNull(u"PNG_I_SEQ");
        FDInsertNeg->execute();
    });
}

// Withdraws one registration of the member in work. iVersao below 0 binds NULL, so the coalesce
// keeps the stored version.
bool TDM::Positivar(qint32 iPNG, const QString &sMotivo, qint32 iVersao)
{
    if (!MemberScope::confere(MemberScope::Pacote::Negativacao))
        return false;
    return reportingErrors(QStringLiteral("Positivar: "), [&] {
        FDPositivar->bindText(u"VPNG_A_RET", sMotivo);
        FDPositivar->bindInteger(u"VPNG_I_COD", iPNG);
        FDPositivar->bindInteger(u"ACD_I_COD", MemberScope::membro());
        if (iVersao >= 0)
            FDPositivar->bindInteger(u"PNG_I_VER", iVersao);
        else
            FDPositivar->bindNull(u"PNG_I_VER");
        try {
            FDPositivar->execute();
            // Success only when the returned key is the requested one. The iPNG != 0 test keeps a
            // zero request from counting as a match.
            if (FDPositivar->output().integer(u"PNG_I_COD") == iPNG && iPNG != 0)
                return;
        } catch (const FbError &error) {
            // Another seat's withdrawal under way: told as what it became.
            if (writeRefusalOf(error) != WriteRefusal::InUse)
                throw;
        }
        // Nothing withdrawn: withdrawn already, or not the member's.
        FDSituacaoNeg->bindInteger(u"ID", iPNG);
        FDSituacaoNeg->bindInteger(u"ACD_I_COD", MemberScope::membro());
        auto rows = FDSituacaoNeg->open();
        // No row for this member: the registration does not exist or is another member's, and this
        // is reported as Deleted.
        if (!rows->next())
            throw WriteRefused{WriteRefusal::Deleted};
        // Stored 'N' means already withdrawn. A registration still standing that the update missed
        // is reported as InUse.
        throw WriteRefused{rows->text(u"PNG_A_NEG") == u"N" ? WriteRefusal::AlreadyWithdrawn : WriteRefusal::InUse};
    });
}

// Lists the members holding partner iPAR on the list. The key is bound before runSearch, which
// here runs the prepared text without a new one.
std::unique_ptr<TListaConsNegativa> TDM::ConsNegativado(qint32 iPAR)
{
    if (!MemberScope::confere(MemberScope::Pacote::Negativacao))
        return std::make_unique<TListaConsNegativa>();
    FDConsNeg->bindInteger(u"iPAR", iPAR);
    return runSearch<TListaConsNegativa>(*FDConsNeg, QStringLiteral("ConsNegativado: "),
                                         [](TListaConsNegativa &holder, const DataSet &row) {
                                             auto line = std::make_unique<TConsNegativa>();
                                             line->LerDataset(row);
                                             holder.lista().append(std::move(line));
                                         });
}

std::unique_ptr<TListaConsNegativa> TDM::ConsNegativadoDoc(const QString &sDoc)
{
    // A document that does not fit in 14 characters, as judged by searchFits, returns an empty
    // list without querying.
    if (!MemberScope::confere(MemberScope::Pacote::Negativacao) || !CheckedValues::searchFits(sDoc, 14))
        return std::make_unique<TListaConsNegativa>();
    FDConsNegDoc->bindText(u"sDOC", sDoc);
    return runSearch<TListaConsNegativa>(*FDConsNegDoc, QStringLiteral("ConsNegativadoDoc: "),
                                         [](TListaConsNegativa &holder, const DataSet &row) {
                                             auto line = std::make_unique<TConsNegativa>();
                                             line->LerDataset(row);
                                             holder.lista().append(std::move(line));
                                         });
}
