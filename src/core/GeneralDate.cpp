/*
 * Writes a date without leading zeros and a 12-hour time, left out at exactly midnight.
 */
#include "core/GeneralDate.h"

#include <cstdio>

std::string GeneralDateTime(const LocalDateTime& t)
{
    char buf[48];
    if (t.hour == 0 && t.minute == 0 && t.second == 0) {
        std::snprintf(buf, sizeof buf, "%d/%d/%d", t.month, t.day, t.year);
        return buf;
    }
    // Hours 0 and 12 both show as 12; 15 shows as 3.
    const int h12 = t.hour % 12 == 0 ? 12 : t.hour % 12;
    std::snprintf(buf, sizeof buf, "%d/%d/%d %d:%02d:%02d %s", t.month, t.day, t.year, h12, t.minute, t.second,
                  t.hour < 12 ? "AM" : "PM");
    return buf;
}
