-- Master database "Vrk33.mdb": every table, field and index.
--
-- Types: SMALLINT is a 16-bit Integer, INTEGER a 32-bit Long, DOUBLE a
-- double-precision number, VARCHAR(n) a text of at most n Shift-JIS bytes.
-- Index names are global to an SQLite file, so each index is named
-- "<table>.<index>"; the database layer strips the table part, which gives
-- every table its own "MainKey". Key fields are NOT NULL like a primary key.
-- Identifiers are quoted throughout: "Order", "Value", "Format", "λ" and
-- "cρ" are field names.

-- ---------------------------------------------------------------- identity
-- ID and Version may be Null here so that a foreign file can be told apart.
CREATE TABLE "Information" (
  "ID"      VARCHAR(10),
  "Version" VARCHAR(20)
);
CREATE UNIQUE INDEX "Information.MainKey" ON "Information" ("ID");

-- ----------------------------------------------------------------- climate
CREATE TABLE "KisyouChiku" (
  "ChikuID"          SMALLINT NOT NULL,
  "ChikuName"        VARCHAR(20),
  "Ido"              DOUBLE,
  "Keido"            DOUBLE,
  "SekkeiOndoMinDB1" DOUBLE,
  "SekkeiOndoMaxDB1" DOUBLE,
  "SekkeiOndoX1"     DOUBLE,
  "SekkeiOndoMinDB2" DOUBLE,
  "SekkeiOndoMaxDB2" DOUBLE,
  "SekkeiOndoX2"     DOUBLE,
  "HendourituID1"    SMALLINT,
  "HendourituID2"    SMALLINT
);
CREATE UNIQUE INDEX "KisyouChiku.MainKey" ON "KisyouChiku" ("ChikuID");

CREATE TABLE "KisyouChikuMeisai" (
  "ChikuID"         SMALLINT NOT NULL,
  "Tuki"            SMALLINT NOT NULL,
  "TukiHeikinMinDB" DOUBLE,
  "TukiHeikinMaxDB" DOUBLE,
  "TukiHeikinRH"    DOUBLE,
  "KisetuID"        SMALLINT,
  "KuucyouFLG"      SMALLINT,
  "NissyouRitu"     DOUBLE
);
CREATE UNIQUE INDEX "KisyouChikuMeisai.MainKey" ON "KisyouChikuMeisai" ("ChikuID", "Tuki");

CREATE TABLE "MujigenNichiHendouritu" (
  "ReiDanKubun"              SMALLINT NOT NULL,
  "MujigenNichiHendourituID" SMALLINT NOT NULL,
  "PatternName"              VARCHAR(30),
  "Hendouritu1"  DOUBLE, "Hendouritu2"  DOUBLE, "Hendouritu3"  DOUBLE, "Hendouritu4"  DOUBLE,
  "Hendouritu5"  DOUBLE, "Hendouritu6"  DOUBLE, "Hendouritu7"  DOUBLE, "Hendouritu8"  DOUBLE,
  "Hendouritu9"  DOUBLE, "Hendouritu10" DOUBLE, "Hendouritu11" DOUBLE, "Hendouritu12" DOUBLE,
  "Hendouritu13" DOUBLE, "Hendouritu14" DOUBLE, "Hendouritu15" DOUBLE, "Hendouritu16" DOUBLE,
  "Hendouritu17" DOUBLE, "Hendouritu18" DOUBLE, "Hendouritu19" DOUBLE, "Hendouritu20" DOUBLE,
  "Hendouritu21" DOUBLE, "Hendouritu22" DOUBLE, "Hendouritu23" DOUBLE, "Hendouritu24" DOUBLE
);
CREATE UNIQUE INDEX "MujigenNichiHendouritu.MainKey"
  ON "MujigenNichiHendouritu" ("ReiDanKubun", "MujigenNichiHendourituID");

