#pragma once
// A master keeper's edit of a climate region in VrkM's 気象地区 editor, as its
// grid takes a name or a figure and its close stores the regions, made on
// the master the main program opens (MasterFilePath()). Tests that use it
// link vrk_master_base.
#include "core/modFileMaster.h"
#include "master/base/KisyouchikuModel.h"
#include "platform/dao.h"

#include <gtest/gtest.h>

#include <string>

namespace vrktest {

inline constexpr int kCoolingDesignColumn = 5;  // SekkeiOndoMaxDB1 in the editor's grid

inline void EditRegionInVrkM(int row, int col, const std::string& text)
{
    dao::Database db(MasterFilePath(), true, false);
    vrkm::KisyouchikuModel regions;
    regions.Load(db);
    if (col == vrkm::KisyouchikuModel::ColName)
        EXPECT_EQ(regions.EndNameEdit(row, text), vrkm::KisyouchikuModel::NameEdit::Renamed);
    else
        regions.EndEdit(row, col, text);
    regions.Save(db);
    db.Close();
}

}  // namespace vrktest
