// The report entry's comparison of the database server's clock with the workstation's.
#pragma once

namespace r10::plugin {

// What the user is told when the clocks do not agree.
inline constexpr const char* kClockMismatchMessage =
    "Data/hora do servidor é muito diferente do computador local.";

// Whether the clocks, as day counts with the time of day as the fraction, agree within 3 hours
// either way, bounds included. Both are compared in whole seconds, the server clock's resolution.
bool clocksAgree(double serverDays, double localDays);

// The workstation's local date and time now, as a day count; the milliseconds are dropped, as the
// server's clock has none.
double localNowDays();

}  // namespace r10::plugin
