#include "calc/loads/KisyouData.h"

#include "calc/loads/Psychrometrics.h"
#include "base/ByteLength.h"
#include "base/NumberText.h"
#include "base/VrkError.h"
#include "core/ClimateRegion.h"
#include "core/MasterRanges.h"
#include "platform/MasterValue.h"
#include "platform/dao.h"
#include "platform/dao_reads.h"
// A coefficient it cannot use is named by its caption.
#include "core/CalcKeisuuPages.h"

#include <utility>

namespace {

using modCalcFuka::Fail;

// The database's own failure, its table put in the windows' words: a master
// that cannot be read (a table gone, a file another program holds).
[[noreturn]] void FailDao(const dao::Error& e)
{
    throw VrkError(MasterErrorWords(e.what()));
}


// One master row being read, with the words that name it in a message.
class Row {
public:
    Row(dao::Recordset& rs, std::string where) : rs_(rs), where_(std::move(where)) {}

    double Number(const std::string& field) const
    {
        try {
            return MasterSignedNumber(rs_, field, where_);
        } catch (const dao::Error& e) {
            FailDao(e);
        }
    }
    // An air temperature the earth has: from -90 to 60 ℃ (the records are
    // -89.2 and 56.7); a master value past them was never measured.
    double Temperature(const std::string& field) const
    {
        try {
            return MasterNumberWithin(rs_, field, where_, kLowestAirTemperature, kHighestAirTemperature);
        } catch (const dao::Error& e) {
            FailDao(e);
        }
    }
    // An absolute humidity, g/kg of dry air: from 0 to 40 (saturated air at 35 ℃ holds 36.6).
    double Humidity(const std::string& field) const
    {
        try {
            return MasterNumberWithin(rs_, field, where_, 0, kMostAbsoluteHumidity);
        } catch (const dao::Error& e) {
            FailDao(e);
        }
    }
    double Within(const std::string& field, double low, double high) const
    {
        try {
            return MasterNumberWithin(rs_, field, where_, low, high);
        } catch (const dao::Error& e) {
            FailDao(e);
        }
    }
    // A percentage: from 0 to 100.
    double Percent(const std::string& field) const
    {
        try {
            return MasterNumberWithin(rs_, field, where_, 0, 100);
        } catch (const dao::Error& e) {
            FailDao(e);
        }
    }
    int16_t Integer(const std::string& field) const
    {
        return modCalcFuka::ToInteger(Number(field), where_ + " " + field);
    }
    // A coefficient's value, within the range its own row gives it.
    double Coefficient() const
    {
        // The range judges the value; the results are computed on the value.
        const auto [low, high] = [this] {
            const dao::UnrecordedReads judging;
            return std::pair{Number("MinValue"), Number("MaxValue")};
        }();
        try {
            return MasterNumberWithin(rs_, "Value", where_, low, high);
        } catch (const dao::Error& e) {
            FailDao(e);
        }
    }

    // The row, for what a run takes of it to count as read (dao_reads.h).
    dao::RowMark Mark() const { return rs_.Mark(); }

private:
    dao::Recordset& rs_;
    std::string where_;
};

dao::Recordset OpenKeyed(dao::Database& db, const std::string& table)
{
    try {
        dao::Recordset rs = db.OpenTable(table);
        rs.SetIndex("MainKey");
        return rs;
    } catch (const dao::Error& e) {
        FailDao(e);
    }
}

// A row the run needs, found; one the master lacks is named by the column
// `field` it would hold, as a blank one is.
void SeekOrFail(dao::Recordset& rs, const std::vector<dao::Value>& keys, const std::string& where,
                const std::string& field)
{
    try {
        rs.Seek("=", keys);
    } catch (const dao::Error& e) {
        FailDao(e);
    }
    if (rs.NoMatch()) FailMasterValue(where + " " + field, "Null");
}

// Every row of a table in key order; `each` gets the row and its ID.
template <class Each>
void ReadAll(dao::Database& db, const std::string& table, const std::string& idField, Each each)
{
    dao::Recordset rs = OpenKeyed(db, table);
    try {
        if (rs.Eof()) return;
        rs.MoveFirst();
        while (!rs.Eof()) {
            dao::Value id = rs.Get(idField);
            std::string where = MasterRow(table, idField + " " + id.ToString());
            each(Row(rs, where), id.IsNull() ? 0 : id.ToLong(), where);
            rs.MoveNext();
        }
    } catch (const dao::Error& e) {
        FailDao(e);
    }
}

// Every row of a table whose ID is a slot (1 to 10), with the words that
// name it (its name as the windows list it); a row of another ID has no
// slot and no room use can name it.
template <class Each>
void EachNamedRow(dao::Database& db, const std::string& table, const std::string& idField,
                  const std::string& nameField, Each each)
{
    dao::Recordset rs = OpenKeyed(db, table);
    try {
        if (rs.Eof()) return;
        for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
            const dao::Value id = rs.Get(idField);
            if (!id.IsNumber() || id.ToDouble() < 1 || id.ToDouble() > 10) continue;
            const int slot = int(id.ToLong());
            const dao::Value name = rs.Get(nameField);
            const std::string shown = name.IsNull() ? std::string() : Trim(name.ToString());
            each(rs, slot, MasterRow(table, idField + " " + std::to_string(slot), shown));
        }
    } catch (const dao::Error& e) {
        FailDao(e);
    }
}

}  // namespace

