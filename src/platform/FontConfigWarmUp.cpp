#include "platform/FontConfigWarmUp.h"

#include <fontconfig/fontconfig.h>

// The configuration is process-wide and its first load is thread-safe; Qt's font database later
// finds it loaded.
FontConfigWarmUp::FontConfigWarmUp() : reader_([] { FcInit(); }) {}

FontConfigWarmUp::~FontConfigWarmUp() { Wait(); }

void FontConfigWarmUp::Wait()
{
    if (reader_.joinable())
        reader_.join();
}
