/*
 * Creates and links the chain that feeds a lookup grid: rows go from the query through the
 * provider into the client dataset, and the model presents them to the view.
 */
#include "lookup/SearchData.h"

#include "platform/data/ClientDataSet.h"
#include "platform/data/DataSetModel.h"
#include "platform/data/DataSetProvider.h"
#include "platform/data/Query.h"

namespace r10::lookup {

// Members are initialised in the order of their declaration, so `cdsMain` must stay declared
// before `DataSource1`, which receives it.
SearchData::SearchData(QObject& owner, data::Connection& connection)
    : query(new data::Query(&owner)),
      dspMain(new data::DataSetProvider(&owner)),
      cdsMain(new data::ClientDataSet(&owner)),
      DataSource1(new data::DataSetModel(cdsMain, &owner)) {
    query->setObjectName(QStringLiteral("query"));
    query->setConnection(&connection);
    dspMain->setObjectName(QStringLiteral("dspMain"));
    dspMain->setDataSet(query);
    cdsMain->setObjectName(QStringLiteral("cdsMain"));
    cdsMain->setProvider(dspMain);
    DataSource1->setObjectName(QStringLiteral("DataSource1"));
}

QStringList SearchData::fieldNames() const {
    QStringList names;
    for (const auto& field : cdsMain->fields())
        names.append(field.name);
    return names;
}

}  // namespace r10::lookup