void ReadKisyouData(dao::Database& db, int chikuID, KisyouData& data, bool sekkei)
{
    const std::string chiku = "ChikuID " + std::to_string(chikuID);
    // A region the user's own master had: named as the project stores it.
    // Nor under another region's name at the project's number, nor a region
    // with a month not entered.
    std::string name;
    try {
        RequireClimateRegion(db, chikuID);
        // Its values are named with the region, as the maintenance program lists it.
        name = ClimateRegionName(db, chikuID);
    } catch (const dao::Error& e) {
        FailDao(e);
    }

    {
        dao::Recordset region = OpenKeyed(db, "KisyouChiku");
        dao::Recordset profile = OpenKeyed(db, "MujigenNichiHendouritu");
        const std::string where = MasterRow("KisyouChiku", chiku, name);
        try {
            region.Seek("=", {chikuID});
        } catch (const dao::Error& e) {
            FailDao(e);
        }
        Row r(region, where);
        data.Ido = r.Number("Ido");
        data.Keido = r.Number("Keido");
        for (int s = 0; s < 2; ++s) {
            const std::string n = std::to_string(s + 1);
            data.SekkeiTen[s][0].DB = r.Temperature("SekkeiOndoMinDB" + n);
            data.SekkeiTen[s][1].DB = r.Temperature("SekkeiOndoMaxDB" + n);
            data.SekkeiTen[s][0].X = r.Humidity("SekkeiOndoX" + n);
            data.SekkeiTen[s][1].X = data.SekkeiTen[s][0].X;
            int16_t pattern = r.Integer("HendourituID" + n);
            const std::string pwhere = MasterRow(
                "MujigenNichiHendouritu", "ReiDanKubun " + n + ", MujigenNichiHendourituID " + std::to_string(pattern));
            // A daily profile the master lacks: the region's choice of it is named, where the user chooses again.
            try {
                profile.Seek("=", {s + 1, int(pattern)});
            } catch (const dao::Error& e) {
                FailDao(e);
            }
            if (profile.NoMatch()) FailMasterValue(where + " HendourituID" + n, "\"" + std::to_string(pattern) + "\"");
            Row p(profile, pwhere);
            for (int h = 0; h < 24; ++h) data.Hendouritu[s][h] = p.Number("Hendouritu" + std::to_string(h + 1));
        }
    }

    {
        // Every month is read; a run takes the months and figures it computes on (UseMonth).
        const dao::ProvisionalReads whole(dao::ProvisionalReads::Walk::Never);
        dao::Recordset months = OpenKeyed(db, "KisyouChikuMeisai");
        for (int m = 0; m < 12; ++m) {
            const std::string where = MasterRow("KisyouChikuMeisai", chiku + ", Tuki " + std::to_string(m + 1), name);
            SeekOrFail(months, {chikuID, m + 1}, where, "TukiHeikinMinDB");
            data.MonthRow[std::size_t(m)] = months.Mark();
            Row r(months, where);
            double lo = r.Temperature("TukiHeikinMinDB");
            double hi = r.Temperature("TukiHeikinMaxDB");
            double x = modCalcFuka::CalcZettaiSitudo((lo + hi) / 2, r.Percent("TukiHeikinRH"));
            data.TukiTen[m][0] = {lo, x};
            data.TukiTen[m][1] = {hi, x};
            data.NissyouRitu[m] = r.Percent("NissyouRitu");
        }
    }

    std::array<bool, 10> hasPattern{}, hasActivity{};
    {
        // Every schedule and activity is read into its slot; a run takes those its rooms' uses name.
        const dao::ProvisionalReads slots(dao::ProvisionalReads::Walk::Never);
        // Schedules and activities go to the slot of their ID, so a gap in the
        // IDs never shifts the ones after it. A row no room use names is never
        // checked: its refusal waits for a use that names it.
        EachNamedRow(db, "FukaPattern", "FukaPatternID", "FukaPatternName",
                     [&](dao::Recordset& rs, int id, const std::string& where) {
                         hasPattern[std::size_t(id - 1)] = true;
                         data.FukaPatternRow[std::size_t(id - 1)] = rs.Mark();
                         try {
                             // Tenths of the day's peak for each hour: from 0 to 10.
                             for (int h = 0; h < 24; ++h) {
                                 const std::string field = "Jikoku" + std::to_string(h + 1);
                                 data.FukaPattern[id - 1][h] = modCalcFuka::ToInteger(
                                     MasterNumberWithin(rs, field, where, 0, kMostPatternTenths), where + " " + field);
                             }
                         } catch (const MasterValueError& e) {
                             data.FukaPatternRefusal[id - 1] = e;
                         }
                     });
        EachNamedRow(db, "SagyouJyoutai", "SagyouJyoutaiID", "SagyouJyoutaiName",
                     [&](dao::Recordset& rs, int id, const std::string& where) {
                         hasActivity[std::size_t(id - 1)] = true;
                         data.SagyouJyoutaiRow[std::size_t(id - 1)] = rs.Mark();
                         SagyouJyoutaiData& heat = data.SagyouJyoutai[id - 1];
                         // The heat of a body at work, W: from 0 to what no work gives.
                         const auto read = [&](const std::string& field) {
                             return modCalcFuka::ToInteger(MasterNumberWithin(rs, field, where, 0, kMostBodyHeat),
                                                           where + " " + field);
                         };
                         try {
                             for (int j = 0; j < 2; ++j) {
                                 const std::string n = std::to_string(j + 1);
                                 heat.JintaiHatunetuSH[j] = read("JintaiHatunetuSH" + n);
                                 heat.JintaiHatunetuLH[j] = read("JintaiHatunetuLH" + n);
                             }
                         } catch (const MasterValueError& e) {
                             data.SagyouJyoutaiRefusal[id - 1] = e;
                         }
                     });
    }
    // A number the master lacks is refused as a blank name when a use names it.
    const auto missing = [](const char* table, const char* id, const char* name, int n) {
        try {
            FailMasterValue(MasterRow(table, std::string(id) + " " + std::to_string(n)) + " " + name, "Null");
        } catch (const MasterValueError& e) {
            return e;
        }
    };
    for (int id = 1; id <= 10; ++id) {
        if (!hasPattern[std::size_t(id - 1)])
            data.FukaPatternRefusal[std::size_t(id - 1)] = missing("FukaPattern", "FukaPatternID", "FukaPatternName", id);
        if (!hasActivity[std::size_t(id - 1)])
            data.SagyouJyoutaiRefusal[std::size_t(id - 1)] =
                missing("SagyouJyoutai", "SagyouJyoutaiID", "SagyouJyoutaiName", id);
    }

    {
        dao::Recordset keisuu = OpenKeyed(db, "CalcKeisuu");
        auto value = [&](int id) {
            const std::string where = MasterRow("CalcKeisuu", "ID " + std::to_string(id), CalcKeisuuCaption(id));
            SeekOrFail(keisuu, {id}, where, "Value");
            return Row(keisuu, where);
        };
        // The solar constant is held as a whole figure of W/㎡: past what one holds it is no such constant.
        {
            const double jo = value(701).Coefficient();
            if (!(jo >= -32768.0 && jo <= 32767.0))
                FailMasterValue(MasterRow("CalcKeisuu", "ID 701", CalcKeisuuCaption(701)) + " Value", NumberText(jo));
            data.TaiyouTeisuu = modCalcFuka::ToInteger(jo, "");
        }
        data.DontenTenkuNissyaRitu = value(702).Coefficient();
        data.GaiNetuDentatuRitu = value(703).Coefficient();
        data.GlassTenkuNissyaRitu[0] = value(704).Coefficient();
        data.GlassTenkuNissyaRitu[1] = value(705).Coefficient();
        data.ChokutatuNissyaHosei = value(706).Coefficient();
        data.TenkuNissyaHosei = value(707).Coefficient();
    }

    // By month, so a missing month cannot shift the later ones. Every month is
    // read; a run takes the months whose sun it computes (UseTransmittance).
    std::array<bool, 12> months{};
    data.SekkeiPo = sekkei;
    {
        const dao::ProvisionalReads whole(dao::ProvisionalReads::Walk::Never);
        ReadAll(db, "TaikitoukarituKeisuu", "Tuki", [&](const Row& r, int64_t tuki, const std::string&) {
            // A month the year lacks has no slot and is never read.
            if (tuki < 1 || tuki > 12) return;
            months[std::size_t(tuki - 1)] = true;
            data.TaikitoukarituRow[std::size_t(tuki - 1)] = r.Mark();
            // Within the ranges the coefficients' window takes.
            data.Taikitoukaritu[tuki - 1].Po = r.Within(sekkei ? "SekkeiPo" : "HeikinPo", kLowestPo, kHighestPo);
            data.Taikitoukaritu[tuki - 1].A = r.Within("A", kLowestA, kHighestA);
        });
    }
    // Every month is read: one the master lacks is named as a blank one is.
    for (int m = 1; m <= 12; ++m)
        if (!months[std::size_t(m - 1)])
            FailMasterValue(MasterRow("TaikitoukarituKeisuu", "Tuki " + std::to_string(m)) +
                                (sekkei ? " SekkeiPo" : " HeikinPo"),
                            "Null");
}

