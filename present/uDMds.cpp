/*
 * Keeps the in-memory tables that the screens bind to and moves data between them and the entity
 * objects. The Popula...cds methods empty a table and refill it from a list or an object, one
 * appended and posted row per entity; most of them end on the first row. The PopulaObj methods go
 * the other way and build a new object from the current rows. Both contact tables share one set of
 * row rules driven by bEdicaoFones: while it is false, a copy from an object keeps the stored
 * keys, and while it is true, a row the user inserts posts with key 0. Deleting a stored contact
 * marks it in Excluir instead of removing it.
 */
#include "uDMds.h"

#include "Feedback.h"
#include "TAssociado.h"
#include "TConsNegativa.h"
#include "TListaCidade.h"
#include "TListaConsNegativa.h"
#include "TListaNegativa.h"
#include "TListaParceiro.h"
#include "TListaUsuarios.h"
#include "TNegativa.h"
#include "TParceiro.h"
#include "Trim.h"
#include "uDM.h"

#include <QScopeGuard>

using namespace Qt::StringLiterals;

// Global pointer to the module, null at start.
TDMds *DMds = nullptr;

namespace {

using Column = MemTable::Column;

// The columns of a partner search's rows (TPesqParceiro).
QList<Column> partnerRows()
{
    return {
        Column::integer(u"PAR_I_COD"_s, true), Column::text(u"PAR_A_CNPJ_CPF"_s, 14), Column::text(u"PAR_A_NOM"_s, 100),
        Column::text(u"PAR_A_LGR"_s, 100),     Column::text(u"PAR_A_NUM"_s, 20),      Column::text(u"PAR_A_BRR"_s, 100),
        Column::text(u"PAR_A_TIP"_s, 1),       Column::text(u"PAR_A_ABL"_s, 1),       Column::integer(u"ACD_I_COD"_s)};
}

// Builds a two-column lookup holding a one-character ID and its text. The caller chooses the text
// width, and the table belongs to parent.
MemTable *lookupTable(int descriptionWidth, QObject *parent)
{
    return new MemTable({Column::text(u"ID"_s, 1), Column::text(u"DESCRICAO"_s, descriptionWidth)}, parent);
}

} // namespace

