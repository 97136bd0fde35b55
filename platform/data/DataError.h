// The error of the data-access layer itself: a dataset or query used in a way it cannot honour
// (unknown field or parameter, a value its field cannot hold, a closed dataset). Errors of the
// database pass through unchanged as plantdb::DatabaseError.
#pragma once

#include <stdexcept>

#include <QString>

namespace r10::data {

class DataError : public std::runtime_error {
public:
    explicit DataError(const QString& message);
};

}  // namespace r10::data
