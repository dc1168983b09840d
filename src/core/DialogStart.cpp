/*
 * Climbs from the wanted folder to the nearest one that exists, dropping the file name if it had
 * to climb.
 */
#include "core/DialogStart.h"

#include <filesystem>
#include <system_error>

#include "core/PathFs.h"

FileDialogStart StartWhereThere(const Path& folder, const Path& fileName)
{
    Path there = folder;
    std::error_code ec;
    // With ec a failed query counts as "not there" instead of throwing.
    while (!there.empty() && !std::filesystem::is_directory(there.Fs(), ec))
        there = there.Above();
    if (there != folder)
        return {there, Path()};
    return {folder, fileName};
}
