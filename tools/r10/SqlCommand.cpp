// r10 sql: runs a script of statements in the plug-in's dialect on a database file.
#include <iostream>
#include <optional>
#include <sstream>
#include <stdexcept>

#include "plantdb/DatabaseError.h"
#include "plantdb/RoleStatement.h"
#include "plantdb/Session.h"
#include "tools/common/SecretFile.h"
#include "tools/r10/CommandLine.h"
#include "tools/r10/InputFile.h"
#include "tools/r10/ParameterOption.h"
#include "tools/r10/ResultPrinter.h"
#include "tools/r10/ScriptSplitter.h"
#include "tools/r10/Secrets.h"

namespace r10::tools {
namespace {

std::string readScript(const std::string& source) {
    if (source != "-")
        return readInputFile(source, "script");
    std::ostringstream text;
    text << std::cin.rdbuf();
    return std::string(withoutByteOrderMark(text.str()));
}

// The statement's error on standard error as "script:line:column: ORA-nnnnn: message". An error with no
// place in the statement (raised while it runs) is placed at the statement's first word.
void reportError(const std::string& scriptName, const ScriptStatement& statement,
                 const plantdb::DatabaseError& error) {
    const ScriptPosition place = error.line() > 0
                                     ? ScriptPosition{statement.firstLine + error.line() - 1, error.column()}
                                     : statementStart(statement);
    std::cerr << scriptName << ':' << place.line << ':' << place.column << ": "
              << (error.code().empty() ? "" : error.code() + ": ") << error.message() << '\n';
}

// The parameters of the command line that the statement uses.
plantdb::Parameters parametersFor(plantdb::Session& session, const std::string& statement,
                                  const plantdb::Parameters& all) {
    plantdb::Parameters used;
    for (const auto& name : session.parameterNames(statement)) {
        for (const auto& parameter : all) {
            if (sameParameterName(parameter.name, name))
                used.push_back(parameter);
        }
    }
    return used;
}

}  // namespace

int runSql(Arguments arguments) {
    std::optional<std::string> database, passwordFile, rolePasswordFile;
    std::string user = defaultUser();
    std::string source = "-";
    bool role = false;
    OutputFormat format = OutputFormat::Tsv;
    plantdb::Parameters parameters;
    bool sourceGiven = false;

    while (!arguments.done()) {
        const std::string word = arguments.take();
        if (word == "--db") {
            database = arguments.value(word);
        } else if (word == "--user") {
            user = arguments.value(word);
        } else if (word == "--password-file") {
            passwordFile = arguments.value(word);
        } else if (word == "--role-password-file") {
            rolePasswordFile = arguments.value(word);
        } else if (word == "--role") {
            role = true;
        } else if (word == "--param") {
            parameters.push_back(parseParameterOption(arguments.value(word)));
        } else if (word == "--format") {
            const std::string name = arguments.value(word);
            if (name == "tsv") {
                format = OutputFormat::Tsv;
            } else if (name == "table") {
                format = OutputFormat::Table;
            } else {
                throw UsageError("unknown format '" + name + "'");
            }
        } else if (!word.starts_with("--") || word == "-") {
            if (sourceGiven)
                throw UsageError("more than one script");
            source = word;
            sourceGiven = true;
        } else {
            throw UsageError("unknown option " + word);
        }
    }
    if (!database)
        throw UsageError("--db is required");
    if (rolePasswordFile && !role)
        throw UsageError("--role-password-file needs --role");
    const std::string password = databasePassword(passwordFile);
    const std::optional<std::string> roleSecret =
        role ? std::optional<std::string>(rolePassword(rolePasswordFile)) : std::nullopt;
    const std::string script = readScript(source);

    plantdb::Session session(*database, user, password);
    if (roleSecret)
        session.execute(plantdb::setRoleStatement("QUIRA_USER", *roleSecret));

    const std::string scriptName = source == "-" ? "<stdin>" : source;
    ResultPrinter printer(std::cout, format);
    const bool ranAll = splitScript(script, [&](ScriptStatement&& statement) {
        bool translated = false;
        try {
            const plantdb::Parameters used = parametersFor(session, statement.text, parameters);
            translated = true;
            session.execute(statement.text, used, printer);
            printer.finish();
            return true;
        } catch (const plantdb::DatabaseError& error) {
            printer.cutShort();
            std::cout.flush();
            reportError(scriptName, statement, error);
            // A statement that translates and still finds no table without the role names a plant schema's.
            if (translated && error.code() == "ORA-00942" && !session.state().roleEnabled)
                std::cerr << "r10: the plant schemas need the role QUIRA_USER: --role enables it\n";
            return false;
        }
    });
    return ranAll ? 0 : 1;
}

}  // namespace r10::tools
