#pragma once
// The "General Date" form of a date and time, as the console's log lines and the ticket text
// files show it: "12/17/2026 9:30:05 AM"; midnight has no time part ("1/2/2026").
#include <string>

#include "core/Platform.h"

std::string GeneralDateTime(const LocalDateTime& t);
