/*
 * Keeps each construction as a run of consecutive records sharing an owner and a kind. Reading
 * gathers the first such run until the key changes. Writing moves the caller's record number on,
 * so constructions can be written one after another, and a call with owner 0 and kind 0 then
 * blanks what is left of the old contents.
 */
#include "design/building/HekitaiKousei.h"

#include "base/VrkError.h"
#include "core/modFileBukken.h"
#include "base/ByteLength.h"
#include "core/records/TatemonoRecords.h"

#include <sys/stat.h>

namespace {

bool HasKey(const HekitaiKouseiRecord& r, int16_t owner, int16_t kind)
{
    return r.FloorID.Int() == owner && r.HekitaiTypeID.Int() == kind;
}

}  // namespace

int16_t ReadHekitaiKousei(int16_t fileNo, int16_t owner, int16_t kind, std::vector<KouseiZairyouData>& layers)
{
    HekitaiKouseiRecord r;
    int32_t n = 1;
    for (;; ++n) {
        GetRecord(fileNo, n, r);
        // The end shows only after a read past it, so this test follows GetRecord and comes before
        // the key is looked at.
        if (WorkFileEOF(fileNo)) return 0;
        if (HasKey(r, owner, kind)) break;
    }
    int16_t count = 0;
    while (!WorkFileEOF(fileNo) && HasKey(r, owner, kind)) {
        KouseiZairyouData z;
        z.ZairyouID = static_cast<int16_t>(r.ZairyouID.Int());
        z.ZairyouName = RTrim(r.ZairyouName.Text());
        z.D = r.D.Value();
        z.Lambda = r.Lambda.Value();
        z.CRho = r.CRho.Value();
        z.R = r.R.Value();
        layers.push_back(z);
        ++count;
        GetRecord(fileNo, ++n, r);
    }
    return count;
}

void WriteHekitaiKousei(int16_t fileNo, int16_t owner, int16_t kind, const std::vector<KouseiZairyouData>& layers,
                        int16_t count, int32_t& record)
{
    if (owner == 0 && kind == 0) {
        HekitaiKouseiRecord blank;
        // The file's length in records, found by reading: a record past the end sets EOF.
        int32_t last = record - 1;
        HekitaiKouseiRecord probe;
        for (;;) {
            GetRecord(fileNo, last + 1, probe);
            if (WorkFileEOF(fileNo)) break;
            ++last;
        }
        // With record at 5 in a file of eight, records 5 to 8 are blanked; if record is already
        // past the end, nothing is written.
        for (; record <= last; ++record) PutRecord(fileNo, record, blank);
        return;
    }
    // Tested before the first write, so a bad count leaves the file untouched.
    if (count < 0 || static_cast<size_t>(count) > layers.size()) throw VrkError(RuntimeError::OutOfRange);
    for (int16_t i = 0; i < count; ++i) {
        const KouseiZairyouData& z = layers[i];
        HekitaiKouseiRecord r;
        r.FloorID.SetInt(owner);
        r.HekitaiTypeID.SetInt(kind);
        r.ZairyouID.SetInt(z.ZairyouID);
        r.ZairyouName.SetText(z.ZairyouName);
        r.D.SetNumber(z.D, "0.0");
        r.Lambda.SetNumber(z.Lambda, "0.000");
        r.CRho.SetNumber(z.CRho, "0.00");
        r.R.SetNumber(z.R, "0.000");
        PutRecord(fileNo, record++, r);
    }
}
