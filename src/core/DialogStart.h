#pragma once
// Where a file dialog opens: one rule for the core's choice of a start and for the dialog itself,
// which checks again as it opens.
#include "core/Path.h"

struct FileDialogStart {
    Path folder;
    Path fileName;
};

// fileName in folder when the folder is there; else the nearest folder above it that is (ending
// in "/"; "/" at worst, empty for a relative path none of whose folders is there), with no name:
// a name offered there would be saved where the operator never chose.
FileDialogStart StartWhereThere(const Path& folder, const Path& fileName);
