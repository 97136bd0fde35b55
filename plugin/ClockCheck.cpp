#include "plugin/ClockCheck.h"

#include <cmath>
#include <cstdlib>

#include <QDateTime>

#include "platform/data/FieldValue.h"

namespace r10::plugin {
namespace {

constexpr long long secondsPerDay = 24 * 60 * 60;
constexpr long long allowedSkewSeconds = 3 * 60 * 60;  // 0.125 of a day

// A day count near today holds a whole second only to about 1e-11 of a day, so a difference of
// exactly 3 hours can come out a hair above 0.125; rounded to seconds it is exact.
long long wholeSeconds(double days) {
    return std::llround(days * static_cast<double>(secondsPerDay));
}

}  // namespace

bool clocksAgree(double serverDays, double localDays) {
    return std::llabs(wholeSeconds(localDays) - wholeSeconds(serverDays)) <= allowedSkewSeconds;
}

double localNowDays() {
    return r10::data::daysFromDateTime(QDateTime::currentDateTime());
}

}  // namespace r10::plugin
