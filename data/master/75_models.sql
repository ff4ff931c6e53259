-- Catalogue models of the heat sources, air handlers and terminal units the
-- sample's heat-source systems and air-conditioning schemes name, and the
-- capacity characteristics that correct their capacities. The kinds whose
-- models 75_equipment.sql already holds (absorption chiller-heaters,
-- air-cooled heat-pump chillers, water-cooled chillers, pumps) keep those.
--
-- Sizes follow the ranges of makers' published catalogues (nominal cooling
-- capacities at JIS conditions; heating about 1.1 x for terminal units and
-- heat pumps, about 0.8 x for air handlers with a hot-water coil); inputs
-- follow design-handbook COPs of 3.3 to 4.5 for electric units, a boiler
-- efficiency of 0.88 with gas at 45 MJ/m3 and A-heavy oil at 39.1 MJ/L, and
-- fan motors of 1.5-8 % of the coil capacity. Prices are composite installed
-- prices in yen from the public building-work unit-price tables; removal
-- 4 % and yearly repair 1.5 % of the price. Models are numbered 1..n by
-- size. Steam boilers (the plant's and the humidifiers' own generator) burn
-- the fuel of the makers' published consumption tables of standard
-- once-through steam boilers: a boiler efficiency of 85 % of the fuel's
-- lower heating value at the rated equivalent evaporation (2,257 kJ/kg,
-- from and at 100 °C), A-heavy oil at 36.7 MJ/L and city gas 13A at
-- 40.6 MJ/m3 lower (72.3 L/h of oil per t/h, as those tables list it, and
-- 65.4 m3/h of gas; about 80 % and 77 % of the higher heating values the
-- tariffs count). Steam boilers carry their evaporation in t/h, ice-storage units
-- their daily heat in MJ. The water-loop heat pumps (a water-to-water unit
-- on each floor serving its air handler from the loop) carry their cooling
-- and heating capacity in kW with their inputs, from makers' catalogues of
-- water-source heat-pump units at the JIS water-source rating conditions:
-- a COP of about 4.0 cooling and 4.8 heating, the heating about 1.1 x the
-- cooling; the loop's boiler gives what they draw (heating less input).

INSERT INTO "KikakuName" ("KikakuNameID", "KikakuName") VALUES
  (21, '蒸発量'),
  (22, '日冷却熱量'),
  (23, '日加熱熱量'),
  (24, '蓄熱量');

INSERT INTO "KikakuTani" ("KikakuTaniID", "KikakuTani") VALUES
  (21, 't/h'),
  (22, 'MJ'),
  (23, 'W');

-- Capacity characteristics, f = a x^2 + b x + c. KubunID 1: x is the design
-- outdoor temperature, air-source units at f = 1 for 35 °C cooling and 7 °C
-- heating (makers' capacity tables: about -1 %/K cooling, +2 to 2.5 %/K
-- heating); KubunID 2: x is the cooling-tower outlet water, f = 1 at 32 °C
-- (about -1.5 %/K for centrifugal and screw chillers, -2 %/K for absorption
-- units); KubunID 0: no correction. Part-load input (x the load ratio of
-- the running units, 1 at full load) as the quadratic curves that
-- building-energy handbooks tabulate from makers' part-load data: about
-- 0.1 + 1.1 x - 0.2 x^2 for electric compressors (0.60 of the rated input at
-- half load), 0.2 + 0.9 x - 0.1 x^2 for fired absorption units. Steam
-- boilers (the plant's and the humidifiers' own generator) burn about in
-- proportion to the steam they make: makers' published part-load
-- efficiencies of packaged once-through boilers stay within 1-2 points of
-- the rated one down to low loads (multi-stage burners; the radiation loss
-- a few tenths of a percent of the rated input), 0.02 + 0.98 x: 0.51 of the
-- rated input at half load, the efficiency 93 % of the rated one at 20 %.
INSERT INTO "NouryokuTokusei" ("NouryokuTokuseiID", "NouryokuTokuseiName", "KubunID",
                               "ReibouNouryoku1", "ReibouNouryoku2", "ReibouNouryoku3",
                               "DanbouNouryoku1", "DanbouNouryoku2", "DanbouNouryoku3",
                               "ReibouNyuuryokuhi1", "ReibouNyuuryokuhi2", "ReibouNyuuryokuhi3",
                               "DanbouNyuuryokuhi1", "DanbouNyuuryokuhi2", "DanbouNyuuryokuhi3",
                               "BubunFukaTokusei1", "BubunFukaTokusei2", "BubunFukaTokusei3") VALUES
  (1, '空冷ヒートポンプ',     1, 0, -0.01,  1.35, 0, 0.02,  0.86,  0, 0.01,  0.65, 0, -0.01, 1.07,  -0.2, 1.1, 0.1),
  (2, 'ビル用マルチ',         1, 0, -0.01,  1.35, 0, 0.025, 0.825, 0, 0.01,  0.65, 0, -0.01, 1.07,  -0.2, 1.1, 0.1),
  (3, '水冷チラー',           2, 0, -0.015, 1.48, 0, 0,     1,     0, 0.015, 0.52, 0, 0,     1,     -0.2, 1.1, 0.1),
  (4, '吸収式冷温水機',       2, 0, -0.02,  1.64, 0, 0,     1,     0, 0.01,  0.68, 0, 0,     1,     -0.1, 0.9, 0.2),
  (5, '補正なし',             0, 0, 0,      1,    0, 0,     1,     0, 0,     1,    0, 0,     1,     -0.2, 1.1, 0.1),
  (6, '蒸気ボイラ',           0, 0, 0,      1,    0, 0,     1,     0, 0,     1,    0, 0,     1,     0,    0.98, 0.02);

-- A direct-fired absorption chiller-heater heats as a fired hot-water
-- generator: makers' published heating part-load tables of such units give
-- the fuel input nearly in proportion to the load down to the burner's
-- turndown (about 0.27 of the rated fuel at 25 % load, 0.51 at 50 %), not
-- the absorption cycle's cooling curve. 0.03 + 0.97 x: the efficiency 89 %
-- of the rated one at the 20 % start limit, where the cooling curve gives
-- 53 %. The other characteristics heat on their one curve (Null here).
UPDATE "NouryokuTokusei" SET "DanbouBubunFukaTokusei1" = 0, "DanbouBubunFukaTokusei2" = 0.97,
                             "DanbouBubunFukaTokusei3" = 0.03
  WHERE "NouryokuTokuseiID" = 4;

