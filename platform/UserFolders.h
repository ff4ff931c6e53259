#pragma once
// Folders of the user's own that do not depend on the settings file.
#include <string>

// The program's folder in the user's cache ("<XDG_CACHE_HOME or ~/.cache>/Vrk/"),
// empty when neither gives an absolute path. It is the default work folder and
// holds the programs' single-copy locks.
std::string UserCacheFolder();