CREATE TABLE "TaikitoukarituKeisuu" (
  "Tuki"     SMALLINT NOT NULL,
  "SekkeiPo" DOUBLE,
  "HeikinPo" DOUBLE,
  "A"        DOUBLE
);
CREATE UNIQUE INDEX "TaikitoukarituKeisuu.MainKey" ON "TaikitoukarituKeisuu" ("Tuki");

-- ------------------------------------------------------------------- walls
CREATE TABLE "Hekitai" (
  "HekitaiTypeID" SMALLINT NOT NULL,
  "HekitaiID"     SMALLINT NOT NULL,
  "HekitaiKigou"  VARCHAR(10),
  "HekitaiName"   VARCHAR(40),
  "K"             DOUBLE,
  "SC"            DOUBLE,
  "TypeID"        SMALLINT
);
CREATE UNIQUE INDEX "Hekitai.MainKey" ON "Hekitai" ("HekitaiTypeID", "HekitaiID");

CREATE TABLE "HekitaiKousei" (
  "HekitaiTypeID" SMALLINT NOT NULL,
  "HekitaiID"     SMALLINT NOT NULL,
  "Order"         SMALLINT NOT NULL,
  "ZairyouID"     SMALLINT,
  "ZairyouName"   VARCHAR(30),
  "d"             DOUBLE,
  "λ"             DOUBLE,
  "cρ"            DOUBLE,
  "R"             DOUBLE
);
CREATE UNIQUE INDEX "HekitaiKousei.MainKey" ON "HekitaiKousei" ("HekitaiTypeID", "HekitaiID", "Order");

CREATE TABLE "HekitaiZairyou" (
  "ID"   SMALLINT NOT NULL,
  "Name" VARCHAR(30),
  "λ"    DOUBLE,
  "cρ"   DOUBLE,
  "R"    DOUBLE
);
CREATE UNIQUE INDEX "HekitaiZairyou.MainKey" ON "HekitaiZairyou" ("ID");

-- ------------------------------------------------------------------- rooms
-- The fields typed "number" are stored as DOUBLE.
CREATE TABLE "ShituYouto" (
  "ShituYoutoID"         SMALLINT NOT NULL,
  "ShituYoutoName"       VARCHAR(30),
  "UntenJikan1"          SMALLINT,
  "UntenJikan2"          SMALLINT,
  "SekkeiShitunaiDB1"    DOUBLE,
  "SekkeiShitunaiRH1"    DOUBLE,
  "SekkeiShitunaiDB2"    DOUBLE,
  "SekkeiShitunaiRH2"    DOUBLE,
  "JininMitudo"          DOUBLE,
  "JininSagyouJyoutaiID" SMALLINT,
  "SyoumeiHatunetu"      DOUBLE,
  "KikiHatunetu"         DOUBLE,
  "GaikiRyou"            DOUBLE,
  "FukaPatternID"        SMALLINT
);
CREATE UNIQUE INDEX "ShituYouto.MainKey" ON "ShituYouto" ("ShituYoutoID");

CREATE TABLE "SagyouJyoutai" (
  "SagyouJyoutaiID"   SMALLINT NOT NULL,
  "SagyouJyoutaiName" VARCHAR(30),
  "JintaiHatunetuSH1" SMALLINT,
  "JintaiHatunetuSH2" SMALLINT,
  "JintaiHatunetuLH1" SMALLINT,
  "JintaiHatunetuLH2" SMALLINT
);
CREATE UNIQUE INDEX "SagyouJyoutai.MainKey" ON "SagyouJyoutai" ("SagyouJyoutaiID");