-- The kinds' characteristics and the captions and units of their values.
UPDATE "Buzai" SET "NouryokuTokuseiID" = 4 WHERE "BuzaiIDL" IN (101, 102);
UPDATE "Buzai" SET "NouryokuTokuseiID" = 1 WHERE "BuzaiIDL" IN (111, 141);
UPDATE "Buzai" SET "NouryokuTokuseiID" = 3 WHERE "BuzaiIDL" = 121;
UPDATE "Buzai" SET "NouryokuTokuseiID" = 5 WHERE "BuzaiIDL" = 161;
UPDATE "Buzai" SET "NouryokuTokuseiID" = 6 WHERE "BuzaiIDL" IN (131, 132);
UPDATE "Buzai" SET "NouryokuTokuseiID" = 2 WHERE "BuzaiIDL" IN (151, 303, 341, 342, 351, 352, 353);
-- Every other kind has no characteristic: 0, as the kind editor stores "－－"
-- (a blank is no choice, and the runs refuse it).
UPDATE "Buzai" SET "NouryokuTokuseiID" = 0 WHERE "NouryokuTokuseiID" IS NULL;
UPDATE "Buzai" SET "KikakuNameID1" = 21, "KikakuTaniID1" = 21 WHERE "BuzaiIDL" IN (131, 132);
-- Ice-storage units also carry their cooling and heating capacity in kW and
-- their storage in MJ: every column a kind fills is named, so that 部材規格
-- lets each be edited.
UPDATE "Buzai" SET "KikakuNameID1" = 22, "KikakuNameID2" = 23, "KikakuTaniID1" = 22, "KikakuTaniID2" = 22,
                   "KikakuNameID3" = 1, "KikakuNameID4" = 2, "KikakuNameID5" = 24,
                   "KikakuTaniID3" = 1, "KikakuTaniID4" = 1, "KikakuTaniID5" = 22
  WHERE "BuzaiIDL" = 141;
UPDATE "Buzai" SET "KikakuNameID1" = 1, "KikakuNameID2" = 2, "KikakuTaniID1" = 1, "KikakuTaniID2" = 1
  WHERE "BuzaiIDL" IN (151, 161, 301, 302, 303, 304, 311, 321, 322, 323, 324, 331, 332, 333, 341, 342, 351, 352, 353,
                       361, 362);

