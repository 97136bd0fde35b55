// The data behind a lookup dialog's grid, with the system's names: the statement on the session connection
// ("query"), its provider ("dspMain"), the client dataset that holds the fetched rows ("cdsMain") and the
// model the grid shows ("DataSource1").
#pragma once

#include <QStringList>

class QObject;

namespace r10::data {
class ClientDataSet;
class Connection;
class DataSetModel;
class DataSetProvider;
class Query;
}  // namespace r10::data

namespace r10::lookup {

struct SearchData {
    // `owner` owns the four objects (Qt parent); `connection` is not owned and outlives them.
    SearchData(QObject& owner, data::Connection& connection);

    // The names of the open result's columns, in order.
    QStringList fieldNames() const;

    data::Query* query;
    data::DataSetProvider* dspMain;
    data::ClientDataSet* cdsMain;
    data::DataSetModel* DataSource1;
};

}  // namespace r10::lookup