const std::array<int16_t, 24>& FukaPatternOf(const KisyouData& data, int id)
{
    if (id == 0) id = 1;
    if (id < 1 || id > 10)
        FailMasterValue(MasterRow("FukaPattern", "FukaPatternID " + std::to_string(id)) + " FukaPatternName", "Null");
    if (data.FukaPatternRefusal[id - 1]) throw *data.FukaPatternRefusal[id - 1];
    static constexpr const char* kHours[24] = {
        "Jikoku1",  "Jikoku2",  "Jikoku3",  "Jikoku4",  "Jikoku5",  "Jikoku6",  "Jikoku7",  "Jikoku8",
        "Jikoku9",  "Jikoku10", "Jikoku11", "Jikoku12", "Jikoku13", "Jikoku14", "Jikoku15", "Jikoku16",
        "Jikoku17", "Jikoku18", "Jikoku19", "Jikoku20", "Jikoku21", "Jikoku22", "Jikoku23", "Jikoku24"};
    const dao::RowMark& row = data.FukaPatternRow[std::size_t(id - 1)];
    if (row.Serial != 0 && data.FukaPatternTaken[std::size_t(id - 1)] != row.Serial && !dao::ReadRecorder::Provisional()) {
        for (const char* hour : kHours) dao::Confirm(row, hour);
        data.FukaPatternTaken[std::size_t(id - 1)] = row.Serial;
    }
    return data.FukaPattern[id - 1];
}

