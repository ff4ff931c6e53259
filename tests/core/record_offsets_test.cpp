// Every field of every work-file layout at its byte offset and width, as the
// layout tables give them. Each table's fields must also lie end to end from
// byte 0 to the record length, so a field added, dropped or resized shows here.
#include "core/records/WorkRecords.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <vector>

namespace {

// F fills a Row by position, so the order of the members matters: name, the compiler's offset and
// width, then the two numbers typed in the table. The four numbers share one type, so swapping two
// of them would still compile and compare the wrong pair.
struct Row {
    const char* name;
    std::size_t offset, width;      // as laid out
    std::size_t expectedOffset, expectedWidth;
};

// One layout: its top-level fields end to end, plus elements of arrays and
// nested groups checked at their places.
void CheckLayout(const char* type, std::size_t length, std::size_t size, std::vector<Row> fields,
                 const std::vector<Row>& elements = {})
{
    // The messages below name only the field, and many layouts share field names such as Filler.
    // The trace adds the record name to each failure raised in this call.
    SCOPED_TRACE(type);
    // sizeof also counts padding and members the table leaves out. A new member at the end moves
    // no other field, so this is the check that notices it.
    EXPECT_EQ(size, length);
    for (const Row& r : fields) {
        // EXPECT lets the loop go on after a mismatch. A field that grew shifts those behind it,
        // so the first failure points closest to the change.
        EXPECT_EQ(r.offset, r.expectedOffset) << r.name;
        EXPECT_EQ(r.width, r.expectedWidth) << r.name;
    }
    // Elements lie inside fields that are already counted, so they are compared here but kept out
    // of the walk below. PlanName[1] at 167, for example, falls within PlanName at 159 to 182 and
    // would be reported as an overlap.
    for (const Row& r : elements) {
        EXPECT_EQ(r.offset, r.expectedOffset) << r.name;
        EXPECT_EQ(r.width, r.expectedWidth) << r.name;
    }
    // The walk needs ascending offsets, while a table may list its fields in any order. The vector
    // was taken by value, so sorting it touches no caller's data.
    std::sort(fields.begin(), fields.end(),
              [](const Row& a, const Row& b) { return a.expectedOffset < b.expectedOffset; });
    // next is the first byte not yet covered. For HekitaiEntry it goes 0, 3, 11 and ends at 18,
    // the record length.
    std::size_t next = 0;
    for (const Row& r : fields) {
        // Only expected numbers are used here, so this tests the table itself; the loops above tie
        // the table to the struct. An offset above next means a gap, one below it an overlap.
        EXPECT_EQ(r.expectedOffset, next) << "gap or overlap before " << r.name;
        // Taking the end from this row, instead of adding the width to next, keeps one wrong
        // offset from failing all the checks after it.
        next = r.expectedOffset + r.expectedWidth;
    }
    // A last field left out of the table leaves no gap in front of anything, so only the final sum
    // can show it: without Filler the project header would end at 216, not 256.
    EXPECT_EQ(next, length) << "the widths do not add up to the record length";
}

}  // namespace

// offsetof accepts nested members and constant indexes (a GCC/Clang builtin).
#define F(m, off, w) Row{#m, offsetof(T, m), sizeof(static_cast<T*>(nullptr)->m), off, w}

TEST(RecordOffsets, ProjectHeader)
{
    using T = BukkenHeaderRecord;
    // PlanName is three elements of 8 bytes from 159, so the next field starts at 183. The
    // StageFlag members are separate one-byte fields, which is why each has its own row.
    CheckLayout("BukkenHeaderRecord", 256, sizeof(T),
                {F(Magic, 0, 10), F(FileVersion, 10, 10), F(BukkenName, 20, 40), F(CreateDate, 60, 10),
                 F(Teisyutusaki, 70, 40), F(Sakuseisya, 110, 40), F(DateMode, 150, 1), F(DateYear, 151, 4),
                 F(DateMonth, 155, 2), F(DateDay, 157, 2), F(PlanName, 159, 24), F(Syuuhasuu, 183, 1),
                 F(DrawWidth, 184, 3), F(GridWidth, 187, 3), F(StageFlag0, 190, 1), F(StageFlag1, 191, 1),
                 F(StageFlag2, 192, 1), F(StageFlag3, 193, 1), F(StageFlag4, 194, 1), F(StageFlag5, 195, 1),
                 F(StageFlag6, 196, 1), F(RecordsHeld, 197, 9), F(RecordsAt, 206, 10), F(Filler, 216, 40)},
                {F(PlanName[1], 167, 8), F(PlanName[2], 175, 8)});
}

