-- Climate regions: design outdoor conditions, monthly climate, daily
-- temperature profiles and the monthly atmospheric transmittance.
--
-- Cooling design: the daily maximum is the 2.5 % exceedance design dry bulb
-- (June to September, 14 h) of the national building-services design
-- standard; the humidity is the absolute humidity [g/kg(DA)] at that dry
-- bulb and its design relative humidity; the daily minimum is the morning
-- low of such a day. Heating design: the January mean daily minimum and
-- maximum less the spread of a 2.5 % cold day; humidity at the minimum.
-- Monthly rows: climatological normals 1991-2020 of the Japan Meteorological
-- Agency (mean daily maximum and minimum, mean relative humidity); the
-- sunshine ratio is the normal sunshine duration over the astronomically
-- possible duration at the station's latitude.
-- Seasons: 1 spring, 2 summer, 3 autumn, 4 winter.

INSERT INTO "KisyouChiku" ("ChikuID", "ChikuName", "Ido", "Keido", "SekkeiOndoMinDB1", "SekkeiOndoMaxDB1",
  "SekkeiOndoX1", "SekkeiOndoMinDB2", "SekkeiOndoMaxDB2", "SekkeiOndoX2", "HendourituID1", "HendourituID2") VALUES
  (1, '札幌', 43.06, 141.33, 21.5, 30.7, 16.5, -10.5, -3.5, 1.1, 1, 1),
  (2, '仙台', 38.26, 140.90, 24.0, 32.9, 18.7, -5.5, 2.5, 1.5, 1, 1),
  (3, '東京', 35.69, 139.75, 26.5, 34.8, 20.4, -2.0, 6.5, 1.6, 1, 1),
  (4, '名古屋', 35.17, 136.97, 26.0, 35.4, 18.4, -3.0, 5.5, 1.8, 1, 1),
  (5, '大阪', 34.68, 135.52, 27.0, 34.9, 18.8, -1.0, 6.0, 1.9, 1, 1),
  (6, '福岡', 33.58, 130.38, 26.5, 35.1, 20.5, -0.5, 6.5, 2.2, 1, 1),
  (7, '那覇', 26.21, 127.69, 27.5, 32.9, 22.6, 10.5, 16.0, 4.7, 2, 2);

-- 札幌
INSERT INTO "KisyouChikuMeisai" ("ChikuID", "Tuki", "TukiHeikinMinDB", "TukiHeikinMaxDB",
  "TukiHeikinRH", "KisetuID", "KuucyouFLG", "NissyouRitu") VALUES
  (1,  1,  -6.4,  -0.4, 69.0, 4, 1,  31),
  (1,  2,  -6.2,   0.4, 68.0, 4, 1,  35),
  (1,  3,  -2.4,   4.5, 64.0, 4, 1,  39),
  (1,  4,   3.4,  11.7, 60.0, 4, 1,  44),
  (1,  5,   9.0,  17.9, 66.0, 1, 1,  44),
  (1,  6,  13.4,  21.8, 74.0, 1, 0,  39),
  (1,  7,  17.9,  25.4, 76.0, 2, 1,  36),
  (1,  8,  19.1,  26.4, 75.0, 2, 1,  39),
  (1,  9,  14.8,  22.8, 72.0, 3, 0,  43),
  (1, 10,   8.0,  16.4, 68.0, 3, 1,  43),
  (1, 11,   1.6,   8.7, 68.0, 4, 1,  34),
  (1, 12,  -4.0,   2.0, 69.0, 4, 1,  29);

-- 仙台
INSERT INTO "KisyouChikuMeisai" ("ChikuID", "Tuki", "TukiHeikinMinDB", "TukiHeikinMaxDB",
  "TukiHeikinRH", "KisetuID", "KuucyouFLG", "NissyouRitu") VALUES
  (2,  1,  -1.7,   5.6, 66.0, 4, 1,  49),
  (2,  2,  -1.4,   6.6, 64.0, 4, 1,  52),
  (2,  3,   1.0,  10.0, 63.0, 4, 1,  48),
  (2,  4,   5.8,  15.6, 65.0, 1, 1,  49),
  (2,  5,  11.4,  20.5, 73.0, 1, 0,  43),
  (2,  6,  15.8,  23.2, 81.0, 2, 1,  32),
  (2,  7,  20.1,  26.8, 84.0, 2, 1,  28),
  (2,  8,  21.6,  28.3, 81.0, 2, 1,  34),
  (2,  9,  18.0,  25.1, 79.0, 2, 1,  35),
  (2, 10,  11.7,  19.8, 72.0, 3, 0,  43),
  (2, 11,   5.3,  13.9, 67.0, 3, 1,  48),
  (2, 12,   0.6,   8.3, 66.0, 4, 1,  46);

