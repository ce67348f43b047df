/*
 * Copies an account to and from the current dataset row. The parent group's key is kept in
 * GRP_I_COD, the same column the group itself uses for its key.
 */
#include "TConta.h"

#include "DataSet.h"

void TConta::LerDataset(const DataSet &DS)
{
    Fid = DS.integer(u"CON_I_COD");
    Fdescricao = DS.text(u"CON_A_DSC");
    Fid_pai = DS.integer(u"GRP_I_COD");
    Fversao = DS.integer(u"CON_I_VER");
}

void TConta::GravaDataset(DataSet &DS) const
{
    DS.setInteger(u"CON_I_COD", Fid);
    DS.setText(u"CON_A_DSC", Fdescricao);
    DS.setInteger(u"GRP_I_COD", Fid_pai);
    DS.setInteger(u"CON_I_VER", Fversao);
}