CREATE TABLE "FukaPattern" (
  "FukaPatternID"   SMALLINT NOT NULL,
  "FukaPatternName" VARCHAR(30),
  "Jikoku1"  DOUBLE, "Jikoku2"  DOUBLE, "Jikoku3"  DOUBLE, "Jikoku4"  DOUBLE,
  "Jikoku5"  DOUBLE, "Jikoku6"  DOUBLE, "Jikoku7"  DOUBLE, "Jikoku8"  DOUBLE,
  "Jikoku9"  DOUBLE, "Jikoku10" DOUBLE, "Jikoku11" DOUBLE, "Jikoku12" DOUBLE,
  "Jikoku13" DOUBLE, "Jikoku14" DOUBLE, "Jikoku15" DOUBLE, "Jikoku16" DOUBLE,
  "Jikoku17" DOUBLE, "Jikoku18" DOUBLE, "Jikoku19" DOUBLE, "Jikoku20" DOUBLE,
  "Jikoku21" DOUBLE, "Jikoku22" DOUBLE, "Jikoku23" DOUBLE, "Jikoku24" DOUBLE
);
CREATE UNIQUE INDEX "FukaPattern.MainKey" ON "FukaPattern" ("FukaPatternID");

-- ---------------------------------------------------------------- building
CREATE TABLE "TatemonoYouto" (
  "TatemonoYoutoID"   SMALLINT NOT NULL,
  "TatemonoYoutoName" VARCHAR(30)
);
CREATE UNIQUE INDEX "TatemonoYouto.MainKey" ON "TatemonoYouto" ("TatemonoYoutoID");

CREATE TABLE "ZenfukaSoutouUntenJikan" (
  "TatemonoYoutoID" SMALLINT NOT NULL,
  "Tuki"            SMALLINT NOT NULL,
  "UntenJikan1"     DOUBLE,
  "UntenJikan2"     DOUBLE
);
CREATE UNIQUE INDEX "ZenfukaSoutouUntenJikan.MainKey" ON "ZenfukaSoutouUntenJikan" ("TatemonoYoutoID", "Tuki");

CREATE TABLE "TatemonoKouzou" (
  "TatemonoKouzouID"   SMALLINT NOT NULL,
  "TatemonoKouzouName" VARCHAR(30)
);
CREATE UNIQUE INDEX "TatemonoKouzou.MainKey" ON "TatemonoKouzou" ("TatemonoKouzouID");

CREATE TABLE "Kyuujitu" (
  "KyuujituID"   SMALLINT NOT NULL,
  "KyuujituName" VARCHAR(30),
  "KuucyouNissuu1"  DOUBLE, "KuucyouNissuu2"  DOUBLE, "KuucyouNissuu3"  DOUBLE, "KuucyouNissuu4"  DOUBLE,
  "KuucyouNissuu5"  DOUBLE, "KuucyouNissuu6"  DOUBLE, "KuucyouNissuu7"  DOUBLE, "KuucyouNissuu8"  DOUBLE,
  "KuucyouNissuu9"  DOUBLE, "KuucyouNissuu10" DOUBLE, "KuucyouNissuu11" DOUBLE, "KuucyouNissuu12" DOUBLE,
  "KuucyouNissuu13" DOUBLE, "KuucyouNissuu14" DOUBLE, "KuucyouNissuu15" DOUBLE, "KuucyouNissuu16" DOUBLE,
  "KuucyouNissuu17" DOUBLE, "KuucyouNissuu18" DOUBLE, "KuucyouNissuu19" DOUBLE, "KuucyouNissuu20" DOUBLE,
  "KuucyouNissuu21" DOUBLE, "KuucyouNissuu22" DOUBLE, "KuucyouNissuu23" DOUBLE, "KuucyouNissuu24" DOUBLE,
  "NenkanKuucyouNissuu" SMALLINT
);
CREATE UNIQUE INDEX "Kyuujitu.MainKey" ON "Kyuujitu" ("KyuujituID");

-- ------------------------------------------------------------ coefficients
CREATE TABLE "CalcKeisuu" (
  "ID"       INTEGER NOT NULL,
  "Value"    DOUBLE,
  "Format"   VARCHAR(12),
  "MinValue" DOUBLE,
  "MaxValue" DOUBLE
);
CREATE UNIQUE INDEX "CalcKeisuu.MainKey" ON "CalcKeisuu" ("ID");

