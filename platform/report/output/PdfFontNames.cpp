/*
 * Works on the raw bytes of a finished PDF, without parsing its objects. markFontSubsets collects
 * the tags found after /FontName, pairs them by font name with the untagged /BaseFont entries, and
 * notes where each tag must go. It then checks the cross-reference table, copies the file with the
 * tags put in, and rewrites the table offsets. All checks come before the copy, so a file it
 * cannot handle is returned as it was.
 */
#include "platform/report/output/PdfFontNames.h"

#include <QHash>
#include <algorithm>
#include <vector>

namespace r10::report {
namespace {

constexpr int kXrefEntrySize = 20;  // "nnnnnnnnnn ggggg n\r\n" or with " \n"
constexpr int kSubsetTagSize = 7;   // "ABCDEF+"

bool isDelimiter(char c) {
    return c == ' ' || c == '\n' || c == '\r' || c == '\t' || c == '/' || c == '>' || c == '<' || c == '[' ||
           c == ']' || c == '(' || c == ')';
}

// The name that starts at `from`, up to the next delimiter.
QByteArray nameAt(const QByteArray& pdf, qsizetype from) {
    qsizetype end = from;
    while (end < pdf.size() && !isDelimiter(pdf[end]))
        ++end;
    return pdf.mid(from, end - from);
}

bool isSubsetName(const QByteArray& name) {
    // The name must be longer than the tag, so "ABCDEF+" alone does not count. The size test also
    // keeps the index of the plus sign, 6, in range.
    if (name.size() <= kSubsetTagSize || name[kSubsetTagSize - 1] != '+')
        return false;
    return std::all_of(name.begin(), name.begin() + kSubsetTagSize - 1,
                       [](char c) { return c >= 'A' && c <= 'Z'; });
}

// Every occurrence of `key` followed by a name: the name's start.
std::vector<qsizetype> namesAfter(const QByteArray& pdf, const QByteArray& key) {
    std::vector<qsizetype> starts;
    for (qsizetype at = pdf.indexOf(key); at >= 0; at = pdf.indexOf(key, at + key.size()))
        starts.push_back(at + key.size());
    return starts;
}

}  // namespace

QByteArray markFontSubsets(const QByteArray& pdf) {
    QHash<QByteArray, QByteArray> tagOf;
    for (const qsizetype start : namesAfter(pdf, QByteArrayLiteral("/FontName /"))) {
        const QByteArray name = nameAt(pdf, start);
        // "ABCDEF+Family" is stored as key "Family" with value "ABCDEF+", which is the form the
        // untagged /BaseFont is looked up by.
        if (isSubsetName(name))
            tagOf.insert(name.mid(kSubsetTagSize), name.left(kSubsetTagSize));
    }
    // The scan runs forward, so the offsets are in ascending order, which the copy loop below
    // relies on.
    std::vector<std::pair<qsizetype, QByteArray>> insertions;  // at an offset of the original file
    for (const qsizetype start : namesAfter(pdf, QByteArrayLiteral("/BaseFont /"))) {
        const auto tag = tagOf.constFind(nameAt(pdf, start));
        if (tag != tagOf.constEnd())
            insertions.emplace_back(start, *tag);
    }
    const qsizetype startxref = pdf.lastIndexOf("startxref");
    if (insertions.empty() || startxref < 0)
        return pdf;
    bool ok = false;
    const qsizetype xref = nameAt(pdf, pdf.indexOf('\n', startxref) + 1).toLongLong(&ok);
    // The offset must lead to a plain-text table that lies before the startxref keyword.
    if (!ok || xref <= 0 || xref >= startxref || !pdf.mid(xref).startsWith("xref"))
        return pdf;
    // "xref", then one subsection "0 N", then N entries of fixed size.
    const qsizetype subsection = pdf.indexOf('\n', xref) + 1;
    const QList<QByteArray> counts =
        pdf.mid(subsection, pdf.indexOf('\n', subsection) - subsection).trimmed().split(' ');
    const qsizetype entries = pdf.indexOf('\n', subsection) + 1;
    const qsizetype entryCount = counts.size() == 2 ? counts[1].toLongLong(&ok) : 0;
    // The whole table must end before startxref, because only the bytes up to there are copied and
    // then indexed by entry.
    if (!ok || counts[0] != "0" || entries + entryCount * kXrefEntrySize > startxref)
        return pdf;

    // Gives how far a byte at an original offset moves. With 7-byte tags put in at 500 and 900, an
    // object at 700 moves by 7 and one at 950 by 14.
    const auto shift = [&insertions](qsizetype offset) {
        qsizetype moved = 0;
        for (const auto& [at, tag] : insertions)
            moved += at < offset ? tag.size() : 0;
        return moved;
    };
    QByteArray marked;
    marked.reserve(pdf.size() + static_cast<qsizetype>(insertions.size()) * kSubsetTagSize + 16);
    qsizetype copied = 0;
    for (const auto& [at, tag] : insertions) {
        marked.append(pdf.mid(copied, at - copied));
        marked.append(tag);
        copied = at;
    }
    // The old startxref section is left out here and written anew at the end with the moved table
    // offset.
    marked.append(pdf.mid(copied, startxref - copied));
    const qsizetype movedEntries = entries + shift(entries);
    for (qsizetype i = 0; i < entryCount; ++i) {
        const qsizetype entry = movedEntries + i * kXrefEntrySize;
        // Byte 17 follows ten digits, a space, five digits and a space. Only entries marked 'n'
        // hold an object's offset; free ones stay as they are.
        if (marked[entry + 17] != 'n')
            continue;
        const qsizetype offset = marked.mid(entry, 10).toLongLong();
        // Padding to ten digits keeps the entry's length, so the positions of later entries stay
        // right.
        marked.replace(entry, 10, QByteArray::number(offset + shift(offset)).rightJustified(10, '0'));
    }
    marked.append("startxref\n");
    marked.append(QByteArray::number(xref + shift(xref)));
    marked.append("\n%%EOF\n");
    return marked;
}

}  // namespace r10::report
