#pragma once
// Every work-file record layout.
#include "core/records/BukkenHeaderRecord.h"
