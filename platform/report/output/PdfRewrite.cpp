/*
 * Reopens the painted PDF with qpdf, changes its objects and streams the result into a Qt device.
 * rewritePdf makes its three edits, to font names, outline and information dictionary, before the
 * writer starts, because the writer emits the objects as they then stand. DeviceSink carries
 * qpdf's output to the device and turns a refused write into a ReportError, which passes through
 * qpdf to the caller. The device is written but not committed or closed here, so the caller
 * decides whether the result is kept.
 */
#include "platform/report/output/PdfRewrite.h"

#include <qpdf/Pipeline.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <QFile>
#include <algorithm>
#include <exception>
#include <map>
#include <string>

#include "platform/report/template/ReportError.h"

namespace r10::report {
namespace {

constexpr std::size_t kSubsetTagSize = 7;  // "ABCDEF+"

// Takes a name without its slash. Something must follow the plus, so "ABCDEF+" alone is refused,
// as are tags with digits or small letters.
bool isSubsetName(const std::string& name) {
    if (name.size() <= kSubsetTagSize || name[kSubsetTagSize - 1] != '+')
        return false;
    return std::all_of(name.begin(), name.begin() + kSubsetTagSize - 1,
                       [](char c) { return c >= 'A' && c <= 'Z'; });
}

// qpdf's output handed on to a Qt device as it is produced.
class DeviceSink : public Pipeline {
public:
    explicit DeviceSink(QIODevice& device) : Pipeline("report file", nullptr), device_(device) {}

