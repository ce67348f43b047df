#pragma once

#include <QString>

class DataSet;

// An account inside a group; id_pai is the group's key.
class TConta
{
public:
    qint32 id() const { return Fid; }
    void setId(qint32 value) { Fid = value; }
    const QString &descricao() const { return Fdescricao; }
    void setDescricao(const QString &value) { Fdescricao = value; }
    qint32 id_pai() const { return Fid_pai; }
    void setId_pai(qint32 value) { Fid_pai = value; }

    // The version the row was read with (see "Row versions" in the schema).
    qint32 versao() const { return Fversao; }
    void setVersao(qint32 value) { Fversao = value; }

    void LerDataset(const DataSet &DS);
    void GravaDataset(DataSet &DS) const;

private:
    qint32 Fid = 0;
    QString Fdescricao;
    qint32 Fid_pai = 0;
    qint32 Fversao = 0;
};
