-- Energy tariffs: electricity, town gas, oil and water, all before tax.
--
-- Sample figures of the structure and size that Japanese utilities publish:
-- an electric power company's high-voltage commercial tariff table (basic
-- charge per kW of contract power, energy charge per kWh in summer and in
-- the other seasons, a thermal-storage night discount), a city-gas company's
-- general, air-conditioning and large-volume contract tables (fixed and
-- flow-based basic charges, volume charge per m3 by monthly, seasonal or
-- yearly usage block), fuel oil retail price surveys (heating values from the
-- energy-saving act's standard table) and a city waterworks bureau's
-- water-supply and sewerage tariffs (basic charge by meter bore, volume
-- charge per m3 by monthly block). Names keep within the record widths of the
-- project's tariff copy: supplier 20 bytes, band and block names 10,
-- contract names 22, conditions 60, oil and water names 22.

-- electricity suppliers: summer, other season (0 = one season all year),
-- night-discount hours and rates
INSERT INTO "DenkiGaisya" ("DenkiGaisyaID", "DenkiGaisyaName", "Kikan11", "Kikan12", "Kikan21", "Kikan22",
  "YakanWaribikiJikan1", "YakanWaribikiJikan2", "YakanWaribikiRitu1", "YakanWaribikiRitu2") VALUES
  (1, 'サンプル電力',     7,  9, 10, 6, 22, 8, 0.250, 0.200),
  (2, 'サンプル通年電力', 1, 12,  0, 0, 23, 7, 0.200, 0);

-- commercial power (kind 1): bands below a contract power in kW
INSERT INTO "DenkiRyoukin" ("DenkiGaisyaID", "DenkiKeiyakuID", "TekiyouKeiyakuDenryoku", "DenkiKeiyakuName",
  "KihonRyoukin", "DenkiRyoukin1", "DenkiRyoukin2") VALUES
  (1, 1,      500, '高圧小口', 1800, 18.50, 17.40),
  (1, 1,     2000, '高圧大口', 1950, 17.60, 16.50),
  (1, 1, 99999999, '特別高圧', 1900, 16.80, 15.70),
  (2, 1,      500, '高圧小口', 1750, 17.90, 0),
  (2, 1, 99999999, '高圧大口', 1880, 17.10, 0);

-- gas suppliers: the other period and the winter period
INSERT INTO "GasGaisya" ("GasGaisyaID", "GasGaisyaName", "Kikan11", "Kikan12", "Kikan21", "Kikan22") VALUES
  (1, 'サンプルガス', 4, 11, 12, 3);

-- districts by the calorific value of their gas, MJ/m3
INSERT INTO "GasChiku" ("GasGaisyaID", "GasChikuID", "GasChiku") VALUES
  (1, 1, 45),
  (1, 2, 46.04655);

-- contract kinds; usage unit of the blocks per period: 1 m3/月, 2 m3/年, 3 m3/期間
INSERT INTO "GasKeiyaku" ("GasGaisyaID", "GasKeiyakuID", "GasKeiyakuName", "TekiyouJyouken",
  "ShiyouryouTaniID1", "ShiyouryouTaniID2") VALUES
  (1, 1, '一般契約',   '他の契約に該当しない場合', 1, 1),
  (1, 2, '空調用契約', '冷暖房にガスを使用する場合', 3, 3),
  (1, 3, '大口契約',   '年間使用量が10万m3以上の場合', 2, 2);

-- rate blocks: supplier, district, contract, period (1 other, 2 winter), upper usage bound
INSERT INTO "GasRyoukin" ("GasGaisyaID", "GasChikuID", "GasKeiyakuID", "RyoukinKikanID", "ShiyouryouKukaku",
  "KubunName", "TeigakuKihonRyoukin", "RyuuryouKihonRyoukin", "JyuuryouRyoukin") VALUES
  (1, 1, 1, 1,       20, 'A',   759,   0, 145.31),
  (1, 1, 1, 1,       80, 'B',  1056,   0, 130.46),
  (1, 1, 1, 1,      200, 'C',  1232,   0, 128.26),
  (1, 1, 1, 1,      500, 'D',  1892,   0, 124.96),
  (1, 1, 1, 1,      800, 'E',  6292,   0, 116.16),
  (1, 1, 1, 1, 99999999, 'F', 12452,   0, 108.46),
  (1, 1, 2, 1,     4000, 'A', 12000,   0, 95.00),
  (1, 1, 2, 1, 99999999, 'B', 33000,   0, 89.75),
  (1, 1, 3, 1,   300000, 'A', 25000, 850, 85.40),
  (1, 1, 3, 1, 99999999, 'B', 25000, 780, 80.20),
  (1, 1, 1, 2,       20, 'A',   759,   0, 145.31),
  (1, 1, 1, 2,       80, 'B',  1056,   0, 130.46),
  (1, 1, 1, 2,      200, 'C',  1232,   0, 128.26),
  (1, 1, 1, 2,      500, 'D',  1892,   0, 124.96),
  (1, 1, 1, 2,      800, 'E',  6292,   0, 116.16),
  (1, 1, 1, 2, 99999999, 'F', 12452,   0, 108.46),
  (1, 1, 2, 2,     2000, 'A', 12000,   0, 118.50),
  (1, 1, 2, 2, 99999999, 'B', 33000,   0, 112.30),
  (1, 1, 3, 2,   300000, 'A', 25000, 850, 95.60),
  (1, 1, 3, 2, 99999999, 'B', 25000, 780, 89.90),
  (1, 2, 1, 1,       20, 'A',   759,   0, 148.65),
  (1, 2, 1, 1,       80, 'B',  1056,   0, 133.46),
  (1, 2, 1, 1,      200, 'C',  1232,   0, 131.21),
  (1, 2, 1, 1,      500, 'D',  1892,   0, 127.83),
  (1, 2, 1, 1,      800, 'E',  6292,   0, 118.83),
  (1, 2, 1, 1, 99999999, 'F', 12452,   0, 110.95),
  (1, 2, 2, 1,     4000, 'A', 12000,   0, 97.18),
  (1, 2, 2, 1, 99999999, 'B', 33000,   0, 91.81),
  (1, 2, 3, 1,   300000, 'A', 25000, 850, 87.36),
  (1, 2, 3, 1, 99999999, 'B', 25000, 780, 82.04),
  (1, 2, 1, 2,       20, 'A',   759,   0, 148.65),
  (1, 2, 1, 2,       80, 'B',  1056,   0, 133.46),
  (1, 2, 1, 2,      200, 'C',  1232,   0, 131.21),
  (1, 2, 1, 2,      500, 'D',  1892,   0, 127.83),
  (1, 2, 1, 2,      800, 'E',  6292,   0, 118.83),
  (1, 2, 1, 2, 99999999, 'F', 12452,   0, 110.95),
  (1, 2, 2, 2,     2000, 'A', 12000,   0, 121.23),
  (1, 2, 2, 2, 99999999, 'B', 33000,   0, 114.88),
  (1, 2, 3, 2,   300000, 'A', 25000, 850, 97.80),
  (1, 2, 3, 2, 99999999, 'B', 25000, 780, 91.97);

-- oil kinds: heating value MJ/L, unit price yen/L
INSERT INTO "AburaRyoukin" ("AburaTypeID", "AburaName", "Hatuneturyou", "Tanka") VALUES
  (1, '灯油',   37, 110),
  (2, 'Ａ重油', 39,  95),
  (3, 'Ｃ重油', 41,  85);

-- water basic charges by meter bore, yen per month: supply, sewerage
INSERT INTO "MizuKihonRyoukin" ("KihonRyoukinID", "KihonRyoukinName", "KihonRyoukin1", "KihonRyoukin2") VALUES
  (1, '口径13mm',   1600,  960),
  (2, '口径20mm',   2300,  960),
  (3, '口径25mm',   3400,  960),
  (4, '口径40mm',   7900, 1600),
  (5, '口径50mm',  12600, 2800),
  (6, '口径75mm',  27000, 5600),
  (7, '口径100mm', 43000, 9200);

-- water volume charges by monthly volume up to the bracket, yen per m3: supply, sewerage
INSERT INTO "MizuJyuuryouRyoukin" ("ShiyouryouKukaku", "JyuuryouRyoukin1", "JyuuryouRyoukin2") VALUES
  (   100, 250, 150),
  (  1000, 330, 220),
  (999999, 400, 280);
