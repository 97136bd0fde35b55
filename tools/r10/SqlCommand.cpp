// r10 sql: runs a script of statements in the plug-in's dialect on a plant database.
#include <functional>
#include <iostream>
#include <optional>
#include <stdexcept>

#include "plantdb/DatabaseError.h"
#include "plantdb/RoleStatement.h"
#include "tools/common/SecretFile.h"
#include "tools/r10/CommandLine.h"
#include "tools/r10/LineReader.h"
#include "tools/r10/LoginOptions.h"
#include "tools/r10/ParameterOption.h"
#include "tools/r10/ResultPrinter.h"
#include "tools/r10/ScriptSplitter.h"

namespace r10::tools {
namespace {

// The longest statement r10 sql reads. The plug-in's longest statements are a few KiB and a text literal
// holds at most 4000 bytes, so no statement a person or the plug-in writes comes near; a file that is no
// script (a device that never ends, a binary file without line breaks) is refused here, once it has taken
// this much memory, instead of taking all of it.
constexpr std::size_t kMaxStatementBytes = std::size_t{1} << 20;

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
plantdb::Parameters parametersFor(plantdb::DatabaseSession& session, const std::string& statement,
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

// Reads the script a line at a time and hands each statement to run as soon as it ends; false when run
// refused one or a statement is too long.
bool runScript(LineReader& script, const std::string& scriptName,
               const std::function<bool(ScriptStatement&&)>& run) {
    ScriptSplitter splitter;
    for (;;) {
        std::optional<std::string> line;
        try {
            line = script.next(kMaxStatementBytes - splitter.pending().text.size());
        } catch (const LineReader::LineTooLong& tooLong) {
            ScriptStatement begun = splitter.pending();
            begun.text += tooLong.partial();
            const ScriptPosition place = statementStart(begun);
            std::cout.flush();
            std::cerr << scriptName << ':' << place.line << ':' << place.column
                      << ": the statement is longer than " << kMaxStatementBytes / 1024
                      << " KiB, the most r10 sql reads of one statement\n";
            return false;
        }
        if (!line)
            break;
        if (auto statement = splitter.addLine(*line); statement && !run(std::move(*statement)))
            return false;
    }
    auto statement = splitter.end();
    return !statement || run(std::move(*statement));
}

}  // namespace

int runSql(Arguments arguments) {
    LoginOptions login;
    std::string source = "-";
    bool role = false;
    OutputFormat format = OutputFormat::Tsv;
    plantdb::Parameters parameters;
    bool sourceGiven = false;

    while (!arguments.done()) {
        const std::string word = arguments.take();
        if (login.take(word, arguments))
            continue;
        if (word == "--role") {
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
    login.check();
    if (login.rolePasswordFileGiven() && !role)
        throw UsageError("--role-password-file needs --role");
    const std::string password = login.password();
    const std::optional<std::string> roleSecret =
        role ? std::optional<std::string>(login.rolePassword()) : std::nullopt;
    LineReader script(source, "script");

    const std::unique_ptr<plantdb::DatabaseSession> opened = login.open(password);
    plantdb::DatabaseSession& session = *opened;
    if (roleSecret)
        session.execute(plantdb::setRoleStatement("QUIRA_USER", *roleSecret));

    const std::string scriptName = source == "-" ? "<stdin>" : source;
    ResultPrinter printer(std::cout, format);
    const auto run = [&](ScriptStatement&& statement) {
        bool translated = false;
        try {
            const plantdb::Parameters used = parametersFor(session, statement.text, parameters);
            translated = true;
            session.execute(statement.text, used, printer);
            printer.finish();
            // A script written as it runs (a pipe, a program's output) shows each result when its statement
            // ends.
            std::cout.flush();
            return true;
        } catch (const plantdb::DatabaseError& error) {
            printer.cutShort();
            std::cout.flush();
            reportError(scriptName, statement, error);
            // A statement that translates and still finds no table without the role names a plant schema's.
            if (translated && error.code() == "ORA-00942" && !roleSecret)
                std::cerr << "r10: the plant schemas need the role QUIRA_USER: --role enables it\n";
            return false;
        }
    };

    return runScript(script, scriptName, run) ? 0 : 1;
}

}  // namespace r10::tools
