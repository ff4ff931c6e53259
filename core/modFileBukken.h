#pragma once
// The work-file record store: every window and engine reads and writes the
// open project's work files through these functions, one fixed-length record
// at a time. Record n of length L lies at byte (n - 1) * L; a record that does
// not lie wholly within its file reads as spaces and sets the file's
// end-of-file flag. A record is written only when its bytes change and a blank
// record is never appended, so the work files' times tell whether the project
// changed.
#include "base/FileIO.h"
#include "base/VrkError.h"
#include "core/records/BukkenHeaderRecord.h"
#include "core/records/WorkRecords.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <string_view>

// Opens a work file for record access and returns its file number. Read-only
// opens share the file with other readers; a read-write open takes it alone.
// A missing file is no error: read-write creates it empty, read-only creates
// nothing; in both cases its records read as spaces. The record length is
// accepted for the callers' sake and not used.
int16_t OpenWorkFile(const std::string& path, bool readOnly, long recordLength = 0);
void CloseWorkFile(int16_t fileNo);
// Closes every work file still open (the program's end, a test's tear-down).
void CloseAllWorkFiles();

// A work file opened for the length of a scope, closed again on every path.
class WorkFileHandle {
public:
    WorkFileHandle(const std::string& path, bool readOnly, long recordLength = 0)
        : no_(OpenWorkFile(path, readOnly, recordLength))
    {
    }
    ~WorkFileHandle()
    {
        try {
            CloseWorkFile(no_);
        } catch (...) {
        }
    }
    WorkFileHandle(const WorkFileHandle&) = delete;
    WorkFileHandle& operator=(const WorkFileHandle&) = delete;

    int16_t No() const { return no_; }
    operator int16_t() const { return no_; }

private:
    int16_t no_;
};

// Record n (from 1) into the buffer, whose length is the record length.
void GetRecordBytes(int16_t fileNo, int32_t recordNo, char* buffer, std::size_t length);
void GetRecordBytes(int16_t fileNo, int32_t recordNo, std::string& buffer);
// Writes record n when its bytes differ from the stored ones; a blank record
// beyond the end is not written, a gap before the record is filled with
// spaces. True when it wrote.
bool PutRecordBytes(int16_t fileNo, int32_t recordNo, const char* buffer, std::size_t length);
bool PutRecordBytes(int16_t fileNo, int32_t recordNo, std::string_view buffer);
// Runs the file to `records` records of `length` bytes with blank records
// (a partly present last record becomes blank), for a file whose writer
// writes its blank records too; a file that long already is left alone.
// True when it wrote.
bool ExtendWithBlankRecords(int16_t fileNo, int32_t records, std::size_t length);

// True when the last read did not find a whole record.
bool WorkFileEOF(int16_t fileNo);

// The number of the record at the file's position (after a record was read
// or written: the next one).
int32_t RecordPosition(int16_t fileNo, long recordLength);
// Moves the file's position to the first byte of record n and returns n.
int32_t RecordPosition(int16_t fileNo, long recordLength, int32_t recordNo);

// Sequential access at the file's position (the RCCBLIST file): the reader
// behaves as GetRecordBytes, the writer writes the record as it is.
void GetNextRecordBytes(int16_t fileNo, char* buffer, std::size_t length);
void PutNextRecordBytes(int16_t fileNo, const char* buffer, std::size_t length);

// Typed record access, one definition for every record type.
template <class Record>
void GetRecord(int16_t fileNo, int32_t recordNo, Record& record)
{
    GetRecordBytes(fileNo, recordNo, reinterpret_cast<char*>(&record), sizeof(Record));
}

template <class Record>
bool PutRecord(int16_t fileNo, int32_t recordNo, const Record& record)
{
    Record image = record;
    recordfield::ScrubControlBytes(reinterpret_cast<char*>(&image), sizeof(Record));
    return PutRecordBytes(fileNo, recordNo, reinterpret_cast<const char*>(&image), sizeof(Record));
}

// Record n (from 1) of a work file's bytes read whole; blank where the file
// ends before it.
template <class Record>
Record WorkRecordAt(const std::string& bytes, int32_t n)
{
    Record r;
    ClearRecord(r);
    const std::size_t at = std::size_t(n - 1) * sizeof(Record);
    if (n >= 1 && at + sizeof r <= bytes.size()) std::memcpy(static_cast<void*>(&r), bytes.data() + at, sizeof r);
    return r;
}

// The typed reader Get<Name>(file, record, rec) and writer Put<Name>(file, record, rec)
// of every record type; the writer returns whether it wrote.
#define VRK_TYPED_RECORD_ACCESS(Name, Type)                                        \
    inline void Get##Name(int16_t fileNo, int32_t recordNo, Type& record)          \
    {                                                                              \
        GetRecord(fileNo, recordNo, record);                                       \
    }                                                                              \
    inline bool Put##Name(int16_t fileNo, int32_t recordNo, const Type& record)    \
    {                                                                              \
        return PutRecord(fileNo, recordNo, record);                                \
    }