// F works on whatever record T names, so each layout sets the alias first, and has its own block
// so that T can be declared again.
TEST(RecordOffsets, BuildingAndRoomUses)
{
    {
        using T = HekitaiEntry;
        CheckLayout("HekitaiEntry", 18, sizeof(T), {F(HekitaiID, 0, 3), F(HekitaiKigou, 3, 8), F(K, 11, 7)});
    }
    {
        using T = TatemonoGaiyouRecord;
        // Hekitai is six groups of 18 bytes. The last starts at 94 + 5 x 18 = 184, which puts K at
        // 184 + 11 = 195; it ends at 202, where DojouName begins.
        CheckLayout("TatemonoGaiyouRecord", 260, sizeof(T),
                    {F(ChikuID, 0, 2), F(Syozaichi, 2, 20), F(TatemonoYoutoID, 22, 2), F(TatemonoYoutoName, 24, 20),
                     F(ChijouKaisuu, 44, 2), F(ChikaKaisuu, 46, 2), F(NobeMenseki, 48, 6),
                     F(TatemonoKouzouID, 54, 2), F(TatemonoKouzouName, 56, 20), F(HouiID, 76, 2),
                     F(MinFloor, 78, 2), F(MaxFloor, 80, 2), F(KuucyouFLG, 82, 12), F(Hekitai, 94, 108),
                     F(DojouName, 202, 50), F(ChikuName, 252, 8)},
                    {F(KuucyouFLG[0], 82, 1), F(KuucyouFLG[11], 93, 1), F(Hekitai[1].HekitaiID, 112, 3),
                     F(Hekitai[5].HekitaiKigou, 187, 8), F(Hekitai[5].K, 195, 7)});
    }
    {
        using T = TatemonoFloorRecord;
        // Gaiheki and Glass have the inner offsets of HekitaiEntry, so K of the first is at 16 +
        // 11 = 27. The last of the four GlassMensekiRitu elements is at 110 + 9 = 119.
        CheckLayout("TatemonoFloorRecord", 260, sizeof(T),
                    {F(FloorID, 0, 2), F(FloorFrom, 2, 2), F(FloorTo, 4, 2), F(Kaidaka, 6, 4), F(TenjouDaka, 10, 4),
                     F(KyuujituID, 14, 2), F(Gaiheki, 16, 18), F(Glass, 34, 18), F(GlassName, 52, 50),
                     F(GlassSC, 102, 7), F(GlassTypeID, 109, 1), F(GlassMensekiRitu, 110, 12),
                     F(Filler, 122, 138)},
                    {F(Gaiheki.K, 27, 7), F(Glass.HekitaiID, 34, 3), F(GlassMensekiRitu[3], 119, 3)});
    }
    {
        using T = HekitaiKouseiRecord;
        CheckLayout("HekitaiKouseiRecord", 100, sizeof(T),
                    {F(FloorID, 0, 2), F(HekitaiTypeID, 2, 2), F(ZairyouID, 4, 3), F(ZairyouName, 7, 40),
                     F(D, 47, 6), F(Lambda, 53, 7), F(CRho, 60, 7), F(R, 67, 8), F(Filler, 75, 25)});
    }
    {
        using T = ShituYoutoRecord;
        // ShituYoutoID takes 3 bytes here but 2 in KuucyouShituCommon below. Equal names do not
        // promise equal widths, so take a width from the record at hand.
        CheckLayout("ShituYoutoRecord", 60, sizeof(T),
                    {F(ShituYoutoID, 0, 3), F(ShituYoutoName, 3, 20), F(UntenJikan1, 23, 2), F(UntenJikan2, 25, 2),
                     F(SekkeiShitunaiDB1, 27, 2), F(SekkeiShitunaiRH1, 29, 2), F(SekkeiShitunaiDB2, 31, 2),
                     F(SekkeiShitunaiRH2, 33, 2), F(JininMitudo, 35, 4), F(JininSagyouJyoutaiID, 39, 2),
                     F(SyoumeiHatunetu, 41, 3), F(KikiHatunetu, 44, 3), F(GaikiRyou, 47, 3),
                     F(FukaPatternID, 50, 2), F(Filler, 52, 8)});
    }
}

