// Statement text through a session on the small plant database, as the plug-in's connection leaves it: role
// enabled, language settings made, company set. Each statement runs inside a transaction that is rolled back,
// and the settings are made again before it, so that no input changes what the next one finds. Every
// parameter the text names is bound. A DatabaseError is the answer to bad text; an internal error
// (ORA-00600) means SQLite was handed something the translation should have refused, a fault like a crash.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/SessionStatements.h"
#include "plantdb/DatabaseError.h"
#include "plantdb/Session.h"
#include "tests/support/PlantFixture.h"

namespace {

struct PlantSession {
    r10::test::PlantFixture fixture;
    std::unique_ptr<plantdb::Session> session = fixture.openSession(1);
};

// Made on the first input; removed at exit, and before the abort of a fault so that its files do not outlive
// the process.
std::optional<PlantSession> plant;

plantdb::Session& plantSession() {
    if (!plant) {
        plant.emplace();
    }
    return *plant->session;
}

[[noreturn]] void internalError(const plantdb::DatabaseError& error) {
    std::cerr << "internal error for a statement: " << error.what() << '\n';
    plant.reset();
    std::abort();
}

// The values bound to a statement's parameters, taken in turn: a company, a slaughter day's text, null.
plantdb::Value sampleValue(std::size_t index) {
    switch (index % 3) {
        case 0:
            return std::int64_t{1};
        case 1:
            return std::string("05/12/2026");
        default:
            return plantdb::Null{};
    }
}

void run(plantdb::Session& session, std::string_view text) {
    plantdb::Parameters parameters;
    for (const std::string& name : session.parameterNames(text)) {
        parameters.push_back({name, sampleValue(parameters.size())});
    }
    session.execute(text, parameters);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    plantdb::Session& session = plantSession();
    session.execute(r10::core::sql::SetNlsParameters);
    session.execute(r10::core::sql::SetEmpresa, {{"empresa", 1.0}});
    session.startTransaction();
    try {
        run(session, std::string_view(reinterpret_cast<const char*>(data), size));
    } catch (const plantdb::DatabaseError& error) {
        if (error.code() == "ORA-00600") {
            internalError(error);
        }
    }
    session.rollback();
    return 0;
}