-- Automatic-control calculation items: no program reads their fields, the
-- import copies them whole; these fields are a minimal keyed form.
CREATE TABLE "JidouSeigyoCalcItem" (
  "ItemID"   SMALLINT NOT NULL,
  "ItemName" VARCHAR(40)
);
CREATE UNIQUE INDEX "JidouSeigyoCalcItem.MainKey" ON "JidouSeigyoCalcItem" ("ItemID");

CREATE TABLE "JidouSeigyoCalcItemData1" (
  "ItemID" SMALLINT NOT NULL,
  "DataID" SMALLINT NOT NULL,
  "Value"  DOUBLE
);
CREATE UNIQUE INDEX "JidouSeigyoCalcItemData1.MainKey" ON "JidouSeigyoCalcItemData1" ("ItemID", "DataID");

CREATE TABLE "JidouSeigyoCalcItemData2" (
  "ItemID" SMALLINT NOT NULL,
  "DataID" SMALLINT NOT NULL,
  "Value"  DOUBLE
);
CREATE UNIQUE INDEX "JidouSeigyoCalcItemData2.MainKey" ON "JidouSeigyoCalcItemData2" ("ItemID", "DataID");

-- --------------------------------------------------------------- equipment
CREATE TABLE "Buzai" (
  "BuzaiIDL"          INTEGER NOT NULL,
  "BuzaiName"         VARCHAR(40),
  "SuuryouTani"       VARCHAR(10),
  "KoushinNensuu"     SMALLINT,
  "MainEnergyID"      SMALLINT,
  "NouryokuTokuseiID" SMALLINT,
  "SecchiIchi"        SMALLINT,
  "TankaKakeritu"     SMALLINT,
  "KikakuNameID1" SMALLINT, "KikakuNameID2" SMALLINT, "KikakuNameID3" SMALLINT,
  "KikakuNameID4" SMALLINT, "KikakuNameID5" SMALLINT,
  "KikakuTaniID1" SMALLINT, "KikakuTaniID2" SMALLINT, "KikakuTaniID3" SMALLINT,
  "KikakuTaniID4" SMALLINT, "KikakuTaniID5" SMALLINT
);
CREATE UNIQUE INDEX "Buzai.MainKey" ON "Buzai" ("BuzaiIDL");

-- The cost fields typed "number" are stored as DOUBLE.
CREATE TABLE "BuzaiKikaku" (
  "BuzaiIDL"           INTEGER NOT NULL,
  "KikakuID"           SMALLINT NOT NULL,
  "Kikaku1"            VARCHAR(20),
  "Kikaku2"            VARCHAR(20),
  "Kikaku3"            VARCHAR(20),
  "Kikaku4"            VARCHAR(20),
  "Kikaku5"            VARCHAR(20),
  "Tanka1"             INTEGER,
  "Tanka2"             INTEGER,
  "HoonTosouHi"        DOUBLE,
  "TekkyoHi"           DOUBLE,
  "SyuuzenHi"          DOUBLE,
  "SecchiMenseki"      DOUBLE,
  "TeikakuSyuturyoku"  DOUBLE,
  "EnergySyouhiryou11" DOUBLE,
  "EnergySyouhiryou12" DOUBLE,
  "EnergySyouhiryou13" DOUBLE,
  "EnergySyouhiryou21" DOUBLE,
  "EnergySyouhiryou22" DOUBLE,
  "EnergySyouhiryou31" DOUBLE,
  "EnergySyouhiryou32" DOUBLE
);
CREATE UNIQUE INDEX "BuzaiKikaku.MainKey" ON "BuzaiKikaku" ("BuzaiIDL", "KikakuID");