TEST(RecordOffsets, LoadAndCapacityResults)
{
    {
        using T = FukaValues;
        CheckLayout("FukaValues", 53, sizeof(T),
                    {F(ShitunaiKennetu, 0, 9), F(ShitunaiGoukei, 9, 9), F(GaikiKennetu, 18, 9),
                     F(GaikiGoukei, 27, 9), F(Goukei, 36, 9), F(KashituRyou, 45, 8)});
    }
    {
        using T = Maxfuka1Record;
        // The halves of ReiDan are listed by their members and not as two blocks of 55, so the
        // walk also covers SaidaiJikoku behind each Fuka. The second Goukei is at 55 + 36 = 91.
        CheckLayout("Maxfuka1Record", 110, sizeof(T),
                    {F(ReiDan[0].Fuka, 0, 53), F(ReiDan[0].SaidaiJikoku, 53, 2), F(ReiDan[1].Fuka, 55, 53),
                     F(ReiDan[1].SaidaiJikoku, 108, 2)},
                    {F(ReiDan[1].Fuka.Goukei, 91, 9)});
    }
    {
        using T = Maxfuka2Record;
        // Each half is 24 groups of 53 bytes, 1272 in all, plus 2 for SaidaiJikoku, so the second
        // starts at 1274. Jikoku[13].Goukei is at 13 x 53 + 36 = 725. An inner, a last and a
        // second-half element together fix the stride of both array levels.
        CheckLayout("Maxfuka2Record", 2548, sizeof(T),
                    {F(ReiDan[0].Jikoku, 0, 1272), F(ReiDan[0].SaidaiJikoku, 1272, 2), F(ReiDan[1].Jikoku, 1274, 1272),
                     F(ReiDan[1].SaidaiJikoku, 2546, 2)},
                    {F(ReiDan[0].Jikoku[13].Goukei, 725, 9), F(ReiDan[0].Jikoku[23], 1219, 53),
                     F(ReiDan[1].Jikoku[1].KashituRyou, 1274 + 53 + 45, 8)});
    }
    {
        using T = NetuyouChikunetuRecord;
        CheckLayout("NetuyouChikunetuRecord", 40, sizeof(T),
                    {F(ChikunetusouYouryou, 0, 6), F(ChikunetusouYouryou2, 6, 6), F(ChikunetuRyou, 12, 10),
                     F(ChikunetusouNetsuryou, 22, 10), F(Yobi, 32, 8)});
    }
    {
        using T = NetuyouKikiRecord;
        CheckLayout("NetuyouKikiRecord", 40, sizeof(T),
                    {F(NetugenSystemNo, 0, 1), F(BunruiCode, 1, 6), F(ReiDanKubunID, 7, 1), F(FloorID, 8, 2),
                     F(KeitouID, 10, 2), F(KikakuNo, 12, 2), F(Suuryou, 14, 5), F(Fuka, 19, 18), F(Yobi, 37, 3)},
                    {F(Fuka[1], 28, 9)});
    }
    {
        using T = KuuyouRecord;
        // This matches NetuyouKikiRecord up to byte 12, where ShituNo comes in and moves the rest
        // by 2. Yobi gives up those 2 bytes, from 3 down to 1, so the length stays 40 and cannot
        // tell the two records apart.
        CheckLayout("KuuyouRecord", 40, sizeof(T),
                    {F(NetugenSystemNo, 0, 1), F(BunruiCode, 1, 6), F(ReiDanKubunID, 7, 1), F(FloorID, 8, 2),
                     F(KeitouID, 10, 2), F(ShituNo, 12, 2), F(KikakuNo, 14, 2), F(Suuryou, 16, 5), F(Fuka, 21, 18),
                     F(Yobi, 39, 1)},
                    {F(Fuka[1], 30, 9)});
    }
}

