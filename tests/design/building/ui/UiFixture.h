#pragma once
// The building fixture (work folder, private master) with a settings file of
// its own, for the windows, which keep their placement there.
#include "tests/design/building/BuildingFixture.h"

#include "platform/dao.h"

class UiFixture : public BuildingFixture {
protected:
    void SetUp() override
    {
        BuildingFixture::SetUp();
        App().IniFile = App().WorkDir + "../Vrk.ini";
    }

    // Adds a construction to the private master.
    void AddHekitai(int kind, int id, const std::string& kigou, const std::string& name, double k, double sc = 0,
                    int typeID = 0)
    {
        dao::Database db(Master(), true, false);
        dao::Recordset rs = db.OpenTable("Hekitai");
        rs.AddNew();
        rs.Set("HekitaiTypeID", kind);
        rs.Set("HekitaiID", id);
        rs.Set("HekitaiKigou", kigou);
        rs.Set("HekitaiName", name);
        rs.Set("K", k);
        rs.Set("SC", sc);
        rs.Set("TypeID", typeID);
        rs.Update();
        rs.Close();
        db.Close();
    }
};