-- Electricity: a unit without a compressor of its own (air handlers,
-- outdoor-air units, fan-coil and multi indoor units, compact and
-- desiccant air handlers) carries its fan input as transport electricity
-- (EnergySyouhiryou13) and no cooling or heating electricity, so that the
-- contract demand (units x (EnergySyouhiryou11 + EnergySyouhiryou13)) counts
-- each fan once; packaged, room and water-loop units keep their compressor
-- input there and carry an indoor-fan input of about 8 % of it (makers'
-- published indoor fan-motor ratings of such units).
INSERT INTO "BuzaiKikaku" ("BuzaiIDL", "KikakuID", "Kikaku1", "Kikaku2", "Kikaku3", "Kikaku4", "Tanka1", "Tanka2", "HoonTosouHi", "TekkyoHi", "SyuuzenHi", "SecchiMenseki", "TeikakuSyuturyoku", "EnergySyouhiryou11", "EnergySyouhiryou12", "EnergySyouhiryou13", "EnergySyouhiryou21", "EnergySyouhiryou22", "EnergySyouhiryou31", "EnergySyouhiryou32") VALUES
  (131, 1, '0.25', NULL, NULL, NULL, 4200000, NULL, 200000, 168000, 63000, 3.00, 0.75, 0.00, 1.10, 0.00, 0.00, 16.35, 0.00, 0.00),
  (131, 2, '0.5', NULL, NULL, NULL, 5600000, NULL, 200000, 224000, 84000, 3.60, 1.10, 0.00, 1.60, 0.00, 0.00, 32.70, 0.00, 0.00),
  (131, 3, '0.75', NULL, NULL, NULL, 6900000, NULL, 200000, 276000, 103500, 4.20, 1.50, 0.00, 2.10, 0.00, 0.00, 49.05, 0.00, 0.00),
  (131, 4, '1', NULL, NULL, NULL, 8100000, NULL, 200000, 324000, 121500, 4.80, 2.20, 0.00, 2.60, 0.00, 0.00, 65.40, 0.00, 0.00),
  (131, 5, '1.5', NULL, NULL, NULL, 11200000, NULL, 200000, 448000, 168000, 6.00, 3.00, 0.00, 3.60, 0.00, 0.00, 98.10, 0.00, 0.00),
  (131, 6, '2', NULL, NULL, NULL, 14300000, NULL, 200000, 572000, 214500, 7.20, 4.00, 0.00, 4.60, 0.00, 0.00, 130.80, 0.00, 0.00),
  (132, 1, '0.25', NULL, NULL, NULL, 4500000, NULL, 200000, 180000, 67500, 3.20, 0.75, 0.00, 1.10, 0.00, 0.00, 0.00, 0.00, 18.07),
  (132, 2, '0.5', NULL, NULL, NULL, 5900000, NULL, 200000, 236000, 88500, 3.80, 1.10, 0.00, 1.60, 0.00, 0.00, 0.00, 0.00, 36.15),
  (132, 3, '0.75', NULL, NULL, NULL, 7200000, NULL, 200000, 288000, 108000, 4.40, 1.50, 0.00, 2.10, 0.00, 0.00, 0.00, 0.00, 54.22),
  (132, 4, '1', NULL, NULL, NULL, 8500000, NULL, 200000, 340000, 127500, 5.00, 2.20, 0.00, 2.60, 0.00, 0.00, 0.00, 0.00, 72.29),
  (132, 5, '1.5', NULL, NULL, NULL, 11700000, NULL, 200000, 468000, 175500, 6.20, 3.00, 0.00, 3.60, 0.00, 0.00, 0.00, 0.00, 108.44),
  (132, 6, '2', NULL, NULL, NULL, 14900000, NULL, 200000, 596000, 223500, 7.40, 4.00, 0.00, 4.60, 0.00, 0.00, 0.00, 0.00, 144.58),
  (141, 1, '400', '440', '12', '13.5', 4500000, NULL, 0, 180000, 67500, 2.50, 3.70, 3.70, 3.82, 0.00, 0.00, 0.00, 0.00, 0.00),
  (141, 2, '600', '660', '18', '20', 5800000, NULL, 0, 232000, 87000, 3.20, 5.60, 5.56, 5.73, 0.00, 0.00, 0.00, 0.00, 0.00),
  (141, 3, '800', '880', '24', '27', 7000000, NULL, 0, 280000, 105000, 4.00, 7.50, 7.41, 7.64, 0.00, 0.00, 0.00, 0.00, 0.00),
  (141, 4, '1000', '1100', '30', '33.5', 8400000, NULL, 0, 336000, 126000, 4.80, 9.30, 9.26, 9.55, 0.00, 0.00, 0.00, 0.00, 0.00),
  (141, 5, '1200', '1320', '36', '40', 9800000, NULL, 0, 392000, 147000, 5.60, 11.10, 11.11, 11.46, 0.00, 0.00, 0.00, 0.00, 0.00),
  (151, 1, '22.4', '25', NULL, NULL, 2200000, NULL, 0, 88000, 33000, 0.60, 5.74, 5.74, 5.95, 0.00, 0.00, 0.00, 0.00, 0.00),
  (151, 2, '28', '31.5', NULL, NULL, 2650000, NULL, 0, 106000, 39750, 0.60, 7.27, 7.27, 7.59, 0.00, 0.00, 0.00, 0.00, 0.00),
  (151, 3, '33.5', '37.5', NULL, NULL, 3100000, NULL, 0, 124000, 46500, 0.80, 8.82, 8.82, 9.15, 0.00, 0.00, 0.00, 0.00, 0.00),
  (151, 4, '40', '45', NULL, NULL, 3650000, NULL, 0, 146000, 54750, 0.80, 10.81, 10.81, 11.25, 0.00, 0.00, 0.00, 0.00, 0.00),
  (151, 5, '45', '50', NULL, NULL, 4050000, NULL, 0, 162000, 60750, 1.00, 12.33, 12.33, 12.66, 0.00, 0.00, 0.00, 0.00, 0.00),
  (151, 6, '56', '63', NULL, NULL, 4950000, NULL, 0, 198000, 74250, 1.20, 15.77, 15.77, 16.36, 0.00, 0.00, 0.00, 0.00, 0.00),
  (151, 7, '67', '75', NULL, NULL, 5800000, NULL, 0, 232000, 87000, 1.40, 19.14, 19.14, 19.74, 0.00, 0.00, 0.00, 0.00, 0.00),
  (151, 8, '85', '95', NULL, NULL, 7500000, NULL, 0, 300000, 112500, 1.80, 25.00, 25.00, 25.68, 0.00, 0.00, 0.00, 0.00, 0.00),
  (161, 1, '14', '15.5', NULL, NULL, 1900000, NULL, 0, 76000, 28500, 0.80, 3.45, 3.30, 3.45, 0.00, 0.00, 0.00, 0.00, 0.00),
  (161, 2, '28', '31.5', NULL, NULL, 2900000, NULL, 0, 116000, 43500, 1.20, 6.95, 6.55, 6.95, 0.00, 0.00, 0.00, 0.00, 0.00),
  (161, 3, '45', '50', NULL, NULL, 4000000, NULL, 0, 160000, 60000, 1.50, 11.10, 10.50, 11.10, 0.00, 0.00, 0.00, 0.00, 0.00),
  (161, 4, '56', '63', NULL, NULL, 4700000, NULL, 0, 188000, 70500, 2.00, 14.00, 13.00, 14.00, 0.00, 0.00, 0.00, 0.00, 0.00),
  (161, 5, '71', '80', NULL, NULL, 5600000, NULL, 0, 224000, 84000, 2.50, 17.80, 16.50, 17.80, 0.00, 0.00, 0.00, 0.00, 0.00),
  (161, 6, '90', '100', NULL, NULL, 6700000, NULL, 0, 268000, 100500, 3.00, 22.20, 21.00, 22.20, 0.00, 0.00, 0.00, 0.00, 0.00),
  (301, 1, '10', '8', NULL, NULL, 1800000, NULL, 0, 72000, 27000, 2.00, 0.60, 0.00, 0.00, 0.60, 0.00, 0.00, 0.00, 0.00),
  (301, 2, '20', '16', NULL, NULL, 2600000, NULL, 0, 104000, 39000, 3.00, 1.20, 0.00, 0.00, 1.20, 0.00, 0.00, 0.00, 0.00),
  (301, 3, '35', '28', NULL, NULL, 3500000, NULL, 0, 140000, 52500, 4.00, 2.10, 0.00, 0.00, 2.10, 0.00, 0.00, 0.00, 0.00),
  (301, 4, '50', '40', NULL, NULL, 4300000, NULL, 0, 172000, 64500, 5.00, 3.00, 0.00, 0.00, 3.00, 0.00, 0.00, 0.00, 0.00),
  (301, 5, '75', '60', NULL, NULL, 5600000, NULL, 0, 224000, 84000, 6.50, 4.50, 0.00, 0.00, 4.50, 0.00, 0.00, 0.00, 0.00),
  (301, 6, '100', '80', NULL, NULL, 6900000, NULL, 0, 276000, 103500, 8.00, 6.00, 0.00, 0.00, 6.00, 0.00, 0.00, 0.00, 0.00),
  (301, 7, '125', '100', NULL, NULL, 8200000, NULL, 0, 328000, 123000, 9.50, 7.50, 0.00, 0.00, 7.50, 0.00, 0.00, 0.00, 0.00),
  (301, 8, '150', '120', NULL, NULL, 9500000, NULL, 0, 380000, 142500, 11.00, 9.00, 0.00, 0.00, 9.00, 0.00, 0.00, 0.00, 0.00),
  (302, 1, '10', '8', NULL, NULL, 1300000, NULL, 0, 52000, 19500, 1.20, 0.50, 0.00, 0.00, 0.50, 0.00, 0.00, 0.00, 0.00),
  (302, 2, '15', '12', NULL, NULL, 1600000, NULL, 0, 64000, 24000, 1.50, 0.75, 0.00, 0.00, 0.75, 0.00, 0.00, 0.00, 0.00),
  (302, 3, '20', '16', NULL, NULL, 1900000, NULL, 0, 76000, 28500, 1.80, 1.00, 0.00, 0.00, 1.00, 0.00, 0.00, 0.00, 0.00),
  (302, 4, '30', '24', NULL, NULL, 2500000, NULL, 0, 100000, 37500, 2.40, 1.50, 0.00, 0.00, 1.50, 0.00, 0.00, 0.00, 0.00),
  (302, 5, '40', '32', NULL, NULL, 3100000, NULL, 0, 124000, 46500, 3.00, 2.00, 0.00, 0.00, 2.00, 0.00, 0.00, 0.00, 0.00),
  (303, 1, '14', '16', NULL, NULL, 1500000, NULL, 0, 60000, 22500, 0.80, 4.67, 4.67, 4.85, 0.37, 0.00, 0.00, 0.00, 0.00),
  (303, 2, '22.4', '25', NULL, NULL, 2100000, NULL, 0, 84000, 31500, 1.00, 7.23, 7.23, 7.35, 0.58, 0.00, 0.00, 0.00, 0.00),
  (303, 3, '28', '31.5', NULL, NULL, 2500000, NULL, 0, 100000, 37500, 1.20, 9.03, 9.03, 9.26, 0.72, 0.00, 0.00, 0.00, 0.00),
  (303, 4, '45', '50', NULL, NULL, 3600000, NULL, 0, 144000, 54000, 1.60, 14.06, 14.06, 14.29, 1.12, 0.00, 0.00, 0.00, 0.00),
  (303, 5, '56', '63', NULL, NULL, 4300000, NULL, 0, 172000, 64500, 2.00, 17.50, 17.50, 18.00, 1.40, 0.00, 0.00, 0.00, 0.00),
  (304, 1, '10', '8', NULL, NULL, 3200000, NULL, 0, 128000, 48000, 2.50, 0.80, 0.00, 0.00, 0.80, 0.00, 0.00, 0.00, 0.00),
  (304, 2, '20', '16', NULL, NULL, 4800000, NULL, 0, 192000, 72000, 3.50, 1.60, 0.00, 0.00, 1.60, 0.00, 0.00, 0.00, 0.00),
  (304, 3, '30', '24', NULL, NULL, 6200000, NULL, 0, 248000, 93000, 4.50, 2.40, 0.00, 0.00, 2.40, 0.00, 0.00, 0.00, 0.00),
  (304, 4, '45', '36', NULL, NULL, 8300000, NULL, 0, 332000, 124500, 6.00, 3.60, 0.00, 0.00, 3.60, 0.00, 0.00, 0.00, 0.00),
  (304, 5, '60', '48', NULL, NULL, 10400000, NULL, 0, 416000, 156000, 7.50, 4.80, 0.00, 0.00, 4.80, 0.00, 0.00, 0.00, 0.00),
  (311, 1, '10', '8', NULL, NULL, 2000000, NULL, 0, 80000, 30000, 2.00, 0.70, 0.00, 0.00, 0.70, 0.00, 0.00, 0.00, 0.00),
  (311, 2, '15', '12', NULL, NULL, 2400000, NULL, 0, 96000, 36000, 2.40, 1.05, 0.00, 0.00, 1.05, 0.00, 0.00, 0.00, 0.00),
  (311, 3, '20', '16', NULL, NULL, 2800000, NULL, 0, 112000, 42000, 2.80, 1.40, 0.00, 0.00, 1.40, 0.00, 0.00, 0.00, 0.00),
  (311, 4, '30', '24', NULL, NULL, 3600000, NULL, 0, 144000, 54000, 3.60, 2.10, 0.00, 0.00, 2.10, 0.00, 0.00, 0.00, 0.00),
  (311, 5, '40', '32', NULL, NULL, 4400000, NULL, 0, 176000, 66000, 4.40, 2.80, 0.00, 0.00, 2.80, 0.00, 0.00, 0.00, 0.00),
  (311, 6, '50', '40', NULL, NULL, 5200000, NULL, 0, 208000, 78000, 5.20, 3.50, 0.00, 0.00, 3.50, 0.00, 0.00, 0.00, 0.00),
  (311, 7, '60', '48', NULL, NULL, 6000000, NULL, 0, 240000, 90000, 6.00, 4.20, 0.00, 0.00, 4.20, 0.00, 0.00, 0.00, 0.00),
  (321, 1, '2.2', '2.4', NULL, NULL, 206000, NULL, 0, 8240, 3090, 0.00, 0.03, 0.00, 0.00, 0.03, 0.00, 0.00, 0.00, 0.00),
  (321, 2, '2.8', '3.1', NULL, NULL, 224000, NULL, 0, 8960, 3360, 0.00, 0.04, 0.00, 0.00, 0.04, 0.00, 0.00, 0.00, 0.00),
  (321, 3, '3.6', '4', NULL, NULL, 248000, NULL, 0, 9920, 3720, 0.00, 0.05, 0.00, 0.00, 0.05, 0.00, 0.00, 0.00, 0.00),
  (321, 4, '4.5', '5', NULL, NULL, 275000, NULL, 0, 11000, 4125, 0.00, 0.07, 0.00, 0.00, 0.07, 0.00, 0.00, 0.00, 0.00),
  (321, 5, '5.6', '6.2', NULL, NULL, 308000, NULL, 0, 12320, 4620, 0.00, 0.08, 0.00, 0.00, 0.08, 0.00, 0.00, 0.00, 0.00),
  (321, 6, '7.1', '7.8', NULL, NULL, 353000, NULL, 0, 14120, 5295, 0.00, 0.11, 0.00, 0.00, 0.11, 0.00, 0.00, 0.00, 0.00),
  (322, 1, '2.8', '3.1', NULL, NULL, 223000, NULL, 0, 8920, 3345, 0.00, 0.04, 0.00, 0.00, 0.04, 0.00, 0.00, 0.00, 0.00),
  (322, 2, '3.6', '4', NULL, NULL, 244000, NULL, 0, 9760, 3660, 0.00, 0.05, 0.00, 0.00, 0.05, 0.00, 0.00, 0.00, 0.00),
  (322, 3, '4.5', '5', NULL, NULL, 267000, NULL, 0, 10680, 4005, 0.00, 0.07, 0.00, 0.00, 0.07, 0.00, 0.00, 0.00, 0.00),
  (322, 4, '5.6', '6.2', NULL, NULL, 296000, NULL, 0, 11840, 4440, 0.00, 0.08, 0.00, 0.00, 0.08, 0.00, 0.00, 0.00, 0.00),
  (322, 5, '7.1', '7.8', NULL, NULL, 335000, NULL, 0, 13400, 5025, 0.00, 0.11, 0.00, 0.00, 0.11, 0.00, 0.00, 0.00, 0.00),
  (322, 6, '9', '9.9', NULL, NULL, 384000, NULL, 0, 15360, 5760, 0.00, 0.14, 0.00, 0.00, 0.14, 0.00, 0.00, 0.00, 0.00),
  (322, 7, '11.2', '12.3', NULL, NULL, 441000, NULL, 0, 17640, 6615, 0.00, 0.17, 0.00, 0.00, 0.17, 0.00, 0.00, 0.00, 0.00),
  (322, 8, '14', '15.4', NULL, NULL, 514000, NULL, 0, 20560, 7710, 0.00, 0.21, 0.00, 0.00, 0.21, 0.00, 0.00, 0.00, 0.00),
  (323, 1, '2.2', '2.4', NULL, NULL, 165000, NULL, 0, 6600, 2475, 0.00, 0.03, 0.00, 0.00, 0.03, 0.00, 0.00, 0.00, 0.00),
  (323, 2, '2.8', '3.1', NULL, NULL, 180000, NULL, 0, 7200, 2700, 0.00, 0.04, 0.00, 0.00, 0.04, 0.00, 0.00, 0.00, 0.00),
  (323, 3, '3.6', '4', NULL, NULL, 200000, NULL, 0, 8000, 3000, 0.00, 0.05, 0.00, 0.00, 0.05, 0.00, 0.00, 0.00, 0.00),
  (323, 4, '4.5', '5', NULL, NULL, 222000, NULL, 0, 8880, 3330, 0.00, 0.07, 0.00, 0.00, 0.07, 0.00, 0.00, 0.00, 0.00),
  (324, 1, '2.2', '2.4', NULL, NULL, 177000, NULL, 0, 7080, 2655, 0.00, 0.03, 0.00, 0.00, 0.03, 0.00, 0.00, 0.00, 0.00),
  (324, 2, '2.8', '3.1', NULL, NULL, 193000, NULL, 0, 7720, 2895, 0.00, 0.04, 0.00, 0.00, 0.04, 0.00, 0.00, 0.00, 0.00),
  (324, 3, '3.6', '4', NULL, NULL, 214000, NULL, 0, 8560, 3210, 0.00, 0.05, 0.00, 0.00, 0.05, 0.00, 0.00, 0.00, 0.00),
  (324, 4, '4.5', '5', NULL, NULL, 237000, NULL, 0, 9480, 3555, 0.00, 0.07, 0.00, 0.00, 0.07, 0.00, 0.00, 0.00, 0.00),
  (324, 5, '5.6', '6.2', NULL, NULL, 266000, NULL, 0, 10640, 3990, 0.00, 0.08, 0.00, 0.00, 0.08, 0.00, 0.00, 0.00, 0.00),
  (324, 6, '7.1', '7.8', NULL, NULL, 305000, NULL, 0, 12200, 4575, 0.00, 0.11, 0.00, 0.00, 0.11, 0.00, 0.00, 0.00, 0.00),
  (331, 1, '2.8', '3.1', NULL, NULL, 243000, NULL, 0, 9720, 3645, 0.00, 0.04, 0.00, 0.00, 0.04, 0.00, 0.00, 0.00, 0.00),
  (331, 2, '3.6', '4', NULL, NULL, 264000, NULL, 0, 10560, 3960, 0.00, 0.05, 0.00, 0.00, 0.05, 0.00, 0.00, 0.00, 0.00),
  (331, 3, '4.5', '5', NULL, NULL, 287000, NULL, 0, 11480, 4305, 0.00, 0.07, 0.00, 0.00, 0.07, 0.00, 0.00, 0.00, 0.00),
  (331, 4, '5.6', '6.2', NULL, NULL, 316000, NULL, 0, 12640, 4740, 0.00, 0.08, 0.00, 0.00, 0.08, 0.00, 0.00, 0.00, 0.00),
  (331, 5, '7.1', '7.8', NULL, NULL, 355000, NULL, 0, 14200, 5325, 0.00, 0.11, 0.00, 0.00, 0.11, 0.00, 0.00, 0.00, 0.00),
  (331, 6, '9', '9.9', NULL, NULL, 404000, NULL, 0, 16160, 6060, 0.00, 0.14, 0.00, 0.00, 0.14, 0.00, 0.00, 0.00, 0.00),
  (331, 7, '11.2', '12.3', NULL, NULL, 461000, NULL, 0, 18440, 6915, 0.00, 0.17, 0.00, 0.00, 0.17, 0.00, 0.00, 0.00, 0.00),
  (331, 8, '14', '15.4', NULL, NULL, 534000, NULL, 0, 21360, 8010, 0.00, 0.21, 0.00, 0.00, 0.21, 0.00, 0.00, 0.00, 0.00),
  (332, 1, '2.8', '3.1', NULL, NULL, 230000, NULL, 0, 9200, 3450, 0.00, 0.04, 0.00, 0.00, 0.04, 0.00, 0.00, 0.00, 0.00),
  (332, 2, '3.6', '4', NULL, NULL, 250000, NULL, 0, 10000, 3750, 0.00, 0.05, 0.00, 0.00, 0.05, 0.00, 0.00, 0.00, 0.00),
  (332, 3, '4.5', '5', NULL, NULL, 272000, NULL, 0, 10880, 4080, 0.00, 0.07, 0.00, 0.00, 0.07, 0.00, 0.00, 0.00, 0.00),
  (332, 4, '5.6', '6.2', NULL, NULL, 300000, NULL, 0, 12000, 4500, 0.00, 0.08, 0.00, 0.00, 0.08, 0.00, 0.00, 0.00, 0.00),
  (332, 5, '7.1', '7.8', NULL, NULL, 338000, NULL, 0, 13520, 5070, 0.00, 0.11, 0.00, 0.00, 0.11, 0.00, 0.00, 0.00, 0.00),
  (332, 6, '9', '9.9', NULL, NULL, 385000, NULL, 0, 15400, 5775, 0.00, 0.14, 0.00, 0.00, 0.14, 0.00, 0.00, 0.00, 0.00),
  (332, 7, '11.2', '12.3', NULL, NULL, 440000, NULL, 0, 17600, 6600, 0.00, 0.17, 0.00, 0.00, 0.17, 0.00, 0.00, 0.00, 0.00),
  (332, 8, '14', '15.4', NULL, NULL, 510000, NULL, 0, 20400, 7650, 0.00, 0.21, 0.00, 0.00, 0.21, 0.00, 0.00, 0.00, 0.00),
  (333, 1, '2.2', '2.4', NULL, NULL, 173000, NULL, 0, 6920, 2595, 0.00, 0.03, 0.00, 0.00, 0.03, 0.00, 0.00, 0.00, 0.00),
  (333, 2, '2.8', '3.1', NULL, NULL, 187000, NULL, 0, 7480, 2805, 0.00, 0.04, 0.00, 0.00, 0.04, 0.00, 0.00, 0.00, 0.00),
  (333, 3, '3.6', '4', NULL, NULL, 206000, NULL, 0, 8240, 3090, 0.00, 0.05, 0.00, 0.00, 0.05, 0.00, 0.00, 0.00, 0.00),
  (333, 4, '4.5', '5', NULL, NULL, 228000, NULL, 0, 9120, 3420, 0.00, 0.07, 0.00, 0.00, 0.07, 0.00, 0.00, 0.00, 0.00),
  (333, 5, '5.6', '6.2', NULL, NULL, 254000, NULL, 0, 10160, 3810, 0.00, 0.08, 0.00, 0.00, 0.08, 0.00, 0.00, 0.00, 0.00),
  (341, 1, '2.2', '2.4', NULL, NULL, 157000, NULL, 0, 6280, 2355, 0.00, 0.51, 0.51, 0.53, 0.04, 0.00, 0.00, 0.00, 0.00),
  (341, 2, '2.8', '3.1', NULL, NULL, 178000, NULL, 0, 7120, 2670, 0.00, 0.67, 0.67, 0.70, 0.05, 0.00, 0.00, 0.00, 0.00),
  (341, 3, '3.6', '4', NULL, NULL, 206000, NULL, 0, 8240, 3090, 0.00, 0.88, 0.88, 0.93, 0.07, 0.00, 0.00, 0.00, 0.00),
  (341, 4, '4', '4.4', NULL, NULL, 220000, NULL, 0, 8800, 3300, 0.00, 1.00, 1.00, 1.05, 0.08, 0.00, 0.00, 0.00, 0.00),
  (341, 5, '5.6', '6.2', NULL, NULL, 276000, NULL, 0, 11040, 4140, 0.00, 1.44, 1.44, 1.51, 0.12, 0.00, 0.00, 0.00, 0.00),
  (341, 6, '7.1', '7.8', NULL, NULL, 328000, NULL, 0, 13120, 4920, 0.00, 1.87, 1.87, 1.95, 0.15, 0.00, 0.00, 0.00, 0.00),
  (342, 1, '2.8', '3.1', NULL, NULL, 262000, NULL, 0, 10480, 3930, 0.00, 0.67, 0.67, 0.70, 0.05, 0.00, 0.00, 0.00, 0.00),
  (342, 2, '3.6', '4', NULL, NULL, 294000, NULL, 0, 11760, 4410, 0.00, 0.88, 0.88, 0.93, 0.07, 0.00, 0.00, 0.00, 0.00),
  (342, 3, '4.5', '5', NULL, NULL, 330000, NULL, 0, 13200, 4950, 0.00, 1.12, 1.12, 1.19, 0.09, 0.00, 0.00, 0.00, 0.00),
  (342, 4, '5.6', '6.2', NULL, NULL, 374000, NULL, 0, 14960, 5610, 0.00, 1.44, 1.44, 1.51, 0.12, 0.00, 0.00, 0.00, 0.00),
  (342, 5, '7.1', '7.8', NULL, NULL, 434000, NULL, 0, 17360, 6510, 0.00, 1.87, 1.87, 1.95, 0.15, 0.00, 0.00, 0.00, 0.00),
  (351, 1, '4.5', '5', NULL, NULL, 762000, NULL, 0, 30480, 11430, 0.00, 1.18, 1.18, 1.25, 0.09, 0.00, 0.00, 0.00, 0.00),
  (351, 2, '5.6', '6.2', NULL, NULL, 856000, NULL, 0, 34240, 12840, 0.00, 1.51, 1.51, 1.59, 0.12, 0.00, 0.00, 0.00, 0.00),
  (351, 3, '7.1', '7.8', NULL, NULL, 984000, NULL, 0, 39360, 14760, 0.00, 1.97, 1.97, 2.05, 0.16, 0.00, 0.00, 0.00, 0.00),
  (351, 4, '9', '9.9', NULL, NULL, 1145000, NULL, 0, 45800, 17175, 0.00, 2.57, 2.57, 2.68, 0.21, 0.00, 0.00, 0.00, 0.00),
  (351, 5, '11.2', '12.3', NULL, NULL, 1332000, NULL, 0, 53280, 19980, 0.00, 3.29, 3.29, 3.42, 0.26, 0.00, 0.00, 0.00, 0.00),
  (351, 6, '14', '15.4', NULL, NULL, 1570000, NULL, 0, 62800, 23550, 0.00, 4.24, 4.24, 4.40, 0.34, 0.00, 0.00, 0.00, 0.00),
  (352, 1, '4.5', '5', NULL, NULL, 729000, NULL, 0, 29160, 10935, 0.00, 1.22, 1.22, 1.28, 0.10, 0.00, 0.00, 0.00, 0.00),
  (352, 2, '5.6', '6.2', NULL, NULL, 819000, NULL, 0, 32760, 12285, 0.00, 1.56, 1.56, 1.63, 0.12, 0.00, 0.00, 0.00, 0.00),
  (352, 3, '7.1', '7.8', NULL, NULL, 942000, NULL, 0, 37680, 14130, 0.00, 2.03, 2.03, 2.11, 0.16, 0.00, 0.00, 0.00, 0.00),
  (352, 4, '9', '9.9', NULL, NULL, 1098000, NULL, 0, 43920, 16470, 0.00, 2.65, 2.65, 2.75, 0.21, 0.00, 0.00, 0.00, 0.00),
  (352, 5, '11.2', '12.3', NULL, NULL, 1278000, NULL, 0, 51120, 19170, 0.00, 3.39, 3.39, 3.51, 0.27, 0.00, 0.00, 0.00, 0.00),
  (352, 6, '14', '15.4', NULL, NULL, 1508000, NULL, 0, 60320, 22620, 0.00, 4.38, 4.38, 4.53, 0.35, 0.00, 0.00, 0.00, 0.00),
  (353, 1, '4.5', '5', NULL, NULL, 700000, NULL, 0, 28000, 10500, 0.00, 1.25, 1.25, 1.32, 0.10, 0.00, 0.00, 0.00, 0.00),
  (353, 2, '5.6', '6.2', NULL, NULL, 788000, NULL, 0, 31520, 11820, 0.00, 1.60, 1.60, 1.68, 0.13, 0.00, 0.00, 0.00, 0.00),
  (353, 3, '7.1', '7.8', NULL, NULL, 908000, NULL, 0, 36320, 13620, 0.00, 2.09, 2.09, 2.17, 0.17, 0.00, 0.00, 0.00, 0.00),
  (353, 4, '9', '9.9', NULL, NULL, 1060000, NULL, 0, 42400, 15900, 0.00, 2.73, 2.73, 2.83, 0.22, 0.00, 0.00, 0.00, 0.00),
  (353, 5, '11.2', '12.3', NULL, NULL, 1236000, NULL, 0, 49440, 18540, 0.00, 3.50, 3.50, 3.62, 0.28, 0.00, 0.00, 0.00, 0.00),
  (353, 6, '14', '15.4', NULL, NULL, 1460000, NULL, 0, 58400, 21900, 0.00, 4.52, 4.52, 4.67, 0.36, 0.00, 0.00, 0.00, 0.00),
  (361, 1, '2.8', '3.1', NULL, NULL, 446000, NULL, 0, 17840, 6690, 0.00, 0.67, 0.67, 0.70, 0.05, 0.00, 0.00, 0.00, 0.00),
  (361, 2, '3.6', '4', NULL, NULL, 487000, NULL, 0, 19480, 7305, 0.00, 0.88, 0.88, 0.93, 0.07, 0.00, 0.00, 0.00, 0.00),
  (361, 3, '4.5', '5', NULL, NULL, 534000, NULL, 0, 21360, 8010, 0.00, 1.12, 1.12, 1.19, 0.09, 0.00, 0.00, 0.00, 0.00),
  (361, 4, '5.6', '6.2', NULL, NULL, 591000, NULL, 0, 23640, 8865, 0.00, 1.44, 1.44, 1.51, 0.12, 0.00, 0.00, 0.00, 0.00),
  (361, 5, '7.1', '7.8', NULL, NULL, 669000, NULL, 0, 26760, 10035, 0.00, 1.87, 1.87, 1.95, 0.15, 0.00, 0.00, 0.00, 0.00),
  (361, 6, '9', '9.9', NULL, NULL, 768000, NULL, 0, 30720, 11520, 0.00, 2.43, 2.43, 2.54, 0.19, 0.00, 0.00, 0.00, 0.00),
  (362, 1, '3.6', '4', NULL, NULL, 493000, NULL, 0, 19720, 7395, 0.00, 0.86, 0.86, 0.91, 0.07, 0.00, 0.00, 0.00, 0.00),
  (362, 2, '4.5', '5', NULL, NULL, 536000, NULL, 0, 21440, 8040, 0.00, 1.10, 1.10, 1.16, 0.09, 0.00, 0.00, 0.00, 0.00),
  (362, 3, '5.6', '6.2', NULL, NULL, 589000, NULL, 0, 23560, 8835, 0.00, 1.40, 1.40, 1.48, 0.11, 0.00, 0.00, 0.00, 0.00),
  (362, 4, '7.1', '7.8', NULL, NULL, 661000, NULL, 0, 26440, 9915, 0.00, 1.82, 1.82, 1.90, 0.15, 0.00, 0.00, 0.00, 0.00),
  (362, 5, '9', '9.9', NULL, NULL, 752000, NULL, 0, 30080, 11280, 0.00, 2.37, 2.37, 2.48, 0.19, 0.00, 0.00, 0.00, 0.00),
  (362, 6, '11.2', '12.3', NULL, NULL, 858000, NULL, 0, 34320, 12870, 0.00, 3.03, 3.03, 3.15, 0.24, 0.00, 0.00, 0.00, 0.00),
  (362, 7, '14', '15.4', NULL, NULL, 992000, NULL, 0, 39680, 14880, 0.00, 3.89, 3.89, 4.05, 0.31, 0.00, 0.00, 0.00, 0.00);