CREATE TABLE "BuzaiBunrui" (
  "BunruiCode"      VARCHAR(6) NOT NULL,
  "BuzaiIDL"        INTEGER,
  "BuzaiIDLs"       VARCHAR(100),
  "BunruiName"      VARCHAR(40),
  "BunruiNameShort" VARCHAR(20),
  "Path"            VARCHAR(40),
  "ReiDanKubunID"   SMALLINT,
  "KoujiID"         SMALLINT
);
CREATE UNIQUE INDEX "BuzaiBunrui.MainKey" ON "BuzaiBunrui" ("BunruiCode");
CREATE INDEX "BuzaiBunrui.Path" ON "BuzaiBunrui" ("Path");

CREATE TABLE "BuzaiBunruiRendouShizai" (
  "BunruiCode"       VARCHAR(6) NOT NULL,
  "KikakuID"         SMALLINT NOT NULL,
  "RendouBunruiCode" VARCHAR(6) NOT NULL,
  "Value"            DOUBLE
);
CREATE UNIQUE INDEX "BuzaiBunruiRendouShizai.MainKey"
  ON "BuzaiBunruiRendouShizai" ("BunruiCode", "KikakuID", "RendouBunruiCode");

CREATE TABLE "BuzaiShiyou" (
  "BuzaiIDL" INTEGER NOT NULL,
  "ShiyouID" SMALLINT NOT NULL,
  "ItemID"   SMALLINT,
  "Header"   VARCHAR(40),
  "Format"   VARCHAR(20),
  "Futter"   VARCHAR(40),
  "Space"    SMALLINT
);
CREATE UNIQUE INDEX "BuzaiShiyou.MainKey" ON "BuzaiShiyou" ("BuzaiIDL", "ShiyouID");

CREATE TABLE "KikakuName" (
  "KikakuNameID" SMALLINT NOT NULL,
  "KikakuName"   VARCHAR(20)
);
CREATE UNIQUE INDEX "KikakuName.MainKey" ON "KikakuName" ("KikakuNameID");

CREATE TABLE "KikakuTani" (
  "KikakuTaniID" SMALLINT NOT NULL,
  "KikakuTani"   VARCHAR(10)
);
CREATE UNIQUE INDEX "KikakuTani.MainKey" ON "KikakuTani" ("KikakuTaniID");

CREATE TABLE "EnergyType" (
  "EnergyID"   SMALLINT NOT NULL,
  "EnergyName" VARCHAR(20)
);
CREATE UNIQUE INDEX "EnergyType.MainKey" ON "EnergyType" ("EnergyID");

CREATE TABLE "NouryokuTokusei" (
  "NouryokuTokuseiID"   SMALLINT NOT NULL,
  "NouryokuTokuseiName" VARCHAR(40),
  "KubunID"             SMALLINT,
  "ReibouNouryoku1"    DOUBLE, "ReibouNouryoku2"    DOUBLE, "ReibouNouryoku3"    DOUBLE,
  "DanbouNouryoku1"    DOUBLE, "DanbouNouryoku2"    DOUBLE, "DanbouNouryoku3"    DOUBLE,
  "ReibouNyuuryokuhi1" DOUBLE, "ReibouNyuuryokuhi2" DOUBLE, "ReibouNyuuryokuhi3" DOUBLE,
  "DanbouNyuuryokuhi1" DOUBLE, "DanbouNyuuryokuhi2" DOUBLE, "DanbouNyuuryokuhi3" DOUBLE,
  "BubunFukaTokusei1"  DOUBLE, "BubunFukaTokusei2"  DOUBLE, "BubunFukaTokusei3"  DOUBLE,
  -- The heating's own part-load curve; all three Null: heating on BubunFukaTokusei.
  "DanbouBubunFukaTokusei1" DOUBLE, "DanbouBubunFukaTokusei2" DOUBLE, "DanbouBubunFukaTokusei3" DOUBLE
);
CREATE UNIQUE INDEX "NouryokuTokusei.MainKey" ON "NouryokuTokusei" ("NouryokuTokuseiID");