const SagyouJyoutaiData& SagyouJyoutaiOf(const KisyouData& data, int id)
{
    if (id < 1 || id > 10)
        FailMasterValue(MasterRow("SagyouJyoutai", "SagyouJyoutaiID " + std::to_string(id)) + " SagyouJyoutaiName",
                        "Null");
    if (data.SagyouJyoutaiRefusal[id - 1]) throw *data.SagyouJyoutaiRefusal[id - 1];
    const dao::RowMark& row = data.SagyouJyoutaiRow[std::size_t(id - 1)];
    if (row.Serial != 0 && data.SagyouJyoutaiTaken[std::size_t(id - 1)] != row.Serial && !dao::ReadRecorder::Provisional()) {
        for (const char* field : {"JintaiHatunetuSH1", "JintaiHatunetuSH2", "JintaiHatunetuLH1", "JintaiHatunetuLH2"})
            dao::Confirm(row, field);
        data.SagyouJyoutaiTaken[std::size_t(id - 1)] = row.Serial;
    }
    return data.SagyouJyoutai[id - 1];
}

void UseTransmittance(const KisyouData& data, int month)
{
    if (month < 1 || month > 12) return;
    dao::Confirm(data.TaikitoukarituRow[std::size_t(month - 1)], data.SekkeiPo ? "SekkeiPo" : "HeikinPo");
    dao::Confirm(data.TaikitoukarituRow[std::size_t(month - 1)], "A");
}

void UseMonth(const KisyouData& data, int month, std::initializer_list<const char*> fields)
{
    if (month < 1 || month > 12) return;
    for (const char* field : fields) dao::Confirm(data.MonthRow[std::size_t(month - 1)], field);
}