VRK_TYPED_RECORD_ACCESS(TatemonoGaiyouRec, TatemonoGaiyouRecord)      // TATEMONO.WK$ 1
VRK_TYPED_RECORD_ACCESS(TatemonoFloorRec, TatemonoFloorRecord)        // TATEMONO.WK$ 2-21
VRK_TYPED_RECORD_ACCESS(HekitaiRec, HekitaiKouseiRecord)              // HEKITAIK.WK$
VRK_TYPED_RECORD_ACCESS(ShituyouRec, ShituYoutoRecord)                // SHITUYOU.WK$
VRK_TYPED_RECORD_ACCESS(Heimenzu1Rec, ShituRecord)                    // HEIMENZ1.WK$
VRK_TYPED_RECORD_ACCESS(HeimenzuLineRec, HeimenzuLineRecord)          // HEIMENZ2.WK$
VRK_TYPED_RECORD_ACCESS(HeimenzuTextRec, HeimenzuTextRecord)          // HEIMENZ2.WK$
VRK_TYPED_RECORD_ACCESS(HeimenzuFreeLineRec, HeimenzuFreeLineRecord)  // HEIMENZ2.WK$
VRK_TYPED_RECORD_ACCESS(Heimenzu3Rec, KuucyouShituPlan)               // HEIMENZ3.WKn
VRK_TYPED_RECORD_ACCESS(Heimenzu4Rec, HeimenzuFloorRecord)            // HEIMENZ4.WKn
VRK_TYPED_RECORD_ACCESS(NetugenSystemRec, NetugenSystemRecord)        // SYSTEM.WKn 1, 2
VRK_TYPED_RECORD_ACCESS(KuucyouSystemRec, KuucyouSystemRecord)        // SYSTEM.WKn 3, 4
VRK_TYPED_RECORD_ACCESS(KeitouRec, KeitouRecord)                      // KEITOU.WKn
VRK_TYPED_RECORD_ACCESS(SougouRec, SougouKoumokuRecord)               // SOUGOU.WK$
VRK_TYPED_RECORD_ACCESS(CalcKeisuuRec, CalcKeisuuRecord)              // CALCKEIS.WK$ 1-7
VRK_TYPED_RECORD_ACCESS(CostJyoRec, CostJyoukenRecord)                // COSTJYO.WK$
VRK_TYPED_RECORD_ACCESS(CostJyoPRec, CostJyoukenPlanRecord)           // COSTJYOP.WKn
VRK_TYPED_RECORD_ACCESS(EnergyRyoRec1, DenkiGaisyaRecord)             // ENERGYRY.WK$ 1
VRK_TYPED_RECORD_ACCESS(EnergyRyoRec2, DenkiKeiyakuRecord)            // 2-11
VRK_TYPED_RECORD_ACCESS(EnergyRyoRec3, GasGaisyaRecord)               // 12
VRK_TYPED_RECORD_ACCESS(EnergyRyoRec4, GasKeiyakuRecord)              // 13-22
VRK_TYPED_RECORD_ACCESS(EnergyRyoRec5, GasRyoukinRecord)              // 23-222
VRK_TYPED_RECORD_ACCESS(EnergyRyoRec6, AburaRyoukinRecord)            // 223-225
VRK_TYPED_RECORD_ACCESS(EnergyRyoRec7, MizuKihonRecord)               // 226-240
VRK_TYPED_RECORD_ACCESS(EnergyRyoRec8, MizuJyuuryouRecord)            // 241-255
VRK_TYPED_RECORD_ACCESS(Maxfuka1Rec, Maxfuka1Record)                  // MAXFUKA1.WK$
VRK_TYPED_RECORD_ACCESS(Maxfuka2Rec1, Maxfuka2Record)                 // MAXFUKA2.WKn
VRK_TYPED_RECORD_ACCESS(Maxfuka2Rec2, Maxfuka2Record)                 // the same, a second name
VRK_TYPED_RECORD_ACCESS(NetuyouChikunetuRec, NetuyouChikunetuRecord)  // NETUYOU.WKn 1
VRK_TYPED_RECORD_ACCESS(NetuyouKikiRec, NetuyouKikiRecord)            // NETUYOU.WKn 2..
VRK_TYPED_RECORD_ACCESS(KuuyouRec, KuuyouRecord)                      // KUUYOU.WKn
VRK_TYPED_RECORD_ACCESS(InitialKoujiRec, InitialKoujiRecord)          // INITIAL.WKn 1-10
VRK_TYPED_RECORD_ACCESS(InitialUchiwakeRec, InitialUchiwakeRecord)    // INITIAL.WKn 11-1010
VRK_TYPED_RECORD_ACCESS(EnergyNenkanRec, EnergyNenkanRecord)          // ENERGY.WKn 1, 2
VRK_TYPED_RECORD_ACCESS(EnergyTukiRec, EnergyTukiRecord)              // ENERGY.WKn 3..
VRK_TYPED_RECORD_ACCESS(NenfukaRec, NenfukaRecord)                    // NENFUKA.WKn
VRK_TYPED_RECORD_ACCESS(SougouPRec, SougouPRecord)                    // SOUGOUP.WKn

#undef VRK_TYPED_RECORD_ACCESS

// RCCBLIST.WKn is read and written in sequence from the file's position
// (RecordPosition moves it); the reader sets the end-of-file flag as GetRecordBytes does.
inline void GetNextRccbListRec(int16_t fileNo, RccbListRecord& record)
{
    GetNextRecordBytes(fileNo, reinterpret_cast<char*>(&record), sizeof record);
}
void PutNextRccbListRec(int16_t fileNo, const RccbListRecord& record);

// The project header, by path ("HEADER.WK$" or a project file). Errors close
// the file and reach the caller unchanged.
void ReadHeaderFile(const std::string& path, BukkenHeaderRecord& header);
bool WriteHeaderFile(const std::string& path, const BukkenHeaderRecord& header);
// Reads WorkDir's header work file, lets edit change it and writes it back;
// true when its bytes changed.
bool UpdateHeader(const std::function<void(BukkenHeaderRecord&)>& edit);
// The magic of this system or of its older sibling, spaces at either end ignored.
bool CheckBFileHeader(std::string_view magic);
