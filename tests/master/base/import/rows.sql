-- Rows an older master carries where the sample differs, so that each
-- import group shows what it brought. Runs after the sample's own data.

-- Tokyo: monthly normals 1981-2010 of the national weather service (mean
-- daily minimum and maximum, relative humidity, sunshine ratio).
UPDATE "KisyouChiku" SET "ChikuName" = '東京81-10', "SekkeiOndoMaxDB1" = 34.9 WHERE "ChikuID" = 3;
DELETE FROM "KisyouChikuMeisai" WHERE "ChikuID" = 3;
INSERT INTO "KisyouChikuMeisai" ("ChikuID", "Tuki", "TukiHeikinMinDB", "TukiHeikinMaxDB",
  "TukiHeikinRH", "KisetuID", "KuucyouFLG", "NissyouRitu") VALUES
  (3,  1,  0.9,  9.6, 52.0, 4, 1, 60),
  (3,  2,  1.7, 10.4, 53.0, 4, 1, 53),
  (3,  3,  4.4, 13.6, 56.0, 3, 0, 45),
  (3,  4,  9.4, 19.0, 62.0, 3, 0, 46),
  (3,  5, 14.0, 22.9, 69.0, 3, 0, 44),
  (3,  6, 18.0, 25.5, 75.0, 1, 1, 32),
  (3,  7, 21.8, 29.2, 77.0, 1, 1, 35),
  (3,  8, 23.0, 30.8, 73.0, 1, 1, 42),
  (3,  9, 19.7, 26.9, 75.0, 1, 1, 34),
  (3, 10, 14.2, 21.5, 68.0, 3, 0, 38),
  (3, 11,  8.3, 16.3, 61.0, 3, 0, 47),
  (3, 12,  3.5, 11.9, 56.0, 4, 1, 58);

-- A thirteenth room use (office-building guides: a server room, no people).
INSERT INTO "ShituYouto" ("ShituYoutoID", "ShituYoutoName", "UntenJikan1", "UntenJikan2", "SekkeiShitunaiDB1",
  "SekkeiShitunaiRH1", "SekkeiShitunaiDB2", "SekkeiShitunaiRH2", "JininMitudo", "JininSagyouJyoutaiID",
  "SyoumeiHatunetu", "KikiHatunetu", "GaikiRyou", "FukaPatternID") VALUES
  (13, '電算室', 0, 24, 24, 50, 22, 40, 0.02, 2, 15, 300, 25, 1);

UPDATE "FukaPattern" SET "FukaPatternName" = "FukaPatternName" || '(旧)' WHERE "FukaPatternID" = 1;
INSERT INTO "TatemonoYouto" ("TatemonoYoutoID", "TatemonoYoutoName") VALUES (99, '旧用途');
UPDATE "ZenfukaSoutouUntenJikan" SET "UntenJikan1" = 123 WHERE "Tuki" = 7;

-- Equipment: a packaged air conditioner with one size (manufacturers'
-- catalogues); its specification list stays empty.
INSERT INTO "Buzai" ("BuzaiIDL", "BuzaiName", "SuuryouTani", "KoushinNensuu", "MainEnergyID") VALUES
  (9001, '旧パッケージエアコン', '台', 15, 1);
INSERT INTO "BuzaiBunrui" ("BunruiCode", "BuzaiIDL", "BunruiName", "BunruiNameShort", "Path") VALUES
  ('9001', 9001, '旧パッケージ', '旧パッケージ', '9001');
INSERT INTO "BuzaiKikaku" ("BuzaiIDL", "KikakuID", "Kikaku1", "Tanka1", "TeikakuSyuturyoku", "EnergySyouhiryou11") VALUES
  (9001, 1, '28kW', 1250000, 28.0, 8.9);
DELETE FROM "BuzaiShiyou";
INSERT INTO "BuzaiBunruiRendouShizai" ("BunruiCode", "KikakuID", "RendouBunruiCode", "Value") VALUES
  ('9001', 1, '0000', 2.5),
  ('9001', 1, '9001', 0.75);

-- Tariffs (published supply terms, rounded), in place of the sample's.
DELETE FROM "DenkiGaisya";
DELETE FROM "AburaRyoukin";
INSERT INTO "DenkiGaisya" ("DenkiGaisyaID", "DenkiGaisyaName", "Kikan11", "Kikan12", "Kikan21", "Kikan22",
  "YakanWaribikiJikan1", "YakanWaribikiJikan2", "YakanWaribikiRitu1", "YakanWaribikiRitu2") VALUES
  (1, '旧電力', 7, 9, 10, 6, 22, 8, 0.3, 0.3);
INSERT INTO "AburaRyoukin" ("AburaTypeID", "AburaName", "Hatuneturyou", "Tanka") VALUES
  (1, 'A重油', 39.1, 75.0),
  (2, '灯油', 36.7, 90.0);

-- Comparison items.
INSERT INTO "SystemHikakuKoumoku" ("ID", "Path", "Item") VALUES (9000000, '009000000', '旧比較項目');
