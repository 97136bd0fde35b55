// Runs part of a test in another local time zone: the zone a workstation is set to is the process's TZ,
// so this sets TZ for its lifetime (tzset makes the C library and Qt's local time read it at once) and
// puts back what was there. Zones of interest are those whose summer time starts at midnight, so that
// some day has no local midnight: America/Sao_Paulo on 04/11/2018, America/Santiago on 06/09/2026.
#pragma once

#include <stdlib.h>
#include <time.h>

#include <optional>
#include <string>

namespace r10::test {

class LocalTimeZone {
public:
    explicit LocalTimeZone(const char* zone) {
        if (const char* current = getenv("TZ"))
            previous_ = current;
        setenv("TZ", zone, 1);
        tzset();
    }
    ~LocalTimeZone() {
        if (previous_)
            setenv("TZ", previous_->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }
    LocalTimeZone(const LocalTimeZone&) = delete;
    LocalTimeZone& operator=(const LocalTimeZone&) = delete;

private:
    std::optional<std::string> previous_;
};

}  // namespace r10::test
