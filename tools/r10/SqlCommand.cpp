// r10 sql: runs a script of statements in the plug-in's dialect on a database file.
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <sstream>

#include "CommandLine.h"
#include "ParameterOption.h"
#include "ResultPrinter.h"
#include "ScriptSplitter.h"
#include "Secrets.h"
#include "plantdb/DatabaseError.h"
#include "plantdb/Session.h"

namespace r10::tools {
namespace {

std::string readScript(const std::string& source) {
    std::ostringstream text;
    if (source == "-") {
        text << std::cin.rdbuf();
        return text.str();
    }
    std::ifstream in(source, std::ios::binary);
    if (!in)
        throw UsageError("cannot read the script " + source);
    text << in.rdbuf();
    return text.str();
}

// The role statement with the password as a quoted identifier, so that no password can change
// what the statement does.
std::string setRoleStatement(const std::string& password) {
    if (password.find('"') != std::string::npos) {
        throw UsageError("the role password cannot contain a double quote");
    }
    return "SET ROLE QUIRA_USER IDENTIFIED BY \"" + password + "\"";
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
    const std::string password = databasePassword(passwordFile);
    const std::optional<std::string> roleSecret =
        role ? std::optional<std::string>(rolePassword(rolePasswordFile)) : std::nullopt;
    const std::string script = readScript(source);

    plantdb::Session session(*database, user, password);
    if (roleSecret)
        session.execute(setRoleStatement(*roleSecret));

    bool first = true;
    for (const auto& statement : splitScript(script)) {
        try {
            const auto result =
                session.execute(statement.text, parametersFor(session, statement.text, parameters));
            if (result.columns.empty())
                continue;
            if (!first)
                std::cout << '\n';
            first = false;
            printResult(std::cout, result, format);
        } catch (const plantdb::DatabaseError& error) {
            std::cout.flush();
            std::cerr << (source == "-" ? "<stdin>" : source);
            if (error.line() > 0) {
                std::cerr << ':' << statement.firstLine + error.line() - 1 << ':' << error.column();
            } else {
                std::cerr << ':' << statement.firstLine;
            }
            std::cerr << ": " << (error.code().empty() ? "" : error.code() + ": ") << error.message() << '\n';
            return 1;
        }
    }
    return 0;
}

}  // namespace r10::tools