-- Ice-storage units: besides the day's cooling and heating heat in MJ
-- (Kikaku1, Kikaku2, which sizing compares), the rated cooling and heating
-- output in kW (Kikaku3, Kikaku4: the compressor input at a COP of about 3.2
-- and 3.5) and the ice store in MJ (Kikaku5, about half the day's cooling).
UPDATE "BuzaiKikaku" SET "Kikaku5" = CASE "KikakuID" WHEN 1 THEN '200' WHEN 2 THEN '300' WHEN 3 THEN '400'
  WHEN 4 THEN '500' WHEN 5 THEN '600' END WHERE "BuzaiIDL" = 141;

-- Towers, the water heat exchanger, oil tanks, storage-tank works and
-- foundations. Tower capacities are heat rejection in kW (about 1.25 x the
-- cooling capacity of a compression chiller served), fan and spray-pump
-- inputs from makers' catalogues; prices from the public building-work
-- unit-price tables and the monthly construction-price surveys, exchangers
-- and tanks from makers' list prices less the usual trade discount. Oil
-- tanks are sized in litres, tank works per m3 of tank volume and
-- foundations per m2 of the indoor installation area (their single model
-- is the unit the quantity is counted in). Removal about 4 %, yearly repair
-- about 1.5 % of the price. Humidifiers by humidifying capacity from makers'
-- catalogues, the electrode kind drawing about 0.75 kW per kg/h; like the
-- fans of the air side it carries that input as transport electricity
-- (EnergySyouhiryou13), the figure the running cost charges for secondary
-- equipment, and no heating electricity, so that the contract demand counts
-- it once.
INSERT INTO "KikakuName" ("KikakuNameID", "KikakuName") VALUES
  (31, '冷却能力'),
  (32, '交換熱量'),
  (33, '容量'),
  (34, '据付面積'),
  (35, '加湿量');

INSERT INTO "KikakuTani" ("KikakuTaniID", "KikakuTani") VALUES
  (31, 'm3'),
  (32, 'L'),
  (33, 'm2');

INSERT INTO "BuzaiKikaku" ("BuzaiIDL", "KikakuID", "Kikaku1", "Kikaku2", "Kikaku3", "Kikaku4", "Tanka1", "Tanka2", "HoonTosouHi", "TekkyoHi", "SyuuzenHi", "SecchiMenseki", "TeikakuSyuturyoku", "EnergySyouhiryou11", "EnergySyouhiryou12", "EnergySyouhiryou13", "EnergySyouhiryou21", "EnergySyouhiryou22", "EnergySyouhiryou31", "EnergySyouhiryou32") VALUES
  (201, 1, '50', NULL, NULL, NULL, 1000000, NULL, 0, 40000, 15000, 2.50, 1.50, 0.00, 0.00, 1.50, 0.00, 0.00, 0.00, 0.00),
  (201, 2, '100', NULL, NULL, NULL, 1450000, NULL, 0, 58000, 21750, 3.60, 2.20, 0.00, 0.00, 2.20, 0.00, 0.00, 0.00, 0.00),
  (201, 3, '150', NULL, NULL, NULL, 1850000, NULL, 0, 74000, 27750, 4.80, 3.70, 0.00, 0.00, 3.70, 0.00, 0.00, 0.00, 0.00),
  (201, 4, '200', NULL, NULL, NULL, 2200000, NULL, 0, 88000, 33000, 5.80, 3.70, 0.00, 0.00, 3.70, 0.00, 0.00, 0.00, 0.00),
  (201, 5, '300', NULL, NULL, NULL, 2900000, NULL, 0, 116000, 43500, 8.00, 5.50, 0.00, 0.00, 5.50, 0.00, 0.00, 0.00, 0.00),
  (201, 6, '450', NULL, NULL, NULL, 3800000, NULL, 0, 152000, 57000, 11.00, 7.50, 0.00, 0.00, 7.50, 0.00, 0.00, 0.00, 0.00),
  (201, 7, '700', NULL, NULL, NULL, 4900000, NULL, 0, 196000, 73500, 16.00, 11.00, 0.00, 0.00, 11.00, 0.00, 0.00, 0.00, 0.00),
  (201, 8, '1000', NULL, NULL, NULL, 6200000, NULL, 0, 248000, 93000, 22.00, 15.00, 0.00, 0.00, 15.00, 0.00, 0.00, 0.00, 0.00),
  (202, 1, '50', NULL, NULL, NULL, 1500000, NULL, 0, 60000, 22500, 3.00, 2.20, 0.00, 0.00, 2.20, 0.00, 0.00, 0.00, 0.00),
  (202, 2, '100', NULL, NULL, NULL, 2200000, NULL, 0, 88000, 33000, 4.30, 3.70, 0.00, 0.00, 3.70, 0.00, 0.00, 0.00, 0.00),
  (202, 3, '150', NULL, NULL, NULL, 2800000, NULL, 0, 112000, 42000, 5.80, 5.50, 0.00, 0.00, 5.50, 0.00, 0.00, 0.00, 0.00),
  (202, 4, '200', NULL, NULL, NULL, 3300000, NULL, 0, 132000, 49500, 7.00, 5.50, 0.00, 0.00, 5.50, 0.00, 0.00, 0.00, 0.00),
  (202, 5, '300', NULL, NULL, NULL, 4300000, NULL, 0, 172000, 64500, 9.60, 7.50, 0.00, 0.00, 7.50, 0.00, 0.00, 0.00, 0.00),
  (202, 6, '450', NULL, NULL, NULL, 5500000, NULL, 0, 220000, 82500, 13.00, 11.00, 0.00, 0.00, 11.00, 0.00, 0.00, 0.00, 0.00),
  (202, 7, '700', NULL, NULL, NULL, 6900000, NULL, 0, 276000, 103500, 19.00, 15.00, 0.00, 0.00, 15.00, 0.00, 0.00, 0.00, 0.00),
  (202, 8, '1000', NULL, NULL, NULL, 8000000, NULL, 0, 320000, 120000, 26.00, 22.00, 0.00, 0.00, 22.00, 0.00, 0.00, 0.00, 0.00),
  (411, 1, '100', NULL, NULL, NULL, 900000, NULL, 30000, 36000, 13500, 1.00, 0.00, 0.00, 0.00, 0.00, 0.00, 0.00, 0.00, 0.00),
  (411, 2, '200', NULL, NULL, NULL, 1300000, NULL, 40000, 52000, 19500, 1.20, 0.00, 0.00, 0.00, 0.00, 0.00, 0.00, 0.00, 0.00),
  (411, 3, '350', NULL, NULL, NULL, 1800000, NULL, 50000, 72000, 27000, 1.50, 0.00, 0.00, 0.00, 0.00, 0.00, 0.00, 0.00, 0.00),
  (411, 4, '500', NULL, NULL, NULL, 2400000, NULL, 60000, 96000, 36000, 2.00, 0.00, 0.00, 0.00, 0.00, 0.00, 0.00, 0.00, 0.00),
  (411, 5, '800', NULL, NULL, NULL, 3300000, NULL, 70000, 132000, 49500, 2.50, 0.00, 0.00, 0.00, 0.00, 0.00, 0.00, 0.00, 0.00),
  (411, 6, '1200', NULL, NULL, NULL, 4500000, NULL, 80000, 180000, 67500, 3.20, 0.00, 0.00, 0.00, 0.00, 0.00, 0.00, 0.00, 0.00),
  (421, 1, '1950', NULL, NULL, NULL, 1800000, NULL, 0, 72000, 27000, 0.00, 0.00, 0.00, 0.00, 0.00, 0.00, 0.00, 0.00, 0.00),
  (421, 2, '4000', NULL, NULL, NULL, 2600000, NULL, 0, 104000, 39000, 0.00, 0.00, 0.00, 0.00, 0.00, 0.00, 0.00, 0.00, 0.00),
  (421, 3, '10000', NULL, NULL, NULL, 4200000, NULL, 0, 168000, 63000, 0.00, 0.00, 0.00, 0.00, 0.00, 0.00, 0.00, 0.00, 0.00),
  (421, 4, '20000', NULL, NULL, NULL, 6500000, NULL, 0, 260000, 97500, 0.00, 0.00, 0.00, 0.00, 0.00, 0.00, 0.00, 0.00, 0.00),
  (421, 5, '30000', NULL, NULL, NULL, 8500000, NULL, 0, 340000, 127500, 0.00, 0.00, 0.00, 0.00, 0.00, 0.00, 0.00, 0.00, 0.00),
  (431, 1, '2', NULL, NULL, NULL, 380000, NULL, 0, 15200, 5700, 0.00, 1.50, 0.00, 0.00, 1.50, 0.00, 0.00, 0.00, 0.00),
  (431, 2, '5', NULL, NULL, NULL, 520000, NULL, 0, 20800, 7800, 0.00, 3.80, 0.00, 0.00, 3.80, 0.00, 0.00, 0.00, 0.00),
  (431, 3, '10', NULL, NULL, NULL, 720000, NULL, 0, 28800, 10800, 0.00, 7.50, 0.00, 0.00, 7.50, 0.00, 0.00, 0.00, 0.00),
  (431, 4, '20', NULL, NULL, NULL, 1050000, NULL, 0, 42000, 15750, 0.00, 15.00, 0.00, 0.00, 15.00, 0.00, 0.00, 0.00, 0.00),
  (431, 5, '30', NULL, NULL, NULL, 1350000, NULL, 0, 54000, 20250, 0.00, 22.50, 0.00, 0.00, 22.50, 0.00, 0.00, 0.00, 0.00),
  (432, 1, '2.5', NULL, NULL, NULL, 250000, NULL, 0, 10000, 3750, 0.00, 0.00, 0.00, 0.00, 0.00, 0.00, 0.00, 0.00, 0.00),
  (432, 2, '5', NULL, NULL, NULL, 330000, NULL, 0, 13200, 4950, 0.00, 0.00, 0.00, 0.00, 0.00, 0.00, 0.00, 0.00, 0.00),
  (432, 3, '10', NULL, NULL, NULL, 480000, NULL, 0, 19200, 7200, 0.00, 0.00, 0.00, 0.00, 0.00, 0.00, 0.00, 0.00, 0.00),
  (432, 4, '20', NULL, NULL, NULL, 720000, NULL, 0, 28800, 10800, 0.00, 0.00, 0.00, 0.00, 0.00, 0.00, 0.00, 0.00, 0.00),
  (432, 5, '30', NULL, NULL, NULL, 950000, NULL, 0, 38000, 14250, 0.00, 0.00, 0.00, 0.00, 0.00, 0.00, 0.00, 0.00, 0.00),
  (433, 1, '10', NULL, NULL, NULL, 220000, NULL, 0, 8800, 3300, 0.00, 0.00, 0.00, 0.00, 0.00, 0.00, 0.00, 0.00, 0.00),
  (433, 2, '25', NULL, NULL, NULL, 280000, NULL, 0, 11200, 4200, 0.00, 0.00, 0.00, 0.00, 0.00, 0.00, 0.00, 0.00, 0.00),
  (433, 3, '50', NULL, NULL, NULL, 350000, NULL, 0, 14000, 5250, 0.00, 0.00, 0.00, 0.00, 0.00, 0.00, 0.00, 0.00, 0.00),
  (433, 4, '100', NULL, NULL, NULL, 460000, NULL, 0, 18400, 6900, 0.00, 0.00, 0.00, 0.00, 0.00, 0.00, 0.00, 0.00, 0.00),
  (433, 5, '200', NULL, NULL, NULL, 620000, NULL, 0, 24800, 9300, 0.00, 0.00, 0.00, 0.00, 0.00, 0.00, 0.00, 0.00, 0.00),
  (422, 1, '95', NULL, NULL, NULL, 280000, NULL, 0, 11200, 4200, 0.50, 0.00, 0.00, 0.00, 0.00, 0.00, 0.00, 0.00, 0.00),
  (422, 2, '190', NULL, NULL, NULL, 350000, NULL, 0, 14000, 5250, 0.70, 0.00, 0.00, 0.00, 0.00, 0.00, 0.00, 0.00, 0.00),
  (422, 3, '390', NULL, NULL, NULL, 480000, NULL, 0, 19200, 7200, 1.00, 0.00, 0.00, 0.00, 0.00, 0.00, 0.00, 0.00, 0.00),
  (422, 4, '490', NULL, NULL, NULL, 560000, NULL, 0, 22400, 8400, 1.20, 0.00, 0.00, 0.00, 0.00, 0.00, 0.00, 0.00, 0.00),
  (422, 5, '950', NULL, NULL, NULL, 850000, NULL, 0, 34000, 12750, 1.80, 0.00, 0.00, 0.00, 0.00, 0.00, 0.00, 0.00, 0.00),
  (501, 1, '1', NULL, NULL, NULL, 50000, NULL, 0, 2000, 750, 0.00, 0.00, 0.00, 0.00, 0.00, 0.00, 0.00, 0.00, 0.00),
  (502, 1, '1', NULL, NULL, NULL, 60000, NULL, 0, 2400, 900, 0.00, 0.00, 0.00, 0.00, 0.00, 0.00, 0.00, 0.00, 0.00),
  (511, 1, '1', NULL, NULL, NULL, 25000, NULL, 0, 1000, 375, 0.00, 0.00, 0.00, 0.00, 0.00, 0.00, 0.00, 0.00, 0.00);

-- Total heat exchangers by the outdoor air they treat (m³/h, Kikaku1),
-- with the input of their two fans (transport electricity) and prices from
-- makers' published series of ceiling-concealed and floor-standing units.
INSERT INTO "BuzaiKikaku" ("BuzaiIDL", "KikakuID", "Kikaku1", "Kikaku2", "Kikaku3", "Kikaku4", "Tanka1", "Tanka2", "HoonTosouHi", "TekkyoHi", "SyuuzenHi", "SecchiMenseki", "TeikakuSyuturyoku", "EnergySyouhiryou11", "EnergySyouhiryou12", "EnergySyouhiryou13", "EnergySyouhiryou21", "EnergySyouhiryou22", "EnergySyouhiryou31", "EnergySyouhiryou32") VALUES
  (401, 1, '250', NULL, NULL, NULL, 350000, NULL, 0, 14000, 5200, 0.00, 0.12, 0.00, 0.00, 0.12, 0.00, 0.00, 0.00, 0.00),
  (401, 2, '500', NULL, NULL, NULL, 480000, NULL, 0, 19200, 7200, 0.00, 0.20, 0.00, 0.00, 0.20, 0.00, 0.00, 0.00, 0.00),
  (401, 3, '800', NULL, NULL, NULL, 650000, NULL, 0, 26000, 9750, 0.00, 0.35, 0.00, 0.00, 0.35, 0.00, 0.00, 0.00, 0.00),
  (401, 4, '1000', NULL, NULL, NULL, 780000, NULL, 0, 31200, 11700, 0.00, 0.45, 0.00, 0.00, 0.45, 0.00, 0.00, 0.00, 0.00),
  (401, 5, '1500', NULL, NULL, NULL, 1100000, NULL, 0, 44000, 16500, 1.20, 0.70, 0.00, 0.00, 0.70, 0.00, 0.00, 0.00, 0.00),
  (401, 6, '2000', NULL, NULL, NULL, 1450000, NULL, 0, 58000, 21750, 1.50, 0.90, 0.00, 0.00, 0.90, 0.00, 0.00, 0.00, 0.00),
  (401, 7, '3000', NULL, NULL, NULL, 2100000, NULL, 0, 84000, 31500, 2.00, 1.40, 0.00, 0.00, 1.40, 0.00, 0.00, 0.00, 0.00);
