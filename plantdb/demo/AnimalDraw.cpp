/*
 * Turns random draws into the traits of one slaughtered animal, and lets a caller overwrite some
 * of them to show a chosen feature. drawAnimal takes its draws from the shared DemoRandom in a
 * fixed sequence, so adding, removing or moving a draw changes what the same seed produces
 * afterwards. force works on an animal already drawn and uses no random numbers itself.
 * Typifications and origins are positions in the demo registers, not database ids.
 */
#include "plantdb/demo/AnimalDraw.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "plantdb/demo/ReferenceData.h"

namespace plantdb::demo {
namespace {

constexpr int kLowestPh = 540;
constexpr int kHighestPh = 680;

// Built on the first call and kept in register order, so the index that weighted() returns is also
// the typification's index.
const std::vector<int>& typificationWeights() {
    static const std::vector<int> weights = [] {
        std::vector<int> w;
        for (const DemoTypification& t : demoTypifications()) {
            w.push_back(t.weight);
        }
        return w;
    }();
    return weights;
}

const std::vector<int>& originWeights() {
    static const std::vector<int> weights = [] {
        std::vector<int> w;
        for (const DemoDestination& d : demoDestinations()) {
            // Destinations of weight 0 stay in the list, because leaving them out would shift the
            // indexes of those after them.
            w.push_back(d.originWeight);
        }
        return w;
    }();
    return weights;
}

// Compares the text, not the pointers. An unknown sigla throws, so a renamed destination stops the
// load instead of yielding a wrong origin.
std::size_t destinationIndex(const char* sigla) {
    const auto destinations = demoDestinations();
    for (std::size_t i = 0; i < destinations.size(); ++i) {
        if (std::string_view(destinations[i].sigla) == sigla) {
            return i;
        }
    }
    throw std::out_of_range(std::string("demo data: no destination ") + sigla);
}

// The register must hold a typification of the asked kind: without a match the result is the
// register's size, which is no valid index.
std::size_t firstTypification(bool graxaria) {
    const auto typifications = demoTypifications();
    const auto found = std::find_if(typifications.begin(), typifications.end(),
                                    [graxaria](const DemoTypification& t) { return t.graxaria == graxaria; });
    return static_cast<std::size_t>(found - typifications.begin());
}

int drawPh(DemoRandom& random) {
    // Most carcasses settle between 5.40 and 5.80 (a sum of uniform draws gives the bell); about
    // one in eight stays high, up to 6.80, more often just above 5.80 than far above.
    if (random.percent(88)) {
        // Four draws of 0 to 10 add 0 to 40: draws of 3, 7, 5 and 6 give 561.
        int ph = kLowestPh;
        for (int i = 0; i < 4; ++i) {
            ph += random.between(0, 10);
        }
        return ph;
    }
    const int first = random.between(0, 100);
    const int second = random.between(0, 100);
    // Draws of 70 and 25 give 605; the highest possible value is 680, which is kHighestPh.
    return 580 + std::min(first, second);
}

}  // namespace

std::size_t drawOrigin(DemoRandom& random) {
    return random.weighted(originWeights());
}

Animal drawAnimal(DemoRandom& random) {
    Animal animal;
    animal.typification = random.weighted(typificationWeights());
    animal.hasDia = random.percent(95);
    if (random.percent(75)) {
        animal.procedenciaA = drawOrigin(random);
    }
    if (random.percent(8)) {
        animal.procedenciaB = drawOrigin(random);
    }
    animal.ph[0] = drawPh(random);
    // Side B stays within 0.06 of side A and inside drawPh's range: 542 with a draw of -6 gives
    // 536, which is raised to 540.
    animal.ph[1] = std::clamp(animal.ph[0] + random.between(-6, 6), kLowestPh, kHighestPh);
    for (int side = 0; side < 2; ++side) {
        animal.unclassified[static_cast<std::size_t>(side)] = random.percent(1);
        animal.sideAnomaly[static_cast<std::size_t>(side)] = random.percent(3);
    }
    animal.wholeCarcassAnomaly = random.percent(2);
    animal.unknownCodeSide = random.percent(1) ? random.between(0, 1) : -1;
    animal.otherPointAnomaly = random.percent(5);
    return animal;
}

void force(Animal& animal, Feature feature) {
    switch (feature) {
        case Feature::Rendering:
            animal.typification = firstTypification(true);
            break;
        case Feature::EarTagOnly:
            animal.hasDia = false;
            break;
        case Feature::LotOrigin:
            // Both have to go, since either one left set would keep at least one side from using
            // the lot's destination.
            animal.procedenciaA.reset();
            animal.procedenciaB.reset();
            break;
        case Feature::SideBOriginDiffers:
            animal.procedenciaA = destinationIndex("UE");
            animal.procedenciaB = destinationIndex("CHN");
            break;
        case Feature::UnclassifiedSideA:
            animal.unclassified[0] = true;
            break;
        case Feature::UnclassifiedSideB:
            animal.unclassified[1] = true;
            break;
        case Feature::SideAAnomaly:
            animal.sideAnomaly[0] = true;
            break;
        case Feature::SideBAnomaly:
            animal.sideAnomaly[1] = true;
            break;
        case Feature::WholeCarcassAnomaly:
            animal.wholeCarcassAnomaly = true;
            break;
        case Feature::UnknownAnomalyCode:
            animal.unknownCodeSide = 0;
            break;
        case Feature::OtherControlPoint:
            animal.otherPointAnomaly = true;
            break;
        case Feature::DarkCuttingPh:
            // Above every limit of the European destination, matured or not, and dark-cutting.
            animal.typification = firstTypification(false);
            animal.procedenciaA = destinationIndex("UE");
            // Side B then follows side A to UE, so both readings are judged by the same limits.
            animal.procedenciaB.reset();
            // Both values reach kDisqualifyingPh (620), so the pH itself leads to DS; a rendering
            // typification would give DS at any pH.
            animal.ph = {645, 652};
            break;
        case Feature::RejectedPh:
            // Above the European limits, matured or not, but below the dark-cutting threshold.
            animal.typification = firstTypification(false);
            animal.procedenciaA = destinationIndex("UE");
            animal.procedenciaB.reset();
            animal.ph = {605, 603};
            break;
    }
}

}  // namespace plantdb::demo