TEST(RecordOffsets, FloorPlans)
{
    {
        using T = KuucyouShituCommon;
        // HekiNagasa is two rows of four 6-byte values. The second row starts 24 bytes after the
        // first, at 34, which fixes the row as four long; with the dimensions exchanged the step
        // would be 12. The last value ends at 58, where ShikiriNagasa starts.
        CheckLayout("KuucyouShituCommon", 68, sizeof(T),
                    {F(ShituYoutoID, 0, 2), F(ShituCount, 2, 2), F(KyuujituID, 4, 2), F(UntenJikan, 6, 4),
                     F(HekiNagasa, 10, 48), F(ShikiriNagasa, 58, 6), F(YaneFLG, 64, 1), F(PirotyFLG, 65, 1),
                     F(DomayukaFLG, 66, 1), F(ChikahekiFLG, 67, 1)},
                    {F(UntenJikan[1], 8, 2), F(HekiNagasa[0][3], 28, 6), F(HekiNagasa[1][0], 34, 6),
                     F(HekiNagasa[1][3], 52, 6)});
    }
    {
        using T = ShituRecord;
        CheckLayout("ShituRecord", 130, sizeof(T),
                    {F(ShituNo, 0, 3), F(ShituType, 3, 2), F(TypeID, 5, 3), F(ShituName, 8, 20), F(TextNo, 28, 3),
                     F(EdgeCount, 31, 3), F(ParentShituNo, 34, 3), F(Menseki, 37, 8), F(KuucyouShitu, 45, 68),
                     F(Filler, 113, 17)});
    }
    {
        using T = HeimenzuLineRecord;
        CheckLayout("HeimenzuLineRecord", 70, sizeof(T),
                    {F(LineNo, 0, 3), F(LineType, 3, 2), F(X1, 5, 8), F(Y1, 13, 8), F(X2, 21, 8), F(Y2, 29, 8),
                     F(ShituNo1, 37, 3), F(EdgeNo1, 40, 3), F(ShituNo2, 43, 3), F(EdgeNo2, 46, 3), F(Filler, 49, 21)});
    }
    {
        using T = HeimenzuTextRecord;
        CheckLayout("HeimenzuTextRecord", 70, sizeof(T),
                    {F(TextNo, 0, 3), F(TextType, 3, 2), F(X, 5, 8), F(Y, 13, 8), F(ShituNo, 21, 3), F(Text, 24, 40),
                     F(Filler, 64, 6)});
    }
    {
        using T = HeimenzuFreeLineRecord;
        // The first 37 bytes are laid out as in HeimenzuLineRecord. Filler also takes the place of
        // the four 3-byte numbers there, 12 + 21 = 33, so both records are 70 long.
        CheckLayout("HeimenzuFreeLineRecord", 70, sizeof(T),
                    {F(LineNo, 0, 3), F(LineType, 3, 2), F(X1, 5, 8), F(Y1, 13, 8), F(X2, 21, 8), F(Y2, 29, 8),
                     F(Filler, 37, 33)});
    }
    {
        using T = KuucyouShituPlan;
        CheckLayout("KuucyouShituPlan", 20, sizeof(T),
                    {F(KuucyoukiKeitouFloorID, 0, 2), F(KuucyoukiKeitouID, 2, 2), F(BunsankiKeishikiID, 4, 2),
                     F(GaicyoukiKeitouFloorID, 6, 2), F(GaicyoukiKeitouID, 8, 2), F(Filler, 10, 10)});
    }
    {
        using T = HeimenzuFloorRecord;
        // ShaftNo is 21 rows of ten 3-byte numbers: row 1 starts at 12 + 30 = 42, and [20][9] at
        // 12 + 600 + 27 = 639 ends the record. There is no Filler, so a longer array makes a
        // longer record.
        CheckLayout("HeimenzuFloorRecord", 642, sizeof(T), {F(KikaishituNo, 0, 12), F(ShaftNo, 12, 630)},
                    {F(KikaishituNo[1][0], 6, 3), F(ShaftNo[1][0], 42, 3), F(ShaftNo[20][9], 639, 3)});
    }
}

