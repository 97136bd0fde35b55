// The report archive (.raf): a generated report saved with its pictures, so it can be reopened, viewed and
// printed without the data it came from.
//
// Format, version 2. A QDataStream (Qt 6.4 encoding, big-endian) of:
//   magic      quint32 0x52414631 ("RAF1")
//   version    quint16 2
//   name       QString                       the document name
//   images     quint32 count, then each:     quint32 format (QImage::Format), qint32 width, qint32 height,
//                                             QList<QRgb> colour table, then height scanlines of
//                                             bytesPerLine bytes as a QByteArray each
//   pages      quint32 count, then each:     double width mm, double height mm, quint32 item count, items
//   item       quint8 kind, then
//     0 text:    double x, y (baseline); QString text; QString family; double points; bool bold; bool italic;
//                quint32 ARGB colour; bool clipped [double x, y, width, height]
//     1 box:     double x, y, width, height; bool filled [quint32 ARGB]; bool outlined [quint32 ARGB];
//                double pen width mm
//     2 rule:    double x1, y1, x2, y2; quint32 ARGB colour; double pen width mm
//     3 picture: double x, y, width, height; quint32 image index
//   outline    quint32 count, then each:     QString title; quint32 level; quint32 page (0-based); double top
//   mm properties QString title, subject, author
// All lengths are millimetres. A picture shared by many pages is stored once. Version 1 ends after the pages:
// it reads as a document without outline or properties.
#pragma once

#include <QString>

#include "platform/report/layout/DisplayList.h"

namespace r10::report {

class ReportArchive {
public:
    // Throws ReportError when the file cannot be written.
    static void write(const Document& document, const QString& path);
    // Throws ReportError when the file cannot be read or is not a report archive of a known version.
    static Document read(const QString& path);
};

}  // namespace r10::report
