/*
 * Keeps the bands of a template in a short list that is searched by kind.
 */
#include "platform/report/template/Band.h"

#include "platform/report/template/ReportError.h"

namespace r10::report {

Band& BandSet::add(BandKind kind, QString name, double heightMm) {
    if (find(kind) != nullptr) {
        throw ReportError(
            QStringLiteral("band %1: a band of this kind already exists").arg(name).toStdString());
    }
    // Each band is allocated on its own, so references returned earlier stay valid when the list
    // grows.
    bands_.emplace_back(kind, std::make_unique<Band>(std::move(name), heightMm));
    return *bands_.back().second;
}

Band* BandSet::find(BandKind kind) const {
    for (const auto& [candidate, band] : bands_) {
        if (candidate == kind) {
            return band.get();
        }
    }
    return nullptr;
}

}  // namespace r10::report
