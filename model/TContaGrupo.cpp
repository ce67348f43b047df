/*
 * Copies an account group to and from the current dataset row. The owning member's key id_pai is
 * kept in ACD_I_COD, and the credit or debit type in GRP_A_TIP.
 */
#include "TContaGrupo.h"

#include "DataSet.h"

void TContaGrupo::LerDataset(const DataSet &DS)
{
    Fid = DS.integer(u"GRP_I_COD");
    Fdescricao = DS.text(u"GRP_A_DSC");
    Ftipo = DS.text(u"GRP_A_TIP");
    Fid_pai = DS.integer(u"ACD_I_COD");
    Fversao = DS.integer(u"GRP_I_VER");
}

void TContaGrupo::GravaDataset(DataSet &DS) const
{
    DS.setInteger(u"GRP_I_COD", Fid);
    DS.setText(u"GRP_A_DSC", Fdescricao);
    DS.setText(u"GRP_A_TIP", Ftipo);
    DS.setInteger(u"ACD_I_COD", Fid_pai);
    DS.setInteger(u"GRP_I_VER", Fversao);
}