    // Runs once for each chunk qpdf hands over. A short count is treated like an error, since the
    // bytes left over would be missing from the file.
    void write(unsigned char const* data, size_t length) override {
        if (device_.write(reinterpret_cast<const char*>(data), static_cast<qint64>(length)) !=
            static_cast<qint64>(length)) {
            throw ReportError(device_.errorString().toStdString());
        }
    }
    // Nothing is held back here; flushing or committing the device is left to its owner.
    void finish() override {}

private:
    QIODevice& device_;
};

// Names are PDF names with their slash: "/ABCDEF+LiberationSans".
void tagFontSubsets(QPDF& pdf) {
    // Two passes over the same list: a font may stand before its descriptor, so all tags are
    // gathered before any name is changed.
    std::vector<QPDFObjectHandle> objects = pdf.getAllObjects();
    std::map<std::string, std::string> tagged;  // untagged name -> tagged name
    for (QPDFObjectHandle object : objects) {
        if (!object.isDictionary() || !object.hasKey("/FontName"))
            continue;
        QPDFObjectHandle name = object.getKey("/FontName");
        // For "/ABCDEF+LiberationSans" the check sees the name from its second character, and
        // dropping 1 + 7 characters leaves the key "/LiberationSans".
        if (name.isName() && isSubsetName(name.getName().substr(1)))
            tagged.emplace("/" + name.getName().substr(1 + kSubsetTagSize), name.getName());
    }
    for (QPDFObjectHandle object : objects) {
        if (!object.isDictionary() || !object.hasKey("/BaseFont"))
            continue;
        QPDFObjectHandle name = object.getKey("/BaseFont");
        // The keys are untagged names, so a font without an embedded subset finds no entry and
        // keeps its name.
        const auto tag = name.isName() ? tagged.find(name.getName()) : tagged.end();
        if (tag != tagged.end())
            object.replaceKey("/BaseFont", QPDFObjectHandle::newName(tag->second));
    }
}

constexpr double kPointsPerMm = 72.0 / 25.4;

// The place a bookmark leads to: its page, scrolled so that the bookmark's top is at the top of the window.
QPDFObjectHandle destination(QPDFPageObjectHelper page, double topMm) {
    // PDF heights grow upwards while topMm is measured downwards, hence the subtraction from the
    // upper edge. On a page 842 points high, 25.4 mm gives 842 - 72 = 770. The null at the end of
    // the array keeps the reader's zoom.
    const QPDFObjectHandle::Rectangle box = page.getMediaBox().getArrayAsRectangle();
    return QPDFObjectHandle::newArray(
        {page.getObjectHandle(), QPDFObjectHandle::newName("/XYZ"), QPDFObjectHandle::newReal(box.llx, 3),
         QPDFObjectHandle::newReal(box.ury - topMm * kPointsPerMm, 3), QPDFObjectHandle::newNull()});
}

// The outline tree: every item linked to its parent and its siblings, every parent to its first and last
// child, and every count the number of items below (all open).
void writeOutline(QPDF& pdf, const std::vector<PdfBookmark>& bookmarks) {
    // Without bookmarks the catalog stays untouched, so the reader is not asked to show an empty
    // outline panel.
    if (bookmarks.empty())
        return;
    std::vector<QPDFPageObjectHelper> pages = QPDFPageDocumentHelper(pdf).getAllPages();
    QPDFObjectHandle root = pdf.makeIndirectObject(QPDFObjectHandle::newDictionary());
    root.replaceKey("/Type", QPDFObjectHandle::newName("/Outlines"));

    // One step of the path from the root to the latest item. `below` counts direct children at
    // once and deeper items when their parent is closed.
    struct Open {
        QPDFObjectHandle item;
        QPDFObjectHandle lastChild;
        long long below = 0;
    };
    std::vector<Open> open{{root, QPDFObjectHandle::newNull(), 0}};
    auto close = [&open] {
        // A copy, because pop_back destroys the element. An item with nothing below it gets no
        // /Count.
        Open closed = open.back();
        open.pop_back();
        if (closed.below > 0)
            closed.item.replaceKey("/Count", QPDFObjectHandle::newInteger(closed.below));
        open.back().below += closed.below;
    };
    for (const PdfBookmark& bookmark : bookmarks) {
        if (bookmark.page < 0 || static_cast<std::size_t>(bookmark.page) >= pages.size())
            throw ReportError("bookmark \"" + bookmark.title.toStdString() + "\" leads to page " +
                              std::to_string(bookmark.page + 1) + " of " + std::to_string(pages.size()));
        // Leaves the nearest possible parent on top: at level 1, entries are closed until the root
        // and one level 0 item remain. An item that skips a level hangs under the item before it.
        while (open.size() > static_cast<std::size_t>(bookmark.level) + 1)
            close();
        Open& parent = open.back();
        QPDFObjectHandle item = pdf.makeIndirectObject(QPDFObjectHandle::newDictionary());
        item.replaceKey("/Title", QPDFObjectHandle::newUnicodeString(bookmark.title.toStdString()));
        item.replaceKey("/Parent", parent.item);
        item.replaceKey("/Dest", destination(pages[static_cast<std::size_t>(bookmark.page)], bookmark.topMm));
        if (parent.lastChild.isNull()) {
            parent.item.replaceKey("/First", item);
        } else {
            parent.lastChild.replaceKey("/Next", item);
            item.replaceKey("/Prev", parent.lastChild);
        }
        parent.item.replaceKey("/Last", item);
        parent.lastChild = item;
        ++parent.below;
        // Must come last in the loop: growing the vector can invalidate `parent`.
        open.push_back({item, QPDFObjectHandle::newNull(), 0});
    }
    // Closing passes the counts upwards. Levels 0, 1, 1, 0 give the first item a count of 2 and
    // the root 4. The root has no parent to add to, so its count is written separately.
    while (open.size() > 1)
        close();
    root.replaceKey("/Count", QPDFObjectHandle::newInteger(open.back().below));
    QPDFObjectHandle catalog = pdf.getRoot();
    catalog.replaceKey("/Outlines", root);
    catalog.replaceKey("/PageMode", QPDFObjectHandle::newName("/UseOutlines"));
}

void writeInfo(QPDF& pdf, const PdfInfo& info) {
    QPDFObjectHandle trailer = pdf.getTrailer();
    QPDFObjectHandle dictionary = trailer.getKey("/Info");
    // An existing dictionary is extended, which keeps the entries that Qt wrote and `info` does
    // not replace.
    if (!dictionary.isDictionary()) {
        dictionary = pdf.makeIndirectObject(QPDFObjectHandle::newDictionary());
        trailer.replaceKey("/Info", dictionary);
    }
    const std::pair<const char*, const QString*> entries[] = {
        {"/Title", &info.title}, {"/Subject", &info.subject}, {"/Author", &info.author}};
    for (const auto& [key, text] : entries) {
        if (!text->isEmpty())
            dictionary.replaceKey(key, QPDFObjectHandle::newUnicodeString(text->toStdString()));
    }
}

}  // namespace

void rewritePdf(const QString& painted, QIODevice& target, const std::vector<PdfBookmark>& bookmarks,
                const PdfInfo& info) {
    try {
        QPDF pdf;
        pdf.setSuppressWarnings(true);
        // qpdf reads stream data from this file when it needs it, so the file must stay in place
        // until write() returns.
        pdf.processFile(QFile::encodeName(painted).constData());
        tagFontSubsets(pdf);
        writeOutline(pdf, bookmarks);
        writeInfo(pdf, info);
        // Declared before the writer that points to it, so it is destroyed after it.
        DeviceSink sink(target);
        QPDFWriter writer(pdf);
        writer.setOutputPipeline(&sink);
        // The page streams Qt compressed are copied, not decoded and compressed again.
        writer.setStreamDataMode(qpdf_s_preserve);
        writer.write();
    } catch (const ReportError&) {
        // Caught ahead of the general handler so that the message from the sink or the outline
        // arrives unchanged.
        throw;
    } catch (const std::exception& error) {
        throw ReportError(error.what());
    }
}

}  // namespace r10::report
