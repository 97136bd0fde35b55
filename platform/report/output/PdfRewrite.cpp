#include "platform/report/output/PdfRewrite.h"

#include <qpdf/Pipeline.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>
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

    void write(unsigned char const* data, size_t length) override {
        if (device_.write(reinterpret_cast<const char*>(data), static_cast<qint64>(length)) !=
            static_cast<qint64>(length)) {
            throw ReportError(device_.errorString().toStdString());
        }
    }
    void finish() override {}

private:
    QIODevice& device_;
};

// Names are PDF names with their slash: "/ABCDEF+LiberationSans".
void tagFontSubsets(QPDF& pdf) {
    std::vector<QPDFObjectHandle> objects = pdf.getAllObjects();
    std::map<std::string, std::string> tagged;  // untagged name -> tagged name
    for (QPDFObjectHandle object : objects) {
        if (!object.isDictionary() || !object.hasKey("/FontName"))
            continue;
        QPDFObjectHandle name = object.getKey("/FontName");
        if (name.isName() && isSubsetName(name.getName().substr(1)))
            tagged.emplace("/" + name.getName().substr(1 + kSubsetTagSize), name.getName());
    }
    for (QPDFObjectHandle object : objects) {
        if (!object.isDictionary() || !object.hasKey("/BaseFont"))
            continue;
        QPDFObjectHandle name = object.getKey("/BaseFont");
        const auto tag = name.isName() ? tagged.find(name.getName()) : tagged.end();
        if (tag != tagged.end())
            object.replaceKey("/BaseFont", QPDFObjectHandle::newName(tag->second));
    }
}

}  // namespace

void rewritePdf(const QString& painted, QIODevice& target) {
    try {
        QPDF pdf;
        pdf.setSuppressWarnings(true);
        pdf.processFile(QFile::encodeName(painted).constData());
        tagFontSubsets(pdf);
        DeviceSink sink(target);
        QPDFWriter writer(pdf);
        writer.setOutputPipeline(&sink);
        // The page streams Qt compressed are copied, not decoded and compressed again.
        writer.setStreamDataMode(qpdf_s_preserve);
        writer.write();
    } catch (const ReportError&) {
        throw;
    } catch (const std::exception& error) {
        throw ReportError(error.what());
    }
}

}  // namespace r10::report