TEST(RecordOffsets, PlanSystems)
{
    {
        using T = SecchiIchi;
        CheckLayout("SecchiIchi", 4, sizeof(T), {F(SecchiIchiID1, 0, 1), F(SecchiIchiID2, 1, 1), F(SecchiFloorID, 2, 2)});
    }
    {
        using T = NetugenSource;
        CheckLayout("NetugenSource", 13, sizeof(T),
                    {F(NetugenSystemID, 0, 2), F(NetugenEnergyID, 2, 1), F(Secchi, 3, 4), F(BunruiCode, 7, 6)});
    }
    {
        using T = NetugenSystemRecord;
        // Source is two groups of 13 bytes, the length of NetugenSource. The second BunruiCode is
        // therefore at 13 + 7 = 20 and ends at 26, where NetugenSystemKubunID starts.
        CheckLayout("NetugenSystemRecord", 50, sizeof(T),
                    {F(Source, 0, 26), F(NetugenSystemKubunID, 26, 2), F(ChikunetusouTypeID, 28, 1),
                     F(MizuNetukoukanki, 29, 1), F(ReikyakutouType, 30, 1), F(ReikyakuSecchi, 31, 4),
                     F(PumpHoushiki, 35, 1), F(PumpSeigyo, 36, 1), F(SubRiyouKeitai, 37, 1), F(HeiyouRitu, 38, 3),
                     F(HeiyouJikan, 41, 4), F(ChikunetuReiDanKubun, 45, 1), F(Filler, 46, 4)},
                    {F(Source[1].NetugenSystemID, 13, 2), F(Source[1].BunruiCode, 20, 6), F(HeiyouJikan[1], 43, 2)});
    }
    {
        using T = KuucyouSystemRecord;
        CheckLayout("KuucyouSystemRecord", 50, sizeof(T),
                    {F(KuucyoukiCode, 0, 6), F(KuucyoukiSecchi, 6, 4), F(DuctHoushiki, 10, 1), F(VavSeigyo, 11, 1),
                     F(BunsankiCode, 12, 6), F(BunsankiToritukeKeishiki, 18, 2), F(GaicyoukiCode, 20, 6),
                     F(ZennetuKoukankiCode, 26, 6), F(GaicyoukiSecchi, 32, 4), F(KashitukiHoushiki, 36, 1),
                     F(KashitukiNetugen, 37, 1), F(Filler, 38, 12)});
    }
    {
        using T = KeitouRecord;
        // This record, KuucyouSystemRecord and NetugenSystemRecord are all 50 bytes, so their
        // length alone cannot tell them apart; the field offsets can.
        CheckLayout("KeitouRecord", 50, sizeof(T),
                    {F(KeitouID, 0, 2), F(KeitouName, 2, 20), F(NetugenSystemNo, 22, 1), F(KuucyoukiKubun, 23, 1),
                     F(GaikiSyoriFloorID, 24, 2), F(GaikiSyoriKeitouID, 26, 2), F(ReidanKubun, 28, 1),
                     F(Kashituki, 29, 1), F(GaikiReibou, 30, 1), F(HaikanHoushiki, 31, 1), F(KikaishituNo, 32, 3),
                     F(ShaftNo, 35, 3), F(HaikanKeitou1, 38, 3), F(HaikanKeitou2, 41, 3), F(Filler, 44, 6)});
    }
}

