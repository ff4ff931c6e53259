#pragma once
// Every work-file record layout.
#include "core/records/BukkenHeaderRecord.h"
#include "core/records/CostResultRecords.h"
#include "core/records/HeimenzuRecords.h"
#include "core/records/LoadResultRecords.h"
#include "core/records/SettingsRecords.h"
#include "core/records/SystemRecords.h"
#include "core/records/TatemonoRecords.h"