-- ------------------------------------------------------------ heat sources
CREATE TABLE "NetugenSystem" (
  "NetugenSystemID"      SMALLINT NOT NULL,
  "NetugenSystemName"    VARCHAR(40),
  "BunruiCode"           VARCHAR(6),
  "NetugenSystemKubunID" SMALLINT
);
CREATE UNIQUE INDEX "NetugenSystem.MainKey" ON "NetugenSystem" ("NetugenSystemID");
-- Display order: by class code, so the systems of one class stand together.
CREATE INDEX "NetugenSystem.Order" ON "NetugenSystem" ("BunruiCode", "NetugenSystemID");

CREATE TABLE "NetugenSystemData" (
  "NetugenSystemID1"     SMALLINT NOT NULL,
  "NetugenEnergyID1"     SMALLINT NOT NULL,
  "NetugenSystemID2"     SMALLINT NOT NULL,
  "NetugenEnergyID2"     SMALLINT NOT NULL,
  "NetugenSystemKubunID" SMALLINT
);
-- Key: the pair of systems first (lookups seek on them), then their energies.
CREATE UNIQUE INDEX "NetugenSystemData.MainKey"
  ON "NetugenSystemData" ("NetugenSystemID1", "NetugenSystemID2", "NetugenEnergyID1", "NetugenEnergyID2");

CREATE TABLE "NetugenSystemBuzai" (
  "NetugenSystemID1" SMALLINT NOT NULL,
  "NetugenEnergyID1" SMALLINT NOT NULL,
  "NetugenSystemID2" SMALLINT NOT NULL,
  "NetugenEnergyID2" SMALLINT NOT NULL,
  "BunruiCode"       VARCHAR(6) NOT NULL
);
CREATE UNIQUE INDEX "NetugenSystemBuzai.MainKey"
  ON "NetugenSystemBuzai" ("NetugenSystemID1", "NetugenEnergyID1", "NetugenSystemID2", "NetugenEnergyID2", "BunruiCode");

CREATE TABLE "NetugenSystemZu" (
  "NetugenSystemID1"        SMALLINT NOT NULL,
  "NetugenSystemID2"        SMALLINT NOT NULL,
  "ChikunetusouTypeID"      SMALLINT NOT NULL,
  "NetugenSecchiIchiID1"    SMALLINT NOT NULL,
  "NetugenSecchiIchiID2"    SMALLINT NOT NULL,
  "NetugenSecchiFloor"      SMALLINT NOT NULL,
  "ReikyakuSecchiIchiID1"   SMALLINT NOT NULL,
  "ReikyakuSecchiIchiID2"   SMALLINT NOT NULL,
  "ReikyakuSecchiFloor"     SMALLINT NOT NULL,
  "KuucyoukiFLG"            SMALLINT NOT NULL,
  "BunsankiFLG"             SMALLINT NOT NULL,
  "KuucyoukiSecchiIchiID2"  SMALLINT NOT NULL,
  "KuucyoukiSecchiIchiID3"  SMALLINT NOT NULL,
  "GaicyoukiFLG"            SMALLINT NOT NULL,
  "GaicyoukiSecchiIchiID2"  SMALLINT NOT NULL,
  "GaicyoukiSecchiIchiID3"  SMALLINT NOT NULL,
  "KihonZu"                  VARCHAR(40),
  "HaikanZu"                 VARCHAR(40),
  "TanituDuctZu"             VARCHAR(40),
  "YukaFukidasiZu"           VARCHAR(40),
  "FunTukiAnemoZu"           VARCHAR(40),
  "MizunetuZu"               VARCHAR(40),
  "HaikiDuctZuKakukai"       VARCHAR(40),
  "HaikiDuctZuChuuou"        VARCHAR(40),
  "ZennetuKoukankiZuKakukai" VARCHAR(40),
  "ZennetuKoukankiZuChuuou"  VARCHAR(40)
);
-- Key: the whole condition; one set of diagrams per condition.
CREATE UNIQUE INDEX "NetugenSystemZu.MainKey" ON "NetugenSystemZu" (
  "NetugenSystemID1", "NetugenSystemID2", "ChikunetusouTypeID",
  "NetugenSecchiIchiID1", "NetugenSecchiIchiID2", "NetugenSecchiFloor",
  "ReikyakuSecchiIchiID1", "ReikyakuSecchiIchiID2", "ReikyakuSecchiFloor",
  "KuucyoukiFLG", "BunsankiFLG", "KuucyoukiSecchiIchiID2", "KuucyoukiSecchiIchiID3",
  "GaicyoukiFLG", "GaicyoukiSecchiIchiID2", "GaicyoukiSecchiIchiID3");