TEST(RecordOffsets, SettingsAndTariffs)
{
    {
        using T = CalcKeisuuRecord;
        CheckLayout("CalcKeisuuRecord", 270, sizeof(T), {F(Value, 0, 270)}, {F(Value[14], 126, 9), F(Value[29], 261, 9)});
    }
    {
        using T = SougouKoumokuRecord;
        // One Koumoku is 10 + 2 x 20 = 50 bytes and there are four. SyousaiName[1] of the last is
        // at 150 + 30 = 180 and ends at 200, where KoumokuFLG starts.
        CheckLayout("SougouKoumokuRecord", 210, sizeof(T), {F(Koumoku, 0, 200), F(KoumokuFLG, 200, 1), F(Filler, 201, 9)},
                    {F(Koumoku[0].KoumokuName, 0, 10), F(Koumoku[0].SyousaiName[0], 10, 20),
                     F(Koumoku[0].SyousaiName[1], 30, 20), F(Koumoku[2].KoumokuName, 100, 10),
                     F(Koumoku[3].SyousaiName[1], 180, 20)});
    }
    {
        using T = CostJyoukenRecord;
        // ZenfukaUntenJikan is two rows of twelve 5-byte values, 60 bytes a row: [1][0] is at 42 +
        // 60 = 102 and [1][11] at 102 + 55 = 157.
        CheckLayout("CostJyoukenRecord", 180, sizeof(T),
                    {F(DenkiGaisyaIndex, 0, 2), F(GasGaisyaIndex, 2, 2), F(GasChikuIndex, 4, 2), F(AburaIndex, 6, 2),
                     F(MizuKihonIndex, 8, 2), F(KoujiKakeritu, 10, 30), F(CalcHouhou, 40, 2),
                     F(ZenfukaUntenJikan, 42, 120), F(Yobi, 162, 2), F(Filler, 164, 16)},
                    {F(KoujiKakeritu[0], 10, 3), F(KoujiKakeritu[9], 37, 3), F(ZenfukaUntenJikan[0][1], 47, 5),
                     F(ZenfukaUntenJikan[1][0], 102, 5), F(ZenfukaUntenJikan[1][11], 157, 5)});
    }
    {
        using T = DenkiGaisyaRecord;
        // The records from here to the end of this test are 100 bytes whatever they hold, with
        // Filler making up the rest. A field that grows must take its bytes from Filler, or the
        // length check fails.
        CheckLayout("DenkiGaisyaRecord", 100, sizeof(T),
                    {F(DenkiGaisyaName, 0, 20), F(Kikan11, 20, 2), F(Kikan12, 22, 2), F(Kikan21, 24, 2),
                     F(Kikan22, 26, 2), F(YakanWaribikiJikan1, 28, 2), F(YakanWaribikiJikan2, 30, 2),
                     F(YakanWaribikiRitu1, 32, 5), F(YakanWaribikiRitu2, 37, 5), F(Filler, 42, 58)});
    }
    {
        using T = DenkiKeiyakuRecord;
        CheckLayout("DenkiKeiyakuRecord", 100, sizeof(T),
                    {F(DenkiKeiyakuName, 0, 10), F(TekiyouKeiyakuDenryoku, 10, 8), F(KihonRyoukin, 18, 6),
                     F(DenkiRyoukin1, 24, 7), F(DenkiRyoukin2, 31, 7), F(Filler, 38, 62)});
    }
    {
        using T = GasGaisyaRecord;
        CheckLayout("GasGaisyaRecord", 100, sizeof(T),
                    {F(GasGaisyaName, 0, 20), F(GasChiku, 20, 9), F(Kikan11, 29, 2), F(Kikan12, 31, 2),
                     F(Kikan21, 33, 2), F(Kikan22, 35, 2), F(Filler, 37, 63)});
    }
    {
        using T = GasKeiyakuRecord;
        CheckLayout("GasKeiyakuRecord", 100, sizeof(T),
                    {F(GasKeiyakuName, 0, 22), F(ShiyouryouTaniID1, 22, 1), F(ShiyouryouTaniID2, 23, 1),
                     F(TekiyouJyouken, 24, 60), F(Filler, 84, 16)});
    }
    {
        using T = GasRyoukinRecord;
        CheckLayout("GasRyoukinRecord", 100, sizeof(T),
                    {F(KubunName, 0, 10), F(ShiyouryouKukaku, 10, 8), F(TeigakuKihonRyoukin, 18, 6),
                     F(RyuuryouKihonRyoukin, 24, 6), F(JyuuryouRyoukin, 30, 7), F(Filler, 37, 63)});
    }
    {
        using T = AburaRyoukinRecord;
        CheckLayout("AburaRyoukinRecord", 100, sizeof(T),
                    {F(AburaName, 0, 22), F(Hatuneturyou, 22, 6), F(Tanka, 28, 6), F(Filler, 34, 66)});
    }
    {
        using T = MizuKihonRecord;
        CheckLayout("MizuKihonRecord", 100, sizeof(T),
                    {F(KihonRyoukinName, 0, 22), F(KihonRyoukin, 22, 12), F(Filler, 34, 66)},
                    {F(KihonRyoukin[1], 28, 6)});
    }
    {
        using T = MizuJyuuryouRecord;
        CheckLayout("MizuJyuuryouRecord", 100, sizeof(T),
                    {F(ShiyouryouKukaku, 0, 6), F(JyuuryouRyoukin, 6, 12), F(Filler, 18, 82)},
                    {F(JyuuryouRyoukin[1], 12, 6)});
    }
}

