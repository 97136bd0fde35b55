// What the data-access layer reads in a statement text of the plug-in's Oracle dialect before
// the database sees it: the named parameters, and whether the statement returns rows.
#pragma once

#include <QString>
#include <QStringList>

namespace r10::data {

// The distinct parameter names, without the colon, in order of first use and spelled as first
// used; names that differ only in case are one parameter. A colon inside a string literal, a
// quoted identifier or a comment is not a parameter, nor is the ":=" of an assignment. Name
// characters are those the database's tokenizer accepts: ASCII letters, digits, "_", "$", "#".
QStringList parameterNames(const QString& text);

// True when the statement is a query: its first word, after blanks, comments and opening
// parentheses, is SELECT or WITH (in any case).
bool returnsRows(const QString& text);

}  // namespace r10::data