CREATE TABLE "KoujiType" (
  "KoujiID"   SMALLINT NOT NULL,
  "KoujiName" VARCHAR(30)
);
CREATE UNIQUE INDEX "KoujiType.MainKey" ON "KoujiType" ("KoujiID");

-- Fuuryou: the largest air volume (m³/h) a circular duct of MaruDuctSize (mm)
-- carries; "FindKey" seeks the smallest duct for a volume.
CREATE TABLE "DuctSize" (
  "MaruDuctSize" INTEGER NOT NULL,
  "Fuuryou"      INTEGER NOT NULL
);
CREATE UNIQUE INDEX "DuctSize.MainKey" ON "DuctSize" ("MaruDuctSize");
CREATE INDEX "DuctSize.FindKey" ON "DuctSize" ("Fuuryou");

-- No program reads or writes these two; they keep their names only.
CREATE TABLE "HeaderHaikanSize" (
  "ID" INTEGER NOT NULL
);
CREATE UNIQUE INDEX "HeaderHaikanSize.MainKey" ON "HeaderHaikanSize" ("ID");

CREATE TABLE "SeihyouNetuKoukankiData" (
  "ID" INTEGER NOT NULL
);
CREATE UNIQUE INDEX "SeihyouNetuKoukankiData.MainKey" ON "SeihyouNetuKoukankiData" ("ID");

-- ----------------------------------------------------------------- tariffs
CREATE TABLE "DenkiGaisya" (
  "DenkiGaisyaID"       SMALLINT NOT NULL,
  "DenkiGaisyaName"     VARCHAR(30),
  "Kikan11"             SMALLINT,
  "Kikan12"             SMALLINT,
  "Kikan21"             SMALLINT,
  "Kikan22"             SMALLINT,
  "YakanWaribikiJikan1" SMALLINT,
  "YakanWaribikiJikan2" SMALLINT,
  "YakanWaribikiRitu1"  DOUBLE,
  "YakanWaribikiRitu2"  DOUBLE
);
CREATE UNIQUE INDEX "DenkiGaisya.MainKey" ON "DenkiGaisya" ("DenkiGaisyaID");

CREATE TABLE "DenkiRyoukin" (
  "DenkiGaisyaID"          SMALLINT NOT NULL,
  "DenkiKeiyakuID"         SMALLINT NOT NULL,
  "TekiyouKeiyakuDenryoku" INTEGER NOT NULL,
  "DenkiKeiyakuName"       VARCHAR(40),
  "KihonRyoukin"           DOUBLE,
  "DenkiRyoukin1"          DOUBLE,
  "DenkiRyoukin2"          DOUBLE
);
CREATE UNIQUE INDEX "DenkiRyoukin.MainKey"
  ON "DenkiRyoukin" ("DenkiGaisyaID", "DenkiKeiyakuID", "TekiyouKeiyakuDenryoku");