// Every table is created with this as its Qt parent, so each is destroyed together with the
// module. Row hooks go on the two contact tables only. They are installed before DataModuleCreate
// turns bEdicaoFones on.
TDMds::TDMds(QObject *parent)
    : QObject(parent),
      cdsPesUsuario(new MemTable({Column::integer(u"USU_I_COD"_s, true), Column::integer(u"USU_I_VER"_s),
                                  Column::text(u"USU_A_NOM"_s, 100), Column::text(u"USU_A_USU"_s, 30),
                                  Column::text(u"USU_A_SEN"_s, 100), Column::text(u"USU_A_ABL"_s, 1),
                                  Column::integer(u"ASS_I_COD"_s), Column::text(u"USU_A_MST"_s, 1)},
                                 this)),
      cdsPesqAssociado(new MemTable({Column::integer(u"ACD_I_COD"_s, true), Column::text(u"ACD_A_CNPJ"_s, 14),
                                     Column::text(u"ACD_A_NOM"_s, 100), Column::text(u"ACD_A_LGR"_s, 100),
                                     Column::text(u"ACD_A_NUM"_s, 20), Column::text(u"ACD_A_BRR"_s, 100),
                                     Column::text(u"ACD_A_ABL"_s, 1)},
                                    this)),
      cdsCadAssociado(new MemTable(
          {Column::integer(u"ACD_I_COD"_s, true), Column::integer(u"ACD_I_VER"_s),    Column::text(u"ACD_A_CNPJ"_s, 14),
           Column::text(u"ACD_A_IE"_s, 20),       Column::text(u"ACD_A_NOM"_s, 100),  Column::text(u"ACD_A_LGR"_s, 100),
           Column::text(u"ACD_A_NUM"_s, 20),      Column::text(u"ACD_A_CPL"_s, 100),  Column::text(u"ACD_A_BRR"_s, 100),
           Column::text(u"ACD_A_CEP"_s, 10),      Column::text(u"CID_A_COD"_s, 7),    Column::text(u"CID_A_DSC"_s, 50),
           Column::text(u"CID_A_UF"_s, 2),        Column::text(u"ACD_A_MAIL"_s, 100), Column::integer(u"ASS_I_COD"_s),
           Column::text(u"ACD_A_ABL"_s, 1),       Column::text(u"ACD_A_PCT1"_s, 1),   Column::text(u"ACD_A_PCT2"_s, 1),
           Column::dateTime(u"ACD_D_CAD"_s),      Column::integer(u"USU_I_COD"_s),    Column::text(u"USU_A_NOM"_s, 100),
           Column::text(u"ASS_A_CNPJ"_s, 14)},
          this)),
      cdsCadFoneAcd(new MemTable({Column::integer(u"ACC_I_COD"_s, true), Column::integer(u"ACC_I_VER"_s),
                                  Column::text(u"ACC_A_CON"_s, 40), Column::text(u"ACC_A_DDD"_s, 2),
                                  Column::text(u"ACC_A_FON"_s, 15), Column::integer(u"ACD_I_COD"_s),
                                  Column::boolean(u"Excluir"_s)},
                                 this)),
      cdsPesqCidade(new MemTable(
          {Column::text(u"CID_A_COD"_s, 7), Column::text(u"CID_A_DSC"_s, 50), Column::text(u"CID_A_UF"_s, 2)}, this)),
      cdsPesqParceiro(new MemTable(partnerRows(), this)),
      cdsCadParceiro(new MemTable({Column::integer(u"PAR_I_COD"_s, true), Column::integer(u"PAR_I_VER"_s),
                                   Column::text(u"PAR_A_TIP"_s, 1),       Column::text(u"PAR_A_PES"_s, 1),
                                   Column::text(u"PAR_A_CNPJ_CPF"_s, 14), Column::text(u"PAR_A_IE_RG"_s, 20),
                                   Column::text(u"PAR_A_NOM"_s, 100),     Column::text(u"PAR_A_LGR"_s, 100),
                                   Column::text(u"PAR_A_NUM"_s, 20),      Column::text(u"PAR_A_CPL"_s, 100),
                                   Column::text(u"PAR_A_BRR"_s, 100),     Column::text(u"CID_A_COD"_s, 7),
                                   Column::text(u"CID_A_DSC"_s, 50),      Column::text(u"CID_A_UF"_s, 2),
                                   Column::text(u"PAR_A_CEP"_s, 10),      Column::text(u"PAR_A_MAIL"_s, 100),
                                   Column::text(u"PAR_A_ABL"_s, 1),       Column::text(u"PAR_A_NEG"_s, 1),
                                   Column::dateTime(u"PAR_D_CAD"_s),      Column::integer(u"USU_I_COD"_s),
                                   Column::text(u"USU_A_NOM"_s, 100),     Column::integer(u"ACD_I_COD"_s)},
                                  this)),
      cdsCadFoneParc(new MemTable({Column::integer(u"PAC_I_COD"_s, true), Column::integer(u"PAC_I_VER"_s),
                                   Column::text(u"PAC_A_CON"_s, 40), Column::text(u"PAC_A_DDD"_s, 2),
                                   Column::text(u"PAC_A_FON"_s, 15), Column::integer(u"PAR_I_COD"_s),
                                   Column::boolean(u"Excluir"_s)},
                                  this)),
      cdsPesqNegParceiro(new MemTable(partnerRows(), this)),
      cdsNegativas(new MemTable(
          {Column::integer(u"PNG_I_COD"_s, true), Column::dateTime(u"PNG_D_REG"_s), Column::text(u"PNG_A_MOT"_s, 200),
           Column::number(u"PNG_N_VAL"_s), Column::integer(u"PAR_I_COD"_s), Column::text(u"PAR_A_NOM"_s, 100),
           Column::integer(u"ACD_I_COD"_s), Column::dateTime(u"PNG_D_RET"_s), Column::text(u"PNG_A_RET"_s, 200),
           Column::text(u"PNG_A_NEG"_s, 1), Column::integer(u"PNG_I_VER"_s), Column::integer(u"PNG_I_SEQ"_s)},
          this)),
      cdsConsParceiro(new MemTable(partnerRows(), this)),
      cdsConsNegativa(new MemTable(
          {Column::integer(u"PAR_I_COD"_s), Column::text(u"PAR_A_NOM"_s, 100), Column::integer(u"ACD_I_COD"_s),
           Column::text(u"ACD_A_NOM"_s, 100), Column::integer(u"ASS_I_COD"_s), Column::text(u"ASS_A_NOM"_s, 100),
           Column::text(u"ASS_A_LGR"_s, 100), Column::text(u"ASS_A_NUM"_s, 20), Column::text(u"ASS_A_CPL"_s, 100),
           Column::text(u"ASS_A_BRR"_s, 100), Column::text(u"ASS_A_CEP"_s, 10), Column::text(u"CID_A_DSC"_s, 50),
           Column::text(u"CID_A_UF"_s, 2)},
          this)),
      cdsTipoPessoa(lookupTable(10, this)),
      cdsAtivo(lookupTable(3, this)),
      cdsTipoGrp(lookupTable(20, this)),
      cdsTipoCad(lookupTable(20, this))
{
    // The member contact table wires its rules through named members, the partner one through
    // installContactRules. Both end in contactBeforePost and contactBeforeDelete, each with its
    // own key column.
    cdsCadFoneAcd->setAfterInsert([this](MemTable &table) { cdsCadFoneAcdAfterInsert(table); });
    cdsCadFoneAcd->setBeforePost([this](MemTable &table) { cdsCadFoneAcdBeforePost(table); });
    cdsCadFoneAcd->setBeforeDelete([this](MemTable &table) { return cdsCadFoneAcdBeforeDelete(table); });
    installContactRules(cdsCadFoneParc, u"PAC_I_COD"_s);
    DataModuleCreate();
}

