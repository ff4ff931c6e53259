#pragma once
// WorkFileHandle lives with the record store.
#include "core/modFileBukken.h"
