/*
 * Saves a laid-out document as one binary stream and rebuilds it from there. The order is header,
 * pictures, pages with their items, outline, properties: what is referred to comes before what
 * refers to it, so the reader can check each picture index and page number as it meets it. Writer
 * and readItem mirror each other field by field, and a change to one in order, type or width needs
 * the same change in the other. Refused values end in damaged(), which throws, while a stream that
 * runs out stops the loops through its status and is reported at the end of read.
 */
#include "platform/report/output/ReportArchive.h"

#include <QDataStream>
#include <QFile>
#include <QHash>
#include <QSaveFile>
#include <cmath>
#include <cstring>

#include "platform/report/template/ReportError.h"

namespace r10::report {

namespace {

// Written first and compared before any other content is used, so a file of another kind is
// refused at once.
constexpr quint32 kMagic = 0x52414631;
// Written to new archives. A change of layout needs a new number here and a branch in read for the
// files already stored.
constexpr quint16 kVersion = 2;
// Archives written before the outline: pages only.
constexpr quint16 kPagesOnlyVersion = 1;
// Fixes how QDataStream encodes strings, lists and floating-point numbers. Both directions must
// set the same value, whichever Qt the program runs with.
constexpr auto kStreamVersion = QDataStream::Qt_6_4;
// Larger than any page picture; a count beyond it means a damaged file, not a huge allocation.
constexpr qint64 kMaxImagePixels = qint64(1) << 28;
// An indexed picture's colour table.
constexpr quint32 kMaxColours = 256;
// Far more pages than the busiest day's report has (some three thousand), and a side longer than any paper;
// a file asking for more is damaged or hostile.
constexpr quint32 kMaxPages = 100000;
constexpr double kMaxPageSideMm = 5000.0;
// Positions and sizes inside a page, in millimetres, with room for what a page's edge cuts off.
constexpr double kMaxCoordinateMm = 10 * kMaxPageSideMm;
constexpr double kMaxPointSize = 1000.0;
// More entries than any page of a report begins.
constexpr quint32 kMaxEntriesPerPage = 1000;

// The first byte of each stored item. The numbers are part of the file format, so existing ones
// must keep their meaning.
enum Kind : quint8 { kText = 0, kBox = 1, kRule = 2, kPicture = 3 };

// Does not return, which lets the checks go on without an else and readItem end in its default
// case without a value.
[[noreturn]] void damaged(const QString& path, const QString& why) {
    throw ReportError(QStringLiteral("report archive %1: %2").arg(path, why).toStdString());
}

void writeRect(QDataStream& out, const QRectF& rect) {
    out << rect.x() << rect.y() << rect.width() << rect.height();
}

// Both ends are included: with a longest side of 5000 mm, 50000 and -50000 pass. Infinity and
// not-a-number fail the first test.
bool isCoordinate(double value) {
    return std::isfinite(value) && std::abs(value) <= kMaxCoordinateMm;
}

// A number of the page that painting could not take (infinite, not a number, far off any page) makes the
// file a damaged one.
double coordinate(double value, const QString& path) {
    if (!isCoordinate(value))
        damaged(path, QStringLiteral("an item has a position or size no page has (%1)").arg(value));
    return value;
}

QRectF readRect(QDataStream& in, const QString& path) {
    double x = 0, y = 0, width = 0, height = 0;
    in >> x >> y >> width >> height;
    // Not-a-number compares false here and passes; coordinate() below catches it.
    if (width < 0 || height < 0)
        damaged(path, QStringLiteral("an item has a negative size"));
    return {coordinate(x, path), coordinate(y, path), coordinate(width, path), coordinate(height, path)};
}

double penWidth(double value, const QString& path) {
    // Zero is accepted. Not-a-number would slip through both comparisons, hence the separate test.
    if (!std::isfinite(value) || value < 0 || value > kMaxPageSideMm)
        damaged(path, QStringLiteral("a line has a width no pen has (%1)").arg(value));
    return value;
}

// A flag comes first, and the four colour bytes follow it just when there is a colour. readColour
// depends on that flag to know how far to read.
void writeColour(QDataStream& out, const std::optional<QColor>& colour) {
    out << colour.has_value();
    if (colour) {
        out << quint32(colour->rgba());
    }
}

std::optional<QColor> readColour(QDataStream& in) {
    bool present = false;
    in >> present;
    if (!present) {
        return std::nullopt;
    }
    quint32 rgba = 0;
    in >> rgba;
    return QColor::fromRgba(rgba);
}

void writeImage(QDataStream& out, const QImage& image) {
    // The colour table is streamed as a list, which puts its length before the colours; readImage
    // takes that length as a plain number.
    out << quint32(image.format()) << qint32(image.width()) << qint32(image.height()) << image.colorTable();
    for (int line = 0; line < image.height(); ++line) {
        // Each line is stored with its padding and, being a QByteArray, with a four-byte length in
        // front.
        out << QByteArray(reinterpret_cast<const char*>(image.constScanLine(line)), image.bytesPerLine());
    }
}

// Bytes of one stored scanline, as QImage aligns its lines to 32 bits.
qint64 bytesPerLine(QImage::Format format, qint32 width) {
    // Rounds the bits up to whole 32-bit words: 10 pixels of 24 bits are 240 bits, (240 + 31) / 32
    // is 8 words, so 32 bytes.
    return (qint64(width) * QImage::toPixelFormat(format).bitsPerPixel() + 31) / 32 * 4;
}

// The counts of a damaged file are checked against what they can be and what the file still holds before
// anything of their size is allocated.
QImage readImage(QDataStream& in, const QString& path) {
    quint32 formatNumber = 0;
    qint32 width = 0, height = 0;
    quint32 colourCount = 0;
    in >> formatNumber >> width >> height >> colourCount;
    // The format is checked before it is cast and used for a line's size. The product is taken in
    // 64 bits, so two large sides cannot overflow; 16384 by 16384 is exactly the limit and passes.
    if (in.status() != QDataStream::Ok || formatNumber == QImage::Format_Invalid ||
        formatNumber >= QImage::NImageFormats || width <= 0 || height <= 0 ||
        qint64(width) * height > kMaxImagePixels) {
        damaged(path, QStringLiteral("a picture has an invalid size or format"));
    }
    if (colourCount > kMaxColours) {
        damaged(path, QStringLiteral("a picture's colour table has %1 colours").arg(colourCount));
    }
    // Read colour by colour instead of as a list, so that the count is checked before memory is
    // taken for it.
    QList<QRgb> colours(colourCount);
    for (QRgb& colour : colours) {
        in >> colour;
    }
    const auto format = static_cast<QImage::Format>(formatNumber);
    // The length in front of each line counts too: a line of 32 bytes takes 36 in the file, so 100
    // such lines need 3600 bytes left.
    const qint64 storedLineBytes = qint64(sizeof(quint32)) + bytesPerLine(format, width);
    if (in.device()->bytesAvailable() / storedLineBytes < height) {
        damaged(
            path,
            QStringLiteral("a picture of %1 by %2 pixels does not fit in the file").arg(width).arg(height));
    }
    QImage image(width, height, format);
    image.setColorTable(colours);
    for (int line = 0; line < height; ++line) {
        QByteArray bytes;
        in >> bytes;
        // The copy below trusts the stored length, so it must equal the image's own line size or
        // it would run past the line.
        if (bytes.size() != image.bytesPerLine()) {
            damaged(path, QStringLiteral("a picture's pixels are cut short"));
        }
        std::memcpy(image.scanLine(line), bytes.constData(), static_cast<std::size_t>(bytes.size()));
    }
    return image;
}

// Visitor that stores one item of a page. collectImages must run before the first Picture is
// written, since the items hold just the picture's number.
class Writer {
public:
    explicit Writer(QDataStream& out) : out_(out) {}

