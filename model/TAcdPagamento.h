/*
 * Holds one instalment as plain fields, each with a getter and a setter, filled from a dataset row
 * by LerDataset and written back by GravaDataset. id_fpg, id_conta, id_parceiro, id_acd and
 * id_grupo are keys of related rows, and the text fields beside them are copied from those rows.
 * Nothing here checks the values, so any combination the setters receive is kept as given.
 */
#pragma once

#include "DateTime.h"

#include <QString>

// Only a forward declaration, since the header uses DataSet through references alone.
class DataSet;

// One payable or receivable instalment of a member. The descriptions of the
// method, account, group and partner come from their registers and are
// carried for display only.
class TAcdPagamento
{
public:
    qint32 id() const { return Fid; }
    void setId(qint32 value) { Fid = value; }
    qint32 id_fpg() const { return Fid_fpg; }
    void setId_fpg(qint32 value) { Fid_fpg = value; }
    const QString &desc_fpg() const { return Fdesc_fpg; }
    void setDesc_fpg(const QString &value) { Fdesc_fpg = value; }
    qint32 id_conta() const { return Fid_conta; }
    void setId_conta(qint32 value) { Fid_conta = value; }
    const QString &descricao() const { return Fdescricao; }
    void setDescricao(const QString &value) { Fdescricao = value; }
    // parc and parc_tot appear together as parc/parc_tot, for example 2/5, in the PARCELA column
    // that TDMds::PopulacdsPesqPagamento fills.
    qint32 parc() const { return Fparc; }
    void setParc(qint32 value) { Fparc = value; }
    qint32 parc_tot() const { return Fparc_tot; }
    void setParc_tot(qint32 value) { Fparc_tot = value; }
    DateTime dt_div() const { return Fdt_div; }
    void setDt_div(DateTime value) { Fdt_div = value; }
    // Mapped to the PAG_N_DIV column.
    double vlr_parc() const { return Fvlr_parc; }
    void setVlr_parc(double value) { Fvlr_parc = value; }
    DateTime dt_venc() const { return Fdt_venc; }
    void setDt_venc(DateTime value) { Fdt_venc = value; }
    DateTime dt_pag() const { return Fdt_pag; }
    void setDt_pag(DateTime value) { Fdt_pag = value; }
    // Mapped to the PAG_N_PAG column.
    double vlr_pag() const { return Fvlr_pag; }
    void setVlr_pag(double value) { Fvlr_pag = value; }
    const QString &status() const { return Fstatus; }
    void setStatus(const QString &value) { Fstatus = value; }
    qint32 id_parceiro() const { return Fid_parceiro; }
    void setId_parceiro(qint32 value) { Fid_parceiro = value; }
    qint32 id_acd() const { return Fid_acd; }
    void setId_acd(qint32 value) { Fid_acd = value; }
    const QString &desc_conta() const { return Fdesc_conta; }
    void setDesc_conta(const QString &value) { Fdesc_conta = value; }
    const QString &nome_parceiro() const { return Fnome_parceiro; }
    void setNome_parceiro(const QString &value) { Fnome_parceiro = value; }
    qint32 id_grupo() const { return Fid_grupo; }
    void setId_grupo(qint32 value) { Fid_grupo = value; }
    const QString &desc_grupo() const { return Fdesc_grupo; }
    void setDesc_grupo(const QString &value) { Fdesc_grupo = value; }
    const QString &tipo_grupo() const { return Ftipo_grupo; }
    void setTipo_grupo(const QString &value) { Ftipo_grupo = value; }
    // Mapped to the PAG_N_DA column.
    double vlr_da() const { return Fvlr_da; }
    void setVlr_da(double value) { Fvlr_da = value; }

    // The version the row was read with (see "Row versions" in the schema).
    qint32 versao() const { return Fversao; }
    void setVersao(qint32 value) { Fversao = value; }

    // Reads the row under the cursor of DS.
    void LerDataset(const DataSet &DS);
    void GravaDataset(DataSet &DS) const;

private:
    // Every number starts at 0 and every text starts empty. This is what
    // TDMds::PopulaObjAcdPagamento returns when its table has no rows.
    qint32 Fid = 0;
    qint32 Fid_fpg = 0;
    QString Fdesc_fpg;
    qint32 Fid_conta = 0;
    QString Fdescricao;
    qint32 Fparc = 0;
    qint32 Fparc_tot = 0;
    DateTime Fdt_div;
    double Fvlr_parc = 0.0;
    DateTime Fdt_venc;
    DateTime Fdt_pag;
    double Fvlr_pag = 0.0;
    QString Fstatus;
    qint32 Fid_parceiro = 0;
    qint32 Fid_acd = 0;
    QString Fdesc_conta;
    QString Fnome_parceiro;
    qint32 Fid_grupo = 0;
    QString Fdesc_grupo;
    QString Ftipo_grupo;
    double Fvlr_da = 0.0;
    // Starts at 0, unlike TAcdBaixaPag, whose version starts at NoVersion (-1).
    qint32 Fversao = 0;
};
