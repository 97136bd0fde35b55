/*
 * Sets up the chain that brings a lookup's rows to its grid: query feeds dspMain, dspMain feeds
 * cdsMain, and DataSource1 presents cdsMain as an item model. All four objects get `dono` as their
 * parent.
 */
#include "lookup/DadosPesquisa.h"

#include "platform/data/ClientDataSet.h"
#include "platform/data/DataSetModel.h"
#include "platform/data/DataSetProvider.h"
#include "platform/data/Query.h"

namespace r10::lookup {

// DataSource1 is built from cdsMain, so the class must declare cdsMain first.
DadosPesquisa::DadosPesquisa(QObject& dono, data::Connection& conexao)
    : query(new data::Query(&dono)),
      dspMain(new data::DataSetProvider(&dono)),
      cdsMain(new data::ClientDataSet(&dono)),
      DataSource1(new data::DataSetModel(cdsMain, &dono)) {
    query->setObjectName(QStringLiteral("query"));
    query->setConnection(&conexao);
    dspMain->setObjectName(QStringLiteral("dspMain"));
    dspMain->setDataSet(query);
    cdsMain->setObjectName(QStringLiteral("cdsMain"));
    cdsMain->setProvider(dspMain);
    DataSource1->setObjectName(QStringLiteral("DataSource1"));
}

// Names come in field order, so an index in this list is the field's position.
QStringList DadosPesquisa::nomesCampos() const {
    QStringList nomes;
    for (const auto& campo : cdsMain->fields())
        nomes.append(campo.name);
    return nomes;
}

}  // namespace r10::lookup