    void operator()(const TextRun& run) {
        out_ << quint8(kText) << run.baseline.x() << run.baseline.y() << run.text << run.font.family
             << run.font.pointSize << run.font.bold << run.font.italic << quint32(run.colour.rgba())
             << run.clip.has_value();
        // The flag written above tells the reader whether a rectangle follows.
        if (run.clip) {
            writeRect(out_, *run.clip);
        }
    }
    void operator()(const Box& box) {
        out_ << quint8(kBox);
        writeRect(out_, box.rect);
        writeColour(out_, box.fill);
        writeColour(out_, box.outline);
        out_ << box.penWidth;
    }
    void operator()(const Rule& rule) {
        out_ << quint8(kRule) << rule.line.x1() << rule.line.y1() << rule.line.x2() << rule.line.y2()
             << quint32(rule.colour.rgba()) << rule.penWidth;
    }
    void operator()(const Picture& picture) {
        out_ << quint8(kPicture);
        writeRect(out_, picture.rect);
        // A picture that was not collected would get number 0 here, and so show the first image.
        out_ << imageIndex_.value(picture.image.cacheKey());
    }

    // Numbers every distinct picture of the document, in order of first use.
    std::vector<QImage> collectImages(const Document& document) {
        // Copies of one QImage share a cache key and are stored once: pictures A, B, A give the
        // images A, B and the numbers 0, 1, 0. Images made separately have different keys even
        // when their pixels are equal.
        std::vector<QImage> images;
        for (const Page& page : document.pages) {
            for (const Primitive& item : page.items) {
                const auto* picture = std::get_if<Picture>(&item);
                if (picture && !imageIndex_.contains(picture->image.cacheKey())) {
                    imageIndex_.insert(picture->image.cacheKey(), quint32(images.size()));
                    images.push_back(picture->image);
                }
            }
        }
        return images;
    }

private:
    QDataStream& out_;
    QHash<qint64, quint32> imageIndex_;
};

// Items carry no length, so each case must consume exactly the fields Writer put out for that
// kind; otherwise the next item starts at the wrong byte.
Primitive readItem(QDataStream& in, const std::vector<QImage>& images, const QString& path) {
    quint8 kind = 0;
    in >> kind;
    switch (kind) {
        case kText: {
            TextRun run;
            double x = 0, y = 0;
            quint32 rgba = 0;
            bool clipped = false;
            in >> x >> y >> run.text >> run.font.family >> run.font.pointSize >> run.font.bold >>
                run.font.italic >> rgba >> clipped;
            run.baseline = QPointF(coordinate(x, path), coordinate(y, path));
            // Zero is refused as well, which also stops a text whose data ran out, since a failed
            // read leaves the size at 0.
            if (!std::isfinite(run.font.pointSize) || run.font.pointSize <= 0 ||
                run.font.pointSize > kMaxPointSize) {
                damaged(path,
                        QStringLiteral("a text has a font size no font has (%1)").arg(run.font.pointSize));
            }
            run.colour = QColor::fromRgba(rgba);
            if (clipped) {
                run.clip = readRect(in, path);
            }
            return run;
        }
        case kBox: {
            Box box;
            box.rect = readRect(in, path);
            box.fill = readColour(in);
            box.outline = readColour(in);
            in >> box.penWidth;
            // Called for its check; the returned value is the one already in the box.
            penWidth(box.penWidth, path);
            return box;
        }
        case kRule: {
            double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
            quint32 rgba = 0;
            Rule rule;
            in >> x1 >> y1 >> x2 >> y2 >> rgba >> rule.penWidth;
            rule.line = QLineF(coordinate(x1, path), coordinate(y1, path), coordinate(x2, path),
                               coordinate(y2, path));
            penWidth(rule.penWidth, path);
            rule.colour = QColor::fromRgba(rgba);
            return rule;
        }
        case kPicture: {
            Picture picture;
            picture.rect = readRect(in, path);
            quint32 index = 0;
            in >> index;
            // With no images stored, any index is refused. The assignment below shares the pixels,
            // so a picture used on many pages is held once.
            if (index >= images.size()) {
                damaged(path,
                        QStringLiteral("a picture refers to image %1 of %2").arg(index).arg(images.size()));
            }
            picture.image = images[index];
            return picture;
        }
        default:
            // There is no way to skip an unknown item, as its size is not known.
            damaged(path, QStringLiteral("unknown item kind %1").arg(kind));
    }
}

// An entry must lead to a page of the document, at a place on it, and sit at most one level below the entry
// before it, so that every entry has a parent to hang under.
void readOutline(QDataStream& in, Document& document, const QString& path) {
    quint32 count = 0;
    in >> count;
    // The product is 100,000,000, which fits in 32 bits.
    if (in.status() == QDataStream::Ok && count > kMaxPages * kMaxEntriesPerPage) {
        damaged(path, QStringLiteral("its outline has %1 entries, more than its pages can hold").arg(count));
    }
    // The greatest level the next entry may have. The first must be at level 0; after one at level
    // 1, levels 0 to 2 pass and 3 is refused.
    int deepest = 0;
    for (quint32 i = 0; i < count && in.status() == QDataStream::Ok; ++i) {
        OutlineEntry entry;
        quint32 level = 0, page = 0;
        in >> entry.title >> level >> page >> entry.topMm;
        // Leaves the half-read entry out; read reports the failure after this returns.
        if (in.status() != QDataStream::Ok)
            break;
        // Level and page are compared while still unsigned, so a huge stored number cannot turn
        // negative in the casts below.
        if (page >= document.pages.size() || level > quint32(deepest) || !isCoordinate(entry.topMm)) {
            damaged(path, QStringLiteral("outline entry %1 leads nowhere in the report").arg(i + 1));
        }
        entry.level = int(level);
        entry.page = int(page);
        deepest = entry.level + 1;
        document.outline.push_back(std::move(entry));
    }
}

}  // namespace

void ReportArchive::write(const Document& document, const QString& path) {
    // The target is replaced by commit() alone. If an exception leaves this method earlier, the
    // archive that was there stays.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        throw ReportError(QStringLiteral("cannot write %1: %2").arg(path, file.errorString()).toStdString());
    }
    QDataStream out(&file);
    out.setVersion(kStreamVersion);
    Writer writer(out);
    // Has to precede the pages: it fills the numbers the writer looks up for each picture.
    const std::vector<QImage> images = writer.collectImages(document);
    out << kMagic << kVersion << document.name << quint32(images.size());
    for (const QImage& image : images) {
        writeImage(out, image);
    }
    out << quint32(document.pages.size());
    for (const Page& page : document.pages) {
        out << page.sizeMm.width() << page.sizeMm.height() << quint32(page.items.size());
        for (const Primitive& item : page.items) {
            std::visit(writer, item);
        }
    }
    // Follows the pages, because readOutline checks each entry against the number of pages already
    // read.
    out << quint32(document.outline.size());
    for (const OutlineEntry& entry : document.outline) {
        out << entry.title << quint32(entry.level) << quint32(entry.page) << entry.topMm;
    }
    out << document.properties.title << document.properties.subject << document.properties.author;
    // The stream remembers a failed write, so one test covers everything above. It stands before
    // commit() so that an incomplete file does not take the target's name.
    if (out.status() != QDataStream::Ok || !file.commit()) {
        throw ReportError(QStringLiteral("cannot write %1: %2").arg(path, file.errorString()).toStdString());
    }
}

