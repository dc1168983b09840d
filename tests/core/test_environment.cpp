#include "support/ProgramFolderEnvironment.h"
