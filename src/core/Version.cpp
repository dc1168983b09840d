/*
 * Formats the version constants as one dotted string, minor and revision zero-padded.
 */
#include "core/Version.h"

#include <cstdio>

std::string GetAppVersionString()
{
    char buf[32];
    std::snprintf(buf, sizeof buf, "%d.%02d.%04d", VARNEL_VERSION_MAJOR, VARNEL_VERSION_MINOR,
                  VARNEL_VERSION_REVISION);
    return buf;
}