// Defaulted, because the tables are children of this QObject and are destroyed with it.
TDMds::~TDMds() = default;

// Sets bEdicaoFones only after the lookups are filled, so every contact row the user inserts from
// then on posts under the editor rules.
void TDMds::DataModuleCreate()
{
    PopulaListasFixas();
    bEdicaoFones = true;
}

void TDMds::PopulaListasFixas()
{
    struct Item
    {
        QString id, descricao;
    };
    // Empties the table first, so a second call to PopulaListasFixas replaces the rows instead of
    // doubling them.
    const auto fill = [](MemTable *table, std::initializer_list<Item> items) {
        table->empty();
        for (const Item &item : items) {
            table->append();
            table->setText(u"ID", item.id);
            table->setText(u"DESCRICAO", item.descricao);
            table->post();
        }
    };
    // Each ID is a single character, which is the width lookupTable gives the ID column.
    fill(cdsTipoPessoa, {{u"F"_s, u"FÍSICO"_s}, {u"J"_s, u"JURÍDICO"_s}});
    fill(cdsAtivo, {{u"S"_s, u"SIM"_s}, {u"N"_s, u"NÃO"_s}});
    fill(cdsTipoGrp, {{u"C"_s, u"Créditar"_s}, {u"D"_s, u"Debitar"_s}});
    fill(cdsTipoCad, {{u"C"_s, u"CLIENTE"_s}, {u"F"_s, u"FORNECEDOR"_s}});
}

// Empties the table, then appends and posts one row per user through the entity's own mapping, and
// returns to the first row. The BulkLoad guard spans the whole fill.
void TDMds::PopulacdsPesUsuario(const TListaUsuarios &obj)
{
    MemTable::BulkLoad bulk(*cdsPesUsuario);
    cdsPesUsuario->empty();
    for (const auto &usuario : obj.Lista()) {
        cdsPesUsuario->append();
        usuario->GravaAssDataset(*cdsPesUsuario);
        cdsPesUsuario->post();
    }
    cdsPesUsuario->first();
}

void TDMds::PopulacdsPesqAssociado(const TListaParceiro &obj)
{
    MemTable::BulkLoad bulk(*cdsPesqAssociado);
    cdsPesqAssociado->empty();
    for (const auto &associado : obj.Lista()) {
        cdsPesqAssociado->append();
        associado->GravaAcdDataset(*cdsPesqAssociado);
        cdsPesqAssociado->post();
    }
    cdsPesqAssociado->first();
}

// City rows are written column by column here, with no entity mapping involved.
void TDMds::PopulacdsPesqCidade(const TListaCidade &obj)
{
    MemTable::BulkLoad bulk(*cdsPesqCidade);
    cdsPesqCidade->empty();
    for (const auto &cidade : obj.lista()) {
        cdsPesqCidade->append();
        cdsPesqCidade->setText(u"CID_A_COD", cidade->ibge());
        cdsPesqCidade->setText(u"CID_A_DSC", cidade->cidade());
        cdsPesqCidade->setText(u"CID_A_UF", cidade->uf());
        cdsPesqCidade->post();
    }
    cdsPesqCidade->first();
}

// Leaves exactly one row, the member being edited, and the cursor stays on it after the post.
void TDMds::PopulacdsCadAssociado(const TAssociado &obj)
{
    MemTable::BulkLoad bulk(*cdsCadAssociado);
    cdsCadAssociado->empty();
    cdsCadAssociado->append();
    obj.GravaDataset(*cdsCadAssociado);
    cdsCadAssociado->post();
}