CREATE TABLE "GasGaisya" (
  "GasGaisyaID"   SMALLINT NOT NULL,
  "GasGaisyaName" VARCHAR(30),
  "Kikan11"       SMALLINT,
  "Kikan12"       SMALLINT,
  "Kikan21"       SMALLINT,
  "Kikan22"       SMALLINT
);
CREATE UNIQUE INDEX "GasGaisya.MainKey" ON "GasGaisya" ("GasGaisyaID");

-- GasChiku holds the district's calorific value as a number.
CREATE TABLE "GasChiku" (
  "GasGaisyaID" SMALLINT NOT NULL,
  "GasChikuID"  SMALLINT NOT NULL,
  "GasChiku"    DOUBLE
);
CREATE UNIQUE INDEX "GasChiku.MainKey" ON "GasChiku" ("GasGaisyaID", "GasChikuID");

-- Key without the district: the editor and the engine look contracts up so.
CREATE TABLE "GasKeiyaku" (
  "GasGaisyaID"       SMALLINT NOT NULL,
  "GasChikuID"        SMALLINT,
  "GasKeiyakuID"      SMALLINT NOT NULL,
  "GasKeiyakuName"    VARCHAR(40),
  "TekiyouJyouken"    VARCHAR(60),
  "ShiyouryouTaniID1" SMALLINT,
  "ShiyouryouTaniID2" SMALLINT
);
CREATE UNIQUE INDEX "GasKeiyaku.MainKey" ON "GasKeiyaku" ("GasGaisyaID", "GasKeiyakuID");

CREATE TABLE "GasRyoukin" (
  "GasGaisyaID"         SMALLINT NOT NULL,
  "GasChikuID"          SMALLINT NOT NULL,
  "GasKeiyakuID"        SMALLINT NOT NULL,
  "RyoukinKikanID"      SMALLINT NOT NULL,
  "ShiyouryouKukaku"    INTEGER NOT NULL,
  "KubunName"           VARCHAR(30),
  "TeigakuKihonRyoukin" DOUBLE,
  "RyuuryouKihonRyoukin" DOUBLE,
  "JyuuryouRyoukin"     DOUBLE
);
CREATE UNIQUE INDEX "GasRyoukin.MainKey"
  ON "GasRyoukin" ("GasGaisyaID", "GasChikuID", "GasKeiyakuID", "RyoukinKikanID", "ShiyouryouKukaku");

CREATE TABLE "AburaRyoukin" (
  "AburaTypeID"  SMALLINT NOT NULL,
  "AburaName"    VARCHAR(30),
  "Hatuneturyou" DOUBLE,
  "Tanka"        DOUBLE
);
CREATE UNIQUE INDEX "AburaRyoukin.MainKey" ON "AburaRyoukin" ("AburaTypeID");

CREATE TABLE "MizuKihonRyoukin" (
  "KihonRyoukinID"   SMALLINT NOT NULL,
  "KihonRyoukinName" VARCHAR(30),
  "KihonRyoukin1"    DOUBLE,
  "KihonRyoukin2"    DOUBLE
);
CREATE UNIQUE INDEX "MizuKihonRyoukin.MainKey" ON "MizuKihonRyoukin" ("KihonRyoukinID");

CREATE TABLE "MizuJyuuryouRyoukin" (
  "ShiyouryouKukaku" DOUBLE NOT NULL,
  "JyuuryouRyoukin1" DOUBLE,
  "JyuuryouRyoukin2" DOUBLE
);
CREATE UNIQUE INDEX "MizuJyuuryouRyoukin.MainKey" ON "MizuJyuuryouRyoukin" ("ShiyouryouKukaku");

-- ------------------------------------------------------- comparison items
CREATE TABLE "SystemHikakuKoumoku" (
  "ID"   INTEGER NOT NULL,
  "Path" VARCHAR(9),
  "Item" VARCHAR(60)
);
CREATE UNIQUE INDEX "SystemHikakuKoumoku.MainKey" ON "SystemHikakuKoumoku" ("ID");