Document ReportArchive::read(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        damaged(path, file.errorString());
    }
    QDataStream in(&file);
    in.setVersion(kStreamVersion);
    quint32 magic = 0;
    quint16 version = 0;
    in >> magic >> version;
    // A file too short for the header gets the same message as one of another kind.
    if (in.status() != QDataStream::Ok || magic != kMagic) {
        damaged(path, QStringLiteral("not a report archive"));
    }
    if (version != kVersion && version != kPagesOnlyVersion) {
        damaged(path, QStringLiteral("version %1 is not known").arg(version));
    }
    Document document;
    quint32 imageCount = 0;
    in >> document.name >> imageCount;
    std::vector<QImage> images;
    // The count has no limit of its own; memory grows with the pictures actually read, and
    // readImage throws when the data ends.
    for (quint32 i = 0; i < imageCount && in.status() == QDataStream::Ok; ++i) {
        images.push_back(readImage(in, path));
    }
    quint32 pageCount = 0;
    in >> pageCount;
    if (in.status() == QDataStream::Ok && pageCount > kMaxPages) {
        damaged(path, QStringLiteral("it holds %1 pages, more than any report has").arg(pageCount));
    }
    for (quint32 p = 0; p < pageCount && in.status() == QDataStream::Ok; ++p) {
        double width = 0, height = 0;
        quint32 itemCount = 0;
        in >> width >> height >> itemCount;
        // Tested just for values that were really read, so a file that ends here is reported as
        // cut short and not as having a page of size 0.
        if (in.status() == QDataStream::Ok &&
            !(std::isfinite(width) && std::isfinite(height) && width > 0 && height > 0 &&
              width <= kMaxPageSideMm && height <= kMaxPageSideMm)) {
            damaged(path, QStringLiteral("page %1 has a size no page has (%2 by %3 mm)")
                              .arg(p + 1)
                              .arg(width)
                              .arg(height));
        }
        Page page{QSizeF(width, height), {}};
        // Like the picture count, the item count is taken as given and the loop ends when the data
        // does.
        for (quint32 i = 0; i < itemCount && in.status() == QDataStream::Ok; ++i) {
            page.items.push_back(readItem(in, images, path));
        }
        // Not reserved from the count the file gives, which a damaged file can make any size.
        page.items.squeeze();
        document.pages.push_back(std::move(page));
    }
    // A version 1 archive ends with its pages, so its document keeps an empty outline and empty
    // properties.
    if (version != kPagesOnlyVersion && in.status() == QDataStream::Ok) {
        readOutline(in, document, path);
        in >> document.properties.title >> document.properties.subject >> document.properties.author;
    }
    // Gathers the cases where a loop above stopped early, so that a partly read document is not
    // returned.
    if (in.status() != QDataStream::Ok) {
        damaged(path, QStringLiteral("the file is cut short or damaged"));
    }
    // Bytes left over mean the fields were not read as they were written, even if each value
    // looked possible.
    if (!in.atEnd()) {
        damaged(path, QStringLiteral("unexpected data after the end of the report"));
    }
    return document;
}

}  // namespace r10::report