// Each copied contact must keep its stored key through its post. bEdicaoFones is therefore off
// while the rows are appended, because otherwise contactBeforePost would set the key to 0.
void TDMds::PopulacdsCadFoneAcd(const TAssociado &obj)
{
    MemTable::BulkLoad bulk(*cdsCadFoneAcd);
    bEdicaoFones = false;
    // Back on also after a failed copy: left off, every contact typed in the
    // editor afterwards would fail its post for lack of a key.
    const auto restore = qScopeGuard([this] { bEdicaoFones = true; });
    cdsCadFoneAcd->empty();
    for (const auto &fone : obj.fones()) {
        cdsCadFoneAcd->append();
        fone->GravaAcdDataset(*cdsCadFoneAcd);
        cdsCadFoneAcd->post();
    }
}

// Common fill for the three partner tables, all of which have the partnerRows layout. The cursor
// ends on the first row.
void TDMds::fillPartners(MemTable *table, const TListaParceiro &obj)
{
    MemTable::BulkLoad bulk(*table);
    table->empty();
    for (const auto &parceiro : obj.Lista()) {
        table->append();
        parceiro->GravaParcDataset(*table);
        table->post();
    }
    table->first();
}

void TDMds::PopulacdsPesqParceiro(const TListaParceiro &obj)
{
    fillPartners(cdsPesqParceiro, obj);
}

void TDMds::PopulacdsPesqNegParceiro(const TListaParceiro &obj)
{
    fillPartners(cdsPesqNegParceiro, obj);
}

void TDMds::PopulacdsConsParceiro(const TListaParceiro &obj)
{
    fillPartners(cdsConsParceiro, obj);
}

void TDMds::PopulacdsNegativas(const TListaNegativa &obj)
{
    MemTable::BulkLoad bulk(*cdsNegativas);
    cdsNegativas->empty();
    for (const auto &negativa : obj.lista()) {
        cdsNegativas->append();
        negativa->GravaDataset(*cdsNegativas);
        cdsNegativas->post();
    }
    cdsNegativas->first();
}

void TDMds::PopulacdsConsNegativa(const TListaConsNegativa &obj)
{
    MemTable::BulkLoad bulk(*cdsConsNegativa);
    cdsConsNegativa->empty();
    for (const auto &linha : obj.lista()) {
        cdsConsNegativa->append();
        linha->GravaDataset(*cdsConsNegativa);
        cdsConsNegativa->post();
    }
    cdsConsNegativa->first();
}

void TDMds::PopulacdsCadParceiro(const TParceiro &obj)
{
    MemTable::BulkLoad bulk(*cdsCadParceiro);
    cdsCadParceiro->empty();
    cdsCadParceiro->append();
    obj.GravaDataset(*cdsCadParceiro);
    cdsCadParceiro->post();
}

// As with the member contacts, the flag is off during the copy, and the guard turns it back on at
// any exit from the method.
void TDMds::PopulacdsCadFoneParc(const TParceiro &obj)
{
    MemTable::BulkLoad bulk(*cdsCadFoneParc);
    bEdicaoFones = false;
    const auto restore = qScopeGuard([this] { bEdicaoFones = true; });
    cdsCadFoneParc->empty();
    for (const auto &fone : obj.fones()) {
        cdsCadFoneParc->append();
        fone->GravaParDataset(*cdsCadFoneParc);
        cdsCadFoneParc->post();
    }
}

// Reads the user from whichever row the cursor of cdsPesUsuario is on.
std::unique_ptr<TUsuarios> TDMds::PopulaObjUsuario()
{
    auto usuario = std::make_unique<TUsuarios>();
    usuario->LerAssDataset(*cdsPesUsuario);
    return usuario;
}

// Posts a pending edit first, so text still being typed in the member row reaches the object.
std::unique_ptr<TAssociado> TDMds::PopulaObjAssociado()
{
    if (cdsCadAssociado->isEditing())
        cdsCadAssociado->post();
    auto associado = std::make_unique<TAssociado>();
    associado->LerDataset(*cdsCadAssociado);
    // Every row, marked ones included: the write of the contacts deletes,
    // updates or inserts each by its key and mark. A new contact with
    // neither a name nor a number is nobody's contact and is left out.
    cdsCadFoneAcd->first();
    // For example, a row with key 0, name "  " and an empty number is skipped, while a row with
    // key 12 is kept even with both blank. The loop leaves the cursor past the last row.
    while (!cdsCadFoneAcd->eof()) {
        auto fone = std::make_unique<TFones>();
        fone->LerAcdDataset(*cdsCadFoneAcd);
        if (fone->id() > 0 || !Trim(fone->nome()).isEmpty() || !Trim(fone->fone()).isEmpty())
            associado->fones().append(std::move(fone));
        cdsCadFoneAcd->next();
    }
    return associado;
}