-- 東京
INSERT INTO "KisyouChikuMeisai" ("ChikuID", "Tuki", "TukiHeikinMinDB", "TukiHeikinMaxDB",
  "TukiHeikinRH", "KisetuID", "KuucyouFLG", "NissyouRitu") VALUES
  (3,  1,   1.2,   9.8, 51.0, 4, 1,  62),
  (3,  2,   2.1,  10.9, 52.0, 4, 1,  56),
  (3,  3,   5.0,  14.2, 57.0, 4, 1,  47),
  (3,  4,   9.8,  19.4, 62.0, 1, 1,  46),
  (3,  5,  14.6,  23.6, 68.0, 1, 1,  41),
  (3,  6,  18.5,  26.1, 75.0, 2, 1,  28),
  (3,  7,  22.4,  29.9, 76.0, 2, 1,  34),
  (3,  8,  23.5,  31.3, 74.0, 2, 1,  42),
  (3,  9,  20.3,  27.5, 75.0, 2, 1,  34),
  (3, 10,  14.8,  22.0, 71.0, 3, 1,  37),
  (3, 11,   8.8,  16.7, 64.0, 3, 1,  49),
  (3, 12,   3.8,  12.0, 56.0, 4, 1,  58);

-- 名古屋
INSERT INTO "KisyouChikuMeisai" ("ChikuID", "Tuki", "TukiHeikinMinDB", "TukiHeikinMaxDB",
  "TukiHeikinRH", "KisetuID", "KuucyouFLG", "NissyouRitu") VALUES
  (4,  1,   0.8,   9.1, 64.0, 4, 1,  58),
  (4,  2,   1.3,  10.4, 60.0, 4, 1,  59),
  (4,  3,   4.3,  14.2, 59.0, 4, 1,  55),
  (4,  4,   9.3,  19.8, 60.0, 1, 1,  52),
  (4,  5,  14.4,  24.6, 65.0, 1, 1,  48),
  (4,  6,  18.9,  27.6, 72.0, 2, 1,  36),
  (4,  7,  23.0,  31.5, 74.0, 2, 1,  37),
  (4,  8,  24.1,  33.1, 70.0, 2, 1,  50),
  (4,  9,  20.3,  29.2, 71.0, 2, 1,  44),
  (4, 10,  14.3,  23.3, 68.0, 3, 1,  49),
  (4, 11,   8.1,  17.2, 66.0, 3, 1,  52),
  (4, 12,   3.0,  11.7, 65.0, 4, 1,  55);

-- 大阪
INSERT INTO "KisyouChikuMeisai" ("ChikuID", "Tuki", "TukiHeikinMinDB", "TukiHeikinMaxDB",
  "TukiHeikinRH", "KisetuID", "KuucyouFLG", "NissyouRitu") VALUES
  (5,  1,   2.8,   9.7, 61.0, 4, 1,  47),
  (5,  2,   3.0,  10.5, 60.0, 4, 1,  46),
  (5,  3,   5.7,  14.1, 59.0, 4, 1,  47),
  (5,  4,  10.6,  19.9, 59.0, 1, 1,  49),
  (5,  5,  15.7,  25.0, 62.0, 1, 1,  47),
  (5,  6,  20.1,  28.0, 68.0, 2, 1,  36),
  (5,  7,  24.3,  31.8, 70.0, 2, 1,  42),
  (5,  8,  25.3,  33.7, 66.0, 2, 1,  54),
  (5,  9,  21.6,  29.2, 67.0, 2, 1,  44),
  (5, 10,  15.6,  23.3, 64.0, 3, 1,  48),
  (5, 11,   9.6,  17.6, 63.0, 3, 1,  49),
  (5, 12,   4.8,  12.3, 62.0, 4, 1,  50);

-- 福岡
INSERT INTO "KisyouChikuMeisai" ("ChikuID", "Tuki", "TukiHeikinMinDB", "TukiHeikinMaxDB",
  "TukiHeikinRH", "KisetuID", "KuucyouFLG", "NissyouRitu") VALUES
  (6,  1,   3.5,  10.2, 63.0, 4, 1,  33),
  (6,  2,   4.1,  11.6, 63.0, 4, 1,  40),
  (6,  3,   6.8,  15.0, 65.0, 4, 1,  44),
  (6,  4,  11.1,  19.9, 65.0, 1, 1,  48),
  (6,  5,  15.7,  24.4, 69.0, 1, 1,  47),
  (6,  6,  20.1,  27.3, 76.0, 2, 1,  34),
  (6,  7,  24.5,  31.4, 76.0, 2, 1,  39),
  (6,  8,  25.0,  32.6, 73.0, 2, 1,  49),
  (6,  9,  21.4,  28.6, 73.0, 2, 1,  45),
  (6, 10,  15.6,  23.6, 67.0, 3, 1,  50),
  (6, 11,  10.2,  18.0, 66.0, 3, 1,  44),
  (6, 12,   5.4,  12.6, 64.0, 4, 1,  36);

