// What chance decides about one slaughtered animal (typification, SISBOV record, origins, the pH
// of both sides, which anomalies get recorded), and the features that the demo places on purpose
// so that even the smallest demo shows every case of the report.
#pragma once

#include <array>
#include <cstddef>
#include <optional>

#include "plantdb/demo/DemoRandom.h"

namespace plantdb::demo {

// Indexes refer to demoTypifications() and demoDestinations(); pH in hundredths; sides 0 (A)
// and 1 (B). Results, destinations and anomaly rows are derived from this by the slaughter.
struct Animal {
    std::size_t typification = 0;
    bool hasDia = true;
    std::optional<std::size_t> procedenciaA;  // none: side A comes from the lot's destination
    std::optional<std::size_t> procedenciaB;  // none: side B comes from side A's origin
    std::array<int, 2> ph{};
    std::array<bool, 2> unclassified{};
    std::array<bool, 2> sideAnomaly{};
    bool wholeCarcassAnomaly = false;
    int unknownCodeSide = -1;  // side of an anomaly whose code matches no reason; -1: none
    bool otherPointAnomaly = false;
};

Animal drawAnimal(DemoRandom& random);

// A destination index drawn by the destinations' origin weights (lots and sides).
std::size_t drawOrigin(DemoRandom& random);

enum class Feature {
    Rendering,
    EarTagOnly,
    LotOrigin,
    SideBOriginDiffers,
    UnclassifiedSideA,
    UnclassifiedSideB,
    SideAAnomaly,
    SideBAnomaly,
    WholeCarcassAnomaly,
    UnknownAnomalyCode,
    OtherControlPoint,
    DarkCuttingPh,
    RejectedPh,
};

// Every feature, each to be placed once.
inline constexpr std::array kForcedFeatures{
    Feature::Rendering,          Feature::EarTagOnly,        Feature::LotOrigin,
    Feature::SideBOriginDiffers, Feature::UnclassifiedSideA, Feature::UnclassifiedSideB,
    Feature::SideAAnomaly,       Feature::SideBAnomaly,      Feature::WholeCarcassAnomaly,
    Feature::UnknownAnomalyCode, Feature::OtherControlPoint, Feature::DarkCuttingPh,
    Feature::RejectedPh,
};

// Overrides what chance decided so that the animal shows the feature.
void force(Animal& animal, Feature feature);

}  // namespace plantdb::demo