// Unlike PopulaObjAssociado, this puts every contact row into the object, blank new ones included.
std::unique_ptr<TParceiro> TDMds::PopulaObjParceiro()
{
    if (cdsCadParceiro->isEditing())
        cdsCadParceiro->post();
    auto parceiro = std::make_unique<TParceiro>();
    parceiro->LerDataset(*cdsCadParceiro);
    cdsCadFoneParc->first();
    while (!cdsCadFoneParc->eof()) {
        auto fone = std::make_unique<TFones>();
        fone->LerParDataset(*cdsCadFoneParc);
        parceiro->fones().append(std::move(fone));
        cdsCadFoneParc->next();
    }
    return parceiro;
}

// Searches with tpMeus, tpDocumento and tpTodosParc and takes the first exact match in list order.
// id_par and nome are written only on a match; otherwise they keep the values they came in with.
bool TDMds::BuscaDocParceiro(const QString &sDoc, qint32 &id_par, QString &nome)
{
    // The search matches by containment; only the whole document counts.
    const std::unique_ptr<TListaParceiro> lista = DM->PesqParceiro(tpMeus, tpDocumento, tpTodosParc, Trim(sDoc));
    for (const auto &parceiro : lista->Lista()) {
        if (parceiro->documento() == sDoc) {
            id_par = parceiro->id();
            nome = parceiro->nome();
            return true;
        }
    }
    return false;
}

// Works like BuscaDocParceiro, but over members, and a null list counts as not found. id_par
// changes only on a match. The information message appears only when nothing matched and
// bMostaMensagem is set.
bool TDMds::BuscaDoc(const QString &sDoc, qint32 &id_par, bool bMostaMensagem)
{
    bool found = false;
    // The search matches by containment; only the whole document counts.
    const std::unique_ptr<TListaParceiro> lista = DM->PesqAssociado(tpDocumento, Trim(sDoc));
    if (lista) {
        for (const auto &associado : lista->Lista()) {
            if (associado->documento() == sDoc) {
                id_par = associado->id();
                found = true;
                break;
            }
        }
    }
    if (!found && bMostaMensagem)
        Feedback::current().showMessage(Feedback::Kind::Information, u"Associado não localizado."_s);
    return found;
}

// Each new member contact starts unmarked for deletion.
void TDMds::cdsCadFoneAcdAfterInsert(MemTable &DataSet)
{
    DataSet.setBoolean(u"Excluir", false);
}

void TDMds::cdsCadFoneAcdBeforePost(MemTable &DataSet)
{
    contactBeforePost(DataSet, u"ACC_I_COD");
}

bool TDMds::cdsCadFoneAcdBeforeDelete(MemTable &DataSet)
{
    return contactBeforeDelete(DataSet, u"ACC_I_COD");
}

// Gives a contact table the same three rules the member contact table has, with keyColumn as its
// key. keyColumn is captured by value because the lambdas outlive this call. The delete rule
// captures no this, since contactBeforeDelete is called without an object.
void TDMds::installContactRules(MemTable *table, const QString &keyColumn)
{
    table->setAfterInsert([](MemTable &t) { t.setBoolean(u"Excluir", false); });
    table->setBeforePost([this, keyColumn](MemTable &t) { contactBeforePost(t, keyColumn); });
    table->setBeforeDelete([keyColumn](MemTable &t) { return contactBeforeDelete(t, keyColumn); });
}

// Only rows inserted while bEdicaoFones is on get key 0, which marks them as new. Rows copied from
// an object keep their stored key, and edits of existing rows never touch it.
void TDMds::contactBeforePost(MemTable &DataSet, QStringView keyColumn)
{
    if (bEdicaoFones && DataSet.state() == MemTable::State::Insert)
        DataSet.setInteger(keyColumn, 0);
}

// Returns whether the delete may go ahead. For example, key 0 returns true. Key 15 instead puts
// the row in edit only if it is not already editing, so a pending change is kept. It then sets
// Excluir, posts, and returns false, leaving the row for the write to delete by its key.
bool TDMds::contactBeforeDelete(MemTable &DataSet, QStringView keyColumn)
{
    if (DataSet.integer(keyColumn) <= 0)
        return true; // never stored: simply removed
    if (!DataSet.isEditing())
        DataSet.edit();
    DataSet.setBoolean(u"Excluir", true);
    DataSet.post();
    return false;
}