-- 那覇
INSERT INTO "KisyouChikuMeisai" ("ChikuID", "Tuki", "TukiHeikinMinDB", "TukiHeikinMaxDB",
  "TukiHeikinRH", "KisetuID", "KuucyouFLG", "NissyouRitu") VALUES
  (7,  1,  14.9,  19.8, 67.0, 4, 1,  28),
  (7,  2,  15.2,  20.2, 70.0, 4, 1,  30),
  (7,  3,  16.6,  21.9, 71.0, 1, 1,  31),
  (7,  4,  19.0,  24.3, 75.0, 1, 1,  32),
  (7,  5,  21.8,  27.0, 79.0, 2, 1,  33),
  (7,  6,  24.8,  29.6, 83.0, 2, 1,  39),
  (7,  7,  26.6,  31.8, 78.0, 2, 1,  54),
  (7,  8,  26.5,  31.7, 77.0, 2, 1,  51),
  (7,  9,  25.5,  30.8, 75.0, 2, 1,  49),
  (7, 10,  23.4,  28.5, 70.0, 2, 1,  46),
  (7, 11,  20.4,  25.4, 69.0, 3, 1,  37),
  (7, 12,  16.7,  21.6, 66.0, 4, 1,  33);

-- Dimensionless daily temperature profiles: the hourly dry bulb is
-- minimum + (maximum - minimum) x factor; field n is the value at n - 1 h
-- (field 1 at midnight, field 15 at 14 h, the hour of the design maximum).
-- Cooling 1 follows the fraction-of-daily-range table of the ASHRAE
-- Handbook of Fundamentals; 2 is a profile for island climates (earlier
-- maximum, flatter night). Heating profiles have their minimum at sunrise.
INSERT INTO "MujigenNichiHendouritu" ("ReiDanKubun", "MujigenNichiHendourituID", "PatternName", "Hendouritu1", "Hendouritu2", "Hendouritu3",
  "Hendouritu4", "Hendouritu5", "Hendouritu6", "Hendouritu7", "Hendouritu8", "Hendouritu9",
  "Hendouritu10", "Hendouritu11", "Hendouritu12", "Hendouritu13", "Hendouritu14", "Hendouritu15",
  "Hendouritu16", "Hendouritu17", "Hendouritu18", "Hendouritu19", "Hendouritu20", "Hendouritu21",
  "Hendouritu22", "Hendouritu23", "Hendouritu24") VALUES
  (1, 1, '標準',
   0.13, 0.08, 0.04, 0.01, 0.00, 0.02, 0.07, 0.16, 0.29, 0.44, 0.61, 0.77, 0.89, 0.97, 1.00, 0.97, 0.90, 0.79, 0.66, 0.53, 0.42, 0.32, 0.24, 0.18),
  (1, 2, '海洋',
   0.20, 0.15, 0.10, 0.06, 0.03, 0.00, 0.05, 0.18, 0.35, 0.55, 0.72, 0.86, 0.95, 1.00, 0.98, 0.92, 0.82, 0.70, 0.58, 0.48, 0.40, 0.34, 0.29, 0.24),
  (2, 1, '標準',
   0.20, 0.15, 0.10, 0.06, 0.03, 0.01, 0.00, 0.04, 0.15, 0.32, 0.52, 0.70, 0.85, 0.96, 1.00, 0.95, 0.84, 0.70, 0.56, 0.45, 0.37, 0.31, 0.27, 0.23),
  (2, 2, '海洋',
   0.22, 0.17, 0.12, 0.08, 0.04, 0.01, 0.00, 0.06, 0.20, 0.40, 0.60, 0.78, 0.92, 1.00, 0.97, 0.90, 0.78, 0.65, 0.53, 0.44, 0.37, 0.32, 0.28, 0.25);

-- Atmospheric transmittance P (zenith value of Bouguer's law): clear design
-- days and the monthly mean, in the range of the noon transmittance normals
-- published for Japanese stations (clearer air in winter, haze and vapour
-- in summer); A lowers it away from noon: P(h) = Po + A x (h - 12)^2.
INSERT INTO "TaikitoukarituKeisuu" ("Tuki", "SekkeiPo", "HeikinPo", "A") VALUES
  ( 1, 0.760, 0.700, -0.0005),
  ( 2, 0.750, 0.680, -0.0005),
  ( 3, 0.720, 0.640, -0.0006),
  ( 4, 0.700, 0.610, -0.0008),
  ( 5, 0.680, 0.600, -0.0009),
  ( 6, 0.660, 0.570, -0.0010),
  ( 7, 0.660, 0.570, -0.0010),
  ( 8, 0.670, 0.580, -0.0010),
  ( 9, 0.690, 0.610, -0.0008),
  (10, 0.720, 0.640, -0.0006),
  (11, 0.740, 0.670, -0.0005),
  (12, 0.760, 0.700, -0.0005);