TEST(RecordOffsets, CostAndComparisonResults)
{
    {
        using T = InitialKoujiRecord;
        CheckLayout("InitialKoujiRecord", 200, sizeof(T),
                    {F(KoujiName, 0, 40), F(Kingaku, 40, 24), F(GoukeiKingaku, 64, 12), F(Yobi, 76, 124)},
                    {F(Kingaku[1], 52, 12)});
    }
    {
        using T = InitialUchiwakeRecord;
        // Tanka, HoonTosouHi, TekkyoHi and SyuuzenHi are all 10 wide, so a swap among them would
        // keep the widths and the length; only their offsets give it away.
        CheckLayout("InitialUchiwakeRecord", 200, sizeof(T),
                    {F(BunruiName, 0, 40), F(Kikaku1, 40, 10), F(KikakuTani, 50, 10), F(Suuryou, 60, 5),
                     F(SuuryouTani, 65, 4), F(Tanka, 69, 10), F(HoonTosouHi, 79, 10), F(TekkyoHi, 89, 10),
                     F(SyuuzenHi, 99, 10), F(KoushinNensuu, 109, 2), F(BuzaiShiyou, 111, 80), F(Yobi, 191, 9)});
    }
    {
        using T = RccbListRecord;
        // After the first 16 bytes come 100 pairs of 3 + 5 bytes, 16 + 100 x 8 = 816. There is no
        // Filler, so the number of pairs sets the record length.
        CheckLayout("RccbListRecord", 816, sizeof(T),
                    {F(NetugenSystemNo, 0, 1), F(BunruiCode, 1, 6), F(FloorID, 7, 2), F(SlotNo, 9, 2),
                     F(KeitouID, 11, 2), F(ShituNo, 13, 3), F(Kikaku, 16, 800)},
                    {F(Kikaku[0].KikakuID, 16, 3), F(Kikaku[0].Suuryou, 19, 5), F(Kikaku[99].KikakuID, 808, 3),
                     F(Kikaku[99].Suuryou, 811, 5)});
    }
    {
        using T = CostJyoukenPlanRecord;
        // EnergyFLG is two rows of four one-byte flags; [1][0] at 4 fixes the row length. Keiyaku
        // is two 8-byte groups, listed by member so the walk goes through them.
        CheckLayout("CostJyoukenPlanRecord", 40, sizeof(T),
                    {F(EnergyFLG, 0, 8), F(Keiyaku[0].GasSyouhiryou, 8, 6), F(Keiyaku[0].GasKeiyakuIndex, 14, 2),
                     F(Keiyaku[1].GasSyouhiryou, 16, 6), F(Keiyaku[1].GasKeiyakuIndex, 22, 2),
                     F(KeiyakuDenryokuBase, 24, 6), F(KeiyakuRitu, 30, 3), F(DenkiKeiyakuIndex, 33, 2),
                     F(Filler, 35, 5)},
                    {F(EnergyFLG[0][3], 3, 1), F(EnergyFLG[1][0], 4, 1)});
    }
    {
        using T = EnergyNenkanRecord;
        CheckLayout("EnergyNenkanRecord", 240, sizeof(T),
                    {F(KeiyakuDenryoku, 0, 6), F(DenkiShiyouryouKikan1, 6, 16), F(DenkiShiyouryouKikan2, 22, 16),
                     F(DenkiShiyouryouGoukei, 38, 8), F(DenkiRyoukinKikan1, 46, 20), F(DenkiRyoukinKikan2, 66, 20),
                     F(DenkiRyoukinGoukei, 86, 10), F(GasSaidaiRyuuryou, 96, 6), F(GasShiyouryou, 102, 16),
                     F(GasShiyouryouGoukei, 118, 8), F(GasRyoukin, 126, 20), F(GasRyoukinGoukei, 146, 10),
                     F(AburaShiyouryou, 156, 8), F(AburaRyoukin, 164, 10), F(MizuShiyouryou, 174, 16),
                     F(MizuRyoukin, 190, 20), F(MizuRyoukinGoukei, 210, 10), F(NenkanRyoukinGoukei, 220, 10),
                     F(Yobi, 230, 10)},
                    {F(DenkiShiyouryouKikan2[1], 30, 8), F(DenkiRyoukinKikan2[1], 76, 10), F(MizuRyoukin[1], 200, 10)});
    }
    {
        using T = EnergyTukiRecord;
        // UntenJikan is two by two values of 5 bytes, so [0][1] is at 199 and [1][0] at 194 + 10 =
        // 204. The length equals that of EnergyNenkanRecord, but the fields lie elsewhere.
        CheckLayout("EnergyTukiRecord", 240, sizeof(T),
                    {F(TukiRyoukinGoukei, 0, 10), F(DenkiShiyouryou, 10, 24), F(DenkiShiyouryouGoukei, 34, 8),
                     F(DenkiRyoukin, 42, 30), F(DenkiRyoukinGoukei, 72, 10), F(GasShiyouryou, 82, 8),
                     F(TeigakuKihonRyoukin, 90, 10), F(RyuuryouKihonRyoukin, 100, 10), F(JyuuryouRyoukin, 110, 10),
                     F(GasRyoukinGoukei, 120, 10), F(AburaShiyouryou, 130, 8), F(AburaRyoukin, 138, 10),
                     F(MizuShiyouryou, 148, 16), F(MizuRyoukin, 164, 20), F(MizuRyoukinGoukei, 184, 10),
                     F(UntenJikan, 194, 20), F(NijigawaUntenJikan, 214, 5), F(Yobi, 219, 21)},
                    {F(DenkiShiyouryou[2], 26, 8), F(DenkiRyoukin[2], 62, 10), F(UntenJikan[0][1], 199, 5),
                     F(UntenJikan[1][0], 204, 5)});
    }
    {
        using T = NenfukaRecord;
        CheckLayout("NenfukaRecord", 192, sizeof(T), {F(ReiDan[0], 0, 96), F(ReiDan[1], 96, 96)},
                    {F(ReiDan[0].Tuki[1], 8, 8), F(ReiDan[1].Tuki[11], 184, 8)});
    }
    {
        using T = SougouPRecord;
        // Seinou is two rows of four 39-byte groups, 38 for Text and 1 for Hyouka. The second row
        // starts at 156, and its last Hyouka is at 156 + 117 + 38 = 311, just before SougouHyouka.
        CheckLayout("SougouPRecord", 460, sizeof(T),
                    {F(Seinou, 0, 312), F(SougouHyouka, 312, 1), F(NenkanGoukei, 313, 12), F(ShihonHi, 325, 12),
                     F(EnergyHi, 337, 12), F(IjiKanriHi, 349, 12), F(ShokiHiyou, 361, 12),
                     F(NobeYukaMenseki, 373, 6), F(SecchiMenseki, 379, 6), F(JininMode, 385, 1), F(Jinin, 386, 4),
                     F(JinkenHi, 390, 10), F(SyuuriHi, 400, 10), F(IjiHi, 410, 10), F(SozeiKouka, 420, 10),
                     F(Hokenryou, 430, 10), F(SozeiHokenGoukei, 440, 10), F(FukanzenFLG, 450, 1), F(Yobi, 451, 9)},
                    {F(Seinou[0][0].Text, 0, 38), F(Seinou[0][0].Hyouka, 38, 1), F(Seinou[0][1].Text, 39, 38),
                     F(Seinou[1][0].Text, 156, 38), F(Seinou[1][3].Hyouka, 311, 1)});
    }
}

#undef F
