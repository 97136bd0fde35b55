/*
 * Collects a streamed result in memory: the whole-result execute runs the engine's streaming
 * overload with a sink that fills a ResultSet, so an engine has only the streaming form to
 * implement.
 */
#include "plantdb/DatabaseSession.h"

namespace plantdb {
namespace {

class ResultCollector final : public RowSink {
public:
    explicit ResultCollector(ResultSet& result) : result_(result) {}
    void columns(const std::vector<Column>& columns) override { result_.columns = columns; }
    void row(std::vector<Value>&& values) override { result_.rows.push_back(std::move(values)); }

private:
    ResultSet& result_;
};

}  // namespace

ResultSet DatabaseSession::execute(std::string_view statement, const Parameters& parameters) {
    ResultSet result;
    ResultCollector collector(result);
    result.rowsAffected = execute(statement, parameters, collector);
    return result;
}

}  // namespace plantdb
