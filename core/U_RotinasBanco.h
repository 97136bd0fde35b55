// Database routines that several forms share: the server's clock, the logo of the session's
// company and the two halves of the staging protocol of QUIRA.CLAUSULA_IN (clear a list, add a
// value to it). Each runs one statement of its own on the connection it is given, the session
// connection Global_Library.DBXConnection, and frees it on every path.
#pragma once

#include <memory>

#include <QImage>
#include <QVariant>

#include "platform/data/Connection.h"

namespace r10::core {

// The server's current date and time as a day count (days since 30/12/1899, the time of day as
// the fraction), in whatever time zone the server's clock uses. Database errors reach the caller.
double DataHoraServidor(r10::data::Connection& connection);

// The session company's logo, a bitmap file stored in QUIRA_FIS.EMPRESA; the caller owns it.
// Null when there is no company row, no logo or no readable bitmap, and on any error: the report
// then prints without a logo, so this never throws.
std::unique_ptr<QImage> LogotipoEmpresa(r10::data::Connection& connection) noexcept;

// Removes every staged value of the list `chave`; a list without values is not an error.
void LimpaClausulaIn(r10::data::Connection& connection, int chave);

// Stages one value in the list `chave`, in the column its kind names:
//   NUMERO    short, int, float, double, uchar
//   DATA      a valid QDateTime, or a valid QDate (midnight): the system's date kind is a
//             date-time, a date is one whose time is midnight
//   CARACTER  QString, or QByteArray as 8-bit text in the workstation's code page
// Every other kind (invalid, bool, signed char, char, ushort, uint, long, 64-bit integers, lists,
// an invalid date) is refused with the CoreError "Tipo de dado inválido!" before anything runs.
// There is no currency kind in Qt, so none is accepted. Duplicates are staged again: a list is a
// set of rows. Database errors reach the caller.
void InsereClausulaIn(r10::data::Connection& connection, int chave, const QVariant& dados);

}  // namespace r10::core
