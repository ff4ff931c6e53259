-- Heat-source types, their allowed cooling/heating pairs, the equipment
-- classes each pair brings, and the equipment kinds behind those classes.
--
-- The families and classes follow the equipment groupings of Japanese HVAC
-- design handbooks and manufacturers' catalogue categories: heat-source
-- machines (absorption chiller-heaters, air-cooled heat-pump chillers,
-- water-cooled chillers, steam boilers, ice-storage units, multi-split
-- outdoor units), cooling towers and pumps, air handlers, fan-coil units,
-- multi-split indoor units, outdoor-air units, total-heat exchangers and
-- thermal-storage tanks. Installation positions are the usual ones for each
-- kind (towers outdoors or on the roof, chillers and boilers in a plant room
-- above or below ground, air-cooled machines outdoors, terminal units in
-- the rooms). Renewal periods are the 15 years of the statutory useful life
-- of building HVAC equipment (13 for packaged units).
--
-- Class codes: six digits, two per tree level; a four-digit row is the
-- family and its classes number from "00" without gaps. A class's energy is
-- the main energy of its equipment kind, so a family lists one class per
-- energy it can burn.

INSERT INTO "EnergyType" ("EnergyID", "EnergyName") VALUES
  (1, '電気'),
  (2, '都市ガス'),
  (3, 'A重油');

-- NetugenSystemKubunID: 1 central plant, 5 multi-split outdoor units feeding
-- indoor units in the rooms through refrigerant pipes (the initial cost lays
-- their pipes along the rooms and their drains by this class), 6 the heat
-- pumps of each air-conditioning system on a water loop, whose central
-- boiler keeps the loop warm and whose cooling tower takes its heat away;
-- 0 for "none".
INSERT INTO "NetugenSystem" ("NetugenSystemID", "NetugenSystemName", "BunruiCode", "NetugenSystemKubunID") VALUES
  (0, 'なし',                 NULL,   0),
  (1, '空冷ヒートポンプチラー', '0001', 1),
  (2, '水冷チラー',            '0002', 1),
  (3, '吸収式冷温水機',        '0000', 1),
  (4, '蒸気ボイラ',            '0051', 1),
  (5, '氷蓄熱ユニット',        '0007', 5),
  (6, 'ビル用マルチ',          '0011', 5),
  (7, '水熱源ヒートポンプ',    '0012', 6);

-- Allowed pairs, class 1 central plant, 2 heating only, 5 multi-split, 6
-- water loop (heat pumps on each floor cooling and heating from the loop, a
-- boiler heating it, a cooling tower cooling it).
INSERT INTO "NetugenSystemData" ("NetugenSystemID1", "NetugenEnergyID1", "NetugenSystemID2", "NetugenEnergyID2",
                                 "NetugenSystemKubunID") VALUES
  (0, 0, 4, 2, 2),
  (0, 0, 4, 3, 2),
  (1, 1, 1, 1, 1),
  (2, 1, 0, 0, 1),
  (2, 1, 4, 2, 1),
  (2, 1, 4, 3, 1),
  (3, 2, 3, 2, 1),
  (3, 3, 3, 3, 1),
  (5, 1, 5, 1, 5),
  (6, 1, 6, 1, 5),
  (7, 1, 4, 2, 6),
  (7, 1, 4, 3, 6);

-- Equipment kinds. SecchiIchi bits: 1 outdoor, 2 indoor, 4 roof, 8 floors
-- above ground, 16 basement, 32 each floor, 64 each room.
-- KikakuNameID/KikakuTaniID 1 to 5: the captions and units of the kind's
-- specification values (75_equipment.sql); 0 for none. Tanks are renewed
-- after 20 years; the unit-price factors reflect the usual discount on
-- catalogue prices of each trade.
INSERT INTO "Buzai" ("BuzaiIDL", "BuzaiName", "SuuryouTani", "KoushinNensuu", "MainEnergyID", "SecchiIchi",
                     "TankaKakeritu",
                     "KikakuNameID1", "KikakuNameID2", "KikakuNameID3", "KikakuNameID4", "KikakuNameID5",
                     "KikakuTaniID1", "KikakuTaniID2", "KikakuTaniID3", "KikakuTaniID4", "KikakuTaniID5") VALUES
  (101, '吸収式冷温水機(ガス)',     '台', 15, 2, 26,  95,  1, 2, 0, 0, 0,  1, 1, 0, 0, 0),
  (102, '吸収式冷温水機(油)',       '台', 15, 3, 26,  95,  1, 2, 0, 0, 0,  1, 1, 0, 0, 0),
  (111, '空冷ヒートポンプチラー',   '台', 15, 1, 13,  90,  1, 2, 0, 0, 0,  1, 1, 0, 0, 0),
  (121, '水冷チラー',               '台', 15, 1, 26,  95,  1, 0, 0, 0, 0,  1, 0, 0, 0, 0),
  (131, '蒸気ボイラ(ガス)',         '台', 15, 2, 26, 100,  0, 0, 0, 0, 0,  0, 0, 0, 0, 0),
  (132, '蒸気ボイラ(油)',           '台', 15, 3, 26, 100,  0, 0, 0, 0, 0,  0, 0, 0, 0, 0),
  (141, '氷蓄熱ユニット',           '台', 13, 1, 13, 100,  0, 0, 0, 0, 0,  0, 0, 0, 0, 0),
  (151, 'ビル用マルチ室外機',       '台', 13, 1, 45, 100,  0, 0, 0, 0, 0,  0, 0, 0, 0, 0),
  (161, '水熱源ヒートポンプ',       '台', 15, 1, 58, 100,  0, 0, 0, 0, 0,  0, 0, 0, 0, 0),
  (201, '開放式冷却塔',             '台', 15, 1,  5, 100, 31, 0, 0, 0, 0,  1, 0, 0, 0, 0),
  (202, '密閉式冷却塔',             '台', 15, 1,  5, 100, 31, 0, 0, 0, 0,  1, 0, 0, 0, 0),
  -- Pumps: connection size [A], flow [L/min], motor output [kW], head [m].
  (211, '冷温水ポンプ',             '台', 15, 1, 31,  90,  3, 4, 6, 5, 0,  2, 3, 1, 4, 0),
  (212, '冷却水ポンプ',             '台', 15, 1, 31,  90,  3, 4, 6, 5, 0,  2, 3, 1, 4, 0),
  (213, '2次ポンプ',                '台', 15, 1, 31,  90,  3, 4, 6, 5, 0,  2, 3, 1, 4, 0),
  (301, '空調機',                   '台', 15, 1, 62, 100,  0, 0, 0, 0, 0,  0, 0, 0, 0, 0),
  (311, '外調機',                   '台', 15, 1, 62, 100,  0, 0, 0, 0, 0,  0, 0, 0, 0, 0),
  (321, 'ファンコイル天井カセット形', '台', 15, 1, 66, 100,  0, 0, 0, 0, 0,  0, 0, 0, 0, 0),
  (322, 'ファンコイル天井埋込ダクト形', '台', 15, 1, 66, 100,  0, 0, 0, 0, 0,  0, 0, 0, 0, 0),
  (323, 'ファンコイル壁掛形',       '台', 15, 1, 66, 100,  0, 0, 0, 0, 0,  0, 0, 0, 0, 0),
  (324, 'ファンコイル床置形',       '台', 15, 1, 66, 100,  0, 0, 0, 0, 0,  0, 0, 0, 0, 0),
  (331, 'マルチ室内機天井カセット形', '台', 13, 1, 66, 100,  0, 0, 0, 0, 0,  0, 0, 0, 0, 0),
  (332, 'マルチ室内機天井埋込形',   '台', 13, 1, 66, 100,  0, 0, 0, 0, 0,  0, 0, 0, 0, 0),
  (333, 'マルチ室内機壁掛形',       '台', 13, 1, 66, 100,  0, 0, 0, 0, 0,  0, 0, 0, 0, 0),
  (401, '全熱交換器',               '台', 15, 1, 58, 100, 43, 0, 0, 0, 0, 42, 0, 0, 0, 0),
  -- The other air-side families a scheme can name (manufacturers' catalogue
  -- categories of air handlers, packaged and room units, desiccant units and
  -- water-source heat pumps); packaged and room units renew at 13 years.
  (302, 'コンパクト形空調機',       '台', 15, 1, 62, 100,  0, 0, 0, 0, 0,  0, 0, 0, 0, 0),
  (303, 'パッケージ形空調機',       '台', 13, 1, 62, 100,  0, 0, 0, 0, 0,  0, 0, 0, 0, 0),
  (304, 'デシカント空調機',         '台', 15, 1, 62, 100,  0, 0, 0, 0, 0,  0, 0, 0, 0, 0),
  (341, 'ルームエアコン壁掛形',     '台', 13, 1, 66, 100,  0, 0, 0, 0, 0,  0, 0, 0, 0, 0),
  (342, 'ルームエアコン天井カセット形', '台', 13, 1, 66, 100,  0, 0, 0, 0, 0,  0, 0, 0, 0, 0),
  (351, 'パッケージエアコン天井カセット形', '台', 13, 1, 66, 100,  0, 0, 0, 0, 0,  0, 0, 0, 0, 0),
  (352, 'パッケージエアコン天井吊形', '台', 13, 1, 66, 100,  0, 0, 0, 0, 0,  0, 0, 0, 0, 0),
  (353, 'パッケージエアコン床置形', '台', 13, 1, 66, 100,  0, 0, 0, 0, 0,  0, 0, 0, 0, 0),
  (361, '水熱源ヒートポンプ天井隠ぺい形', '台', 15, 1, 66, 100,  0, 0, 0, 0, 0,  0, 0, 0, 0, 0),
  (362, '水熱源ヒートポンプ床置形', '台', 15, 1, 66, 100,  0, 0, 0, 0, 0,  0, 0, 0, 0, 0),
  (501, '水蓄熱槽',                 'm3', 20, 1, 18, 100, 33, 0, 0, 0, 0, 31, 0, 0, 0, 0),
  (502, '氷蓄熱槽',                 'm3', 20, 1, 18, 100, 33, 0, 0, 0, 0, 31, 0, 0, 0, 0),
  -- Other equipment and auxiliary works: a plate heat exchanger between two
  -- water circuits, the underground and service tanks of oil-fired plant,
  -- and the concrete foundations of the equipment installed indoors, priced
  -- by its installation area.
  (411, '水熱交換器',               '台', 15, 0, 26, 100, 32, 0, 0, 0, 0,  1, 0, 0, 0, 0),
  (421, '地下オイルタンク',         '基', 20, 0, 17, 100, 33, 0, 0, 0, 0, 32, 0, 0, 0, 0),
  (422, 'オイルサービスタンク',     '基', 20, 0, 26, 100, 33, 0, 0, 0, 0, 32, 0, 0, 0, 0),
  -- Humidifiers of the air handlers, by humidifying capacity [kg/h]: the
  -- electrode kind runs on electricity, the vaporizing kind on the supply
  -- water, the steam kind on steam from a boiler.
  (431, '電極式加湿器',             '台', 10, 1, 62, 100, 35, 0, 0, 0, 0, 63, 0, 0, 0, 0),
  (432, '気化式加湿器',             '台', 10, 0, 62, 100, 35, 0, 0, 0, 0, 63, 0, 0, 0, 0),
  (433, '蒸気式加湿器',             '台', 15, 0, 62, 100, 35, 0, 0, 0, 0, 63, 0, 0, 0, 0),
  (511, '機器基礎',                 'm2', 30, 0,  2, 100, 34, 0, 0, 0, 0, 33, 0, 0, 0, 0);

-- Families (four digits, no equipment kind) and their classes.
-- ReiDanKubunID: 1 cooling, 2 heating, 3 both. KoujiID: the construction
-- type (KoujiType below); 1 equipment work, whose lump sum is delivery and
-- installation, 8 thermal-storage tank work, 9 auxiliary work.
INSERT INTO "BuzaiBunrui" ("BunruiCode", "BuzaiIDL", "BunruiName", "BunruiNameShort", "Path", "ReiDanKubunID",
                           "KoujiID") VALUES
  ('0000',   NULL, '吸収式冷温水機',                 '吸収式冷温水機',   '0000',   3, 1),
  ('000000', 101,  '吸収式冷温水機(ガス)',           '吸収式(ガス)',     '000000', 3, 1),
  ('000001', 102,  '吸収式冷温水機(油)',             '吸収式(油)',       '000001', 3, 1),
  ('0001',   NULL, '空冷ヒートポンプチラー',         '空冷HPチラー',     '0001',   3, 1),
  ('000100', 111,  '空冷ヒートポンプチラー',         '空冷HPチラー',     '000100', 3, 1),
  ('0002',   NULL, '水冷チラー',                     '水冷チラー',       '0002',   1, 1),
  ('000200', 121,  '水冷チラー',                     '水冷チラー',       '000200', 1, 1),
  ('0007',   NULL, '氷蓄熱ユニット',                 '氷蓄熱ユニット',   '0007',   3, 1),
  ('000700', 141,  '氷蓄熱ユニット',                 '氷蓄熱ユニット',   '000700', 3, 1),
  ('0011',   NULL, 'ビル用マルチ',                   'ビル用マルチ',     '0011',   3, 1),
  ('001100', 151,  'ビル用マルチ室外機',             'マルチ室外機',     '001100', 3, 1),
  ('0012',   NULL, '水熱源ヒートポンプ',             '水熱源HP',         '0012',   3, 1),
  ('001200', 161,  '水熱源ヒートポンプ',             '水熱源HP',         '001200', 3, 1),
  ('0051',   NULL, '蒸気ボイラ',                     '蒸気ボイラ',       '0051',   2, 1),
  ('005100', 131,  '蒸気ボイラ(ガス)',               '蒸気ボイラ(ガス)', '005100', 2, 1),
  ('005101', 132,  '蒸気ボイラ(油)',                 '蒸気ボイラ(油)',   '005101', 2, 1),
  ('0100',   NULL, '冷却塔',                         '冷却塔',           '0100',   1, 1),
  ('010000', 201,  '開放式冷却塔',                   '開放式冷却塔',     '010000', 1, 1),
  ('010001', 202,  '密閉式冷却塔',                   '密閉式冷却塔',     '010001', 1, 1),
  -- Pumps by the circuit they serve: "0101" the cooling source's water,
  -- "0102" the heating source's, "0103" the water of one source for cooling
  -- and heating. In each family "..00" is the primary pump of a one-pump
  -- system, "..01" of a two-pump system, "..02" the source's pump with
  -- thermal storage, "..03"/"..04" the pumps on the storage tank's side;
  -- "010305" the secondary pump of a two-pump system.
  ('0101',   NULL, '冷水ポンプ',                     '冷水ポンプ',       '0101',   1, 1),
  ('010100', 211,  '冷水ポンプ',                     '冷水ポンプ',       '010100', 1, 1),
  ('010101', 211,  '冷水1次ポンプ',                  '冷水1次ポンプ',    '010101', 1, 1),
  ('010102', 211,  '冷水ポンプ(蓄熱)',               '冷水ポンプ(蓄熱)', '010102', 1, 1),
  ('010103', 214,  '蓄熱槽冷水ポンプ',               '蓄熱槽冷水ポンプ', '010103', 1, 1),
  ('010104', 214,  '蓄熱槽冷水1次ポンプ',            '蓄熱槽冷水1次',    '010104', 1, 1),
  ('0102',   NULL, '温水ポンプ',                     '温水ポンプ',       '0102',   2, 1),
  ('010200', 211,  '温水ポンプ',                     '温水ポンプ',       '010200', 2, 1),
  ('010201', 211,  '温水1次ポンプ',                  '温水1次ポンプ',    '010201', 2, 1),
  ('010202', 211,  '温水ポンプ(蓄熱)',               '温水ポンプ(蓄熱)', '010202', 2, 1),
  ('0103',   NULL, '冷温水ポンプ',                   '冷温水ポンプ',     '0103',   3, 1),
  ('010300', 211,  '冷温水ポンプ',                   '冷温水ポンプ',     '010300', 3, 1),
  ('010301', 211,  '冷温水1次ポンプ',                '冷温水1次ポンプ',  '010301', 3, 1),
  ('010302', 211,  '冷温水ポンプ(蓄熱)',             '冷温水ポンプ(蓄熱)', '010302', 3, 1),
  ('010303', 214,  '蓄熱槽冷温水ポンプ',             '蓄熱槽冷温水ポンプ', '010303', 3, 1),
  ('010304', 214,  '蓄熱槽冷温水1次ポンプ',          '蓄熱槽冷温水1次',  '010304', 3, 1),
  ('010305', 213,  '冷温水2次ポンプ',                '冷温水2次ポンプ',  '010305', 3, 1),
  ('0200',   NULL, '空調機',                         '空調機',           '0200',   3, 1),
  ('020000', 301,  '空調機',                         '空調機',           '020000', 3, 1),
  ('0201',   NULL, '外調機',                         '外調機',           '0201',   3, 1),
  ('020100', 311,  '外調機',                         '外調機',           '020100', 3, 1),
  ('0202',   NULL, 'ファンコイルユニット',           'ファンコイル',     '0202',   3, 1),
  ('020200', 321,  'ファンコイルユニット天井カセット形', '天井カセット形', '020200', 3, 1),
  ('020201', 322,  'ファンコイルユニット天井埋込ダクト形', '天井埋込ダクト形', '020201', 3, 1),
  ('020202', 323,  'ファンコイルユニット壁掛形',     '壁掛形',           '020202', 3, 1),
  ('020203', 324,  'ファンコイルユニット床置形',     '床置形',           '020203', 3, 1),
  ('0203',   NULL, 'コンパクト形空調機',             'コンパクト空調機', '0203',   3, 1),
  ('020300', 302,  'コンパクト形空調機',             'コンパクト空調機', '020300', 3, 1),
  ('0204',   NULL, 'パッケージ形空調機',             'パッケージ',       '0204',   3, 1),
  ('020400', 303,  'パッケージ形空調機',             '床置形',           '020400', 3, 1),
  ('0205',   NULL, 'ビル用マルチ室内機',             'マルチ室内機',     '0205',   3, 1),
  ('020500', 331,  'ビル用マルチ室内機天井カセット形', '天井カセット形', '020500', 3, 1),
  ('020501', 332,  'ビル用マルチ室内機天井埋込形',   '天井埋込形',       '020501', 3, 1),
  ('020502', 333,  'ビル用マルチ室内機壁掛形',       '壁掛形',           '020502', 3, 1),
  ('0206',   NULL, 'ルームエアコン',                 'ルームエアコン',   '0206',   3, 1),
  ('020600', 341,  'ルームエアコン壁掛形',           '壁掛形',           '020600', 3, 1),
  ('020601', 342,  'ルームエアコン天井カセット形',   '天井カセット形',   '020601', 3, 1),
  ('0207',   NULL, 'パッケージエアコン室内機',       'パッケージ室内機', '0207',   3, 1),
  ('020700', 351,  'パッケージエアコン天井カセット形', '天井カセット形', '020700', 3, 1),
  ('020701', 352,  'パッケージエアコン天井吊形',     '天井吊形',         '020701', 3, 1),
  ('020702', 353,  'パッケージエアコン床置形',       '床置形',           '020702', 3, 1),
  ('0208',   NULL, 'デシカント空調機',               'デシカント空調機', '0208',   3, 1),
  ('020800', 304,  'デシカント空調機',               'デシカント空調機', '020800', 3, 1),
  ('0209',   NULL, '水熱源ヒートポンプユニット',     'ヒートポンプユニット', '0209', 3, 1),
  ('020900', 361,  '水熱源ヒートポンプ天井隠ぺい形', '天井隠ぺい形',     '020900', 3, 1),
  ('020901', 362,  '水熱源ヒートポンプ床置形',       '床置形',           '020901', 3, 1),
  ('0300',   NULL, '熱交換器',                       '熱交換器',         '0300',   3, 1),
  ('030000', 411,  '水熱交換器',                     '水熱交換器',       '030000', 3, 1),
  ('0301',   NULL, '全熱交換器',                     '大型全熱交',       '0301',   3, 1),
  ('030100', 401,  '全熱交換器',                     '大型全熱交',       '030100', 3, 1),
  ('0303',   NULL, 'オイルタンク',                   'オイルタンク',     '0303',   3, 1),
  ('030300', 421,  '地下オイルタンク',               '地下オイルタンク', '030300', 3, 1),
  ('030301', 422,  'オイルサービスタンク',           'サービスタンク',   '030301', 3, 1),
  ('0304',   NULL, '加湿器',                         '加湿器',           '0304',   2, 1),
  ('030400', 431,  '電極式加湿器',                   '電極式加湿器',     '030400', 2, 1),
  ('030401', 432,  '気化式加湿器',                   '気化式加湿器',     '030401', 2, 1),
  ('030402', 433,  '蒸気式加湿器',                   '蒸気式加湿器',     '030402', 2, 1),
  ('0500',   NULL, '蓄熱槽',                         '蓄熱槽',           '0500',   3, 8),
  ('050000', 501,  '水蓄熱槽',                       '水蓄熱槽',         '050000', 3, 8),
  ('050001', 502,  '氷蓄熱槽',                       '氷蓄熱槽',         '050001', 1, 8),
  ('0501',   NULL, '機器基礎',                       '機器基礎',         '0501',   3, 9),
  ('050100', 511,  '機器基礎',                       '機器基礎',         '050100', 3, 9);

-- The classes each pair brings: its own heat-source machines, then towers,
-- pumps, air-side equipment and storage. The pumps follow the circuits the
-- pair has: one source for cooling and heating ("0103": one-pump, two-pump
-- primary and secondary, with storage the storage pumps), separate cooling
-- and heating sources ("0101", "0102" with the secondary "010305"), the
-- cooling water of water-cooled and absorption plant ("010500"), the loop
-- pump of the water-loop heat pumps ("010400", which the estimate sizes on
-- the loop's tower) and oil pumps of oil-fired
-- plant ("010600", 75_equipment.sql).
INSERT INTO "NetugenSystemBuzai" ("NetugenSystemID1", "NetugenEnergyID1", "NetugenSystemID2", "NetugenEnergyID2",
                                  "BunruiCode") VALUES
  -- air-cooled heat-pump chiller with a water storage tank
  (1, 1, 1, 1, '000100'), (1, 1, 1, 1, '010300'), (1, 1, 1, 1, '010301'), (1, 1, 1, 1, '010302'),
  (1, 1, 1, 1, '010303'), (1, 1, 1, 1, '010304'), (1, 1, 1, 1, '010305'), (1, 1, 1, 1, '020000'),
  (1, 1, 1, 1, '020100'), (1, 1, 1, 1, '020200'), (1, 1, 1, 1, '030100'), (1, 1, 1, 1, '050000'),
  -- water-cooled chiller, cooling only; open or closed tower
  (2, 1, 0, 0, '000200'), (2, 1, 0, 0, '010000'), (2, 1, 0, 0, '010001'), (2, 1, 0, 0, '010100'),
  (2, 1, 0, 0, '010101'), (2, 1, 0, 0, '010305'), (2, 1, 0, 0, '010500'), (2, 1, 0, 0, '020000'),
  (2, 1, 0, 0, '020100'),
  -- water-cooled chiller with a gas-fired boiler and an ice storage tank
  (2, 1, 4, 2, '000200'), (2, 1, 4, 2, '005100'), (2, 1, 4, 2, '010000'), (2, 1, 4, 2, '010100'),
  (2, 1, 4, 2, '010101'), (2, 1, 4, 2, '010102'), (2, 1, 4, 2, '010103'), (2, 1, 4, 2, '010104'),
  (2, 1, 4, 2, '010200'), (2, 1, 4, 2, '010201'), (2, 1, 4, 2, '010202'), (2, 1, 4, 2, '010305'),
  (2, 1, 4, 2, '010500'), (2, 1, 4, 2, '020000'), (2, 1, 4, 2, '020100'),
  (2, 1, 4, 2, '020200'), (2, 1, 4, 2, '030100'), (2, 1, 4, 2, '050001'),
  -- water-cooled chiller with an oil-fired boiler
  (2, 1, 4, 3, '000200'), (2, 1, 4, 3, '005101'), (2, 1, 4, 3, '010000'), (2, 1, 4, 3, '010100'),
  (2, 1, 4, 3, '010101'), (2, 1, 4, 3, '010200'), (2, 1, 4, 3, '010201'), (2, 1, 4, 3, '010305'),
  (2, 1, 4, 3, '010500'), (2, 1, 4, 3, '020000'), (2, 1, 4, 3, '020100'), (2, 1, 4, 3, '020200'),
  -- gas-fired absorption chiller-heater
  (3, 2, 3, 2, '000000'), (3, 2, 3, 2, '010000'), (3, 2, 3, 2, '010300'), (3, 2, 3, 2, '010301'),
  (3, 2, 3, 2, '010305'), (3, 2, 3, 2, '010500'), (3, 2, 3, 2, '020000'), (3, 2, 3, 2, '020100'),
  (3, 2, 3, 2, '020200'), (3, 2, 3, 2, '030100'),
  -- oil-fired absorption chiller-heater
  (3, 3, 3, 3, '000001'), (3, 3, 3, 3, '010000'), (3, 3, 3, 3, '010300'), (3, 3, 3, 3, '010301'),
  (3, 3, 3, 3, '010305'), (3, 3, 3, 3, '010500'), (3, 3, 3, 3, '020000'), (3, 3, 3, 3, '020100'),
  -- boilers for heating only
  (0, 0, 4, 2, '005100'), (0, 0, 4, 2, '010200'),
  (0, 0, 4, 3, '005101'), (0, 0, 4, 3, '010200'),
  -- ice-storage multi-split unit
  (5, 1, 5, 1, '000700'), (5, 1, 5, 1, '020500'), (5, 1, 5, 1, '030100'),
  -- multi-split system
  (6, 1, 6, 1, '001100'), (6, 1, 6, 1, '020100'), (6, 1, 6, 1, '020500'), (6, 1, 6, 1, '030100'),
  -- water-loop heat pumps on each floor with a gas-fired boiler on the loop
  -- and a cooling tower rejecting the loop's heat (closed-circuit, as the
  -- design handbooks lay out a loop whose water runs through the heat
  -- pumps, or open behind the loop's plate heat exchanger); the loop pump
  -- circulates the loop through the tower
  (7, 1, 4, 2, '001200'), (7, 1, 4, 2, '005100'), (7, 1, 4, 2, '010201'), (7, 1, 4, 2, '010400'),
  (7, 1, 4, 2, '020000'), (7, 1, 4, 2, '020100'), (7, 1, 4, 2, '030100'),
  (7, 1, 4, 2, '010000'), (7, 1, 4, 2, '010001'),
  -- the same water loop with an oil-fired boiler, as the design handbooks
  -- lay out a loop heated by an A-heavy-oil boiler where no gas main runs
  (7, 1, 4, 3, '001200'), (7, 1, 4, 3, '005101'), (7, 1, 4, 3, '010201'), (7, 1, 4, 3, '010400'),
  (7, 1, 4, 3, '020000'), (7, 1, 4, 3, '020100'), (7, 1, 4, 3, '030100'),
  (7, 1, 4, 3, '010000'), (7, 1, 4, 3, '010001'),
  -- the closed-circuit tower beside the open one for every pair with a
  -- tower: the heat-source window offers both kinds for each, and makers'
  -- catalogues list closed-circuit towers for water-cooled chillers and
  -- absorption chiller-heaters alike
  (2, 1, 4, 2, '010001'), (2, 1, 4, 3, '010001'), (3, 2, 3, 2, '010001'), (3, 3, 3, 3, '010001');

-- Other equipment and auxiliary works in the sets of the pairs that use
-- them: oil tanks with oil-fired plant, a water heat exchanger where a water
-- circuit is split (a chiller plant with a boiler, the water loop), and
-- foundations wherever central plant stands indoors.
INSERT INTO "NetugenSystemBuzai" ("NetugenSystemID1", "NetugenEnergyID1", "NetugenSystemID2", "NetugenEnergyID2",
                                  "BunruiCode") VALUES
  (2, 1, 4, 3, '030300'), (2, 1, 4, 3, '030301'), (3, 3, 3, 3, '030300'), (3, 3, 3, 3, '030301'),
  (0, 0, 4, 3, '030300'), (0, 0, 4, 3, '030301'),
  (7, 1, 4, 3, '030300'), (7, 1, 4, 3, '030301'),
  (2, 1, 4, 2, '030000'), (7, 1, 4, 2, '030000'), (7, 1, 4, 3, '030000'),
  -- the plate heat exchanger between a water storage tank and the building's
  -- water circuit, as design handbooks and makers' catalogues of thermal
  -- storage lay out an open tank's plant (the heat-source window offers it
  -- with the air-cooled heat-pump chiller's water tank)
  (1, 1, 1, 1, '030000'),
  (1, 1, 1, 1, '050100'), (2, 1, 0, 0, '050100'), (2, 1, 4, 2, '050100'), (2, 1, 4, 3, '050100'),
  (3, 2, 3, 2, '050100'), (3, 3, 3, 3, '050100'), (0, 0, 4, 2, '050100'), (0, 0, 4, 3, '050100'),
  (7, 1, 4, 2, '050100'), (7, 1, 4, 3, '050100');

-- Piping, drains and humidifiers in the sets of the pairs that use them:
-- the water mains and their connection pieces of a central plant with one
-- source for cooling and heating, the cooling water of water-cooled plant,
-- the refrigerant of multi-split plant, the loop water of water-loop heat
-- pumps, gas or oil pipes of fired plant, drains where distributed units
-- are installed, the humidifiers of the air handlers, and steam pipes (with
-- a generator of the plan's own where the set has no boiler) where steam
-- humidification is possible. Steam humidifiers with a generator of their
-- own can serve the air handlers and outdoor-air units of any plant: every
-- set with humidifiers lists them and their steam pipes (the estimate adds
-- the generator of the plant's fuel, gas where the plant burns none).
INSERT INTO "NetugenSystemBuzai" ("NetugenSystemID1", "NetugenEnergyID1", "NetugenSystemID2", "NetugenEnergyID2",
                                  "BunruiCode") VALUES
  (1, 1, 1, 1, '040002'), (1, 1, 1, 1, '040101'), (1, 1, 1, 1, '040008'), (1, 1, 1, 1, '030400'),
  (1, 1, 1, 1, '030401'), (1, 1, 1, 1, '030402'), (1, 1, 1, 1, '040009'),
  (2, 1, 0, 0, '040002'), (2, 1, 0, 0, '040101'), (2, 1, 0, 0, '040003'), (2, 1, 0, 0, '030400'),
  (2, 1, 0, 0, '030401'), (2, 1, 0, 0, '030402'), (2, 1, 0, 0, '040009'),
  (2, 1, 4, 2, '040002'), (2, 1, 4, 2, '040101'), (2, 1, 4, 2, '040003'), (2, 1, 4, 2, '040005'),
  (2, 1, 4, 2, '040008'), (2, 1, 4, 2, '030400'), (2, 1, 4, 2, '030401'), (2, 1, 4, 2, '030402'),
  (2, 1, 4, 2, '040009'),
  (2, 1, 4, 3, '040002'), (2, 1, 4, 3, '040101'), (2, 1, 4, 3, '040003'), (2, 1, 4, 3, '040006'),
  (2, 1, 4, 3, '040008'), (2, 1, 4, 3, '030400'), (2, 1, 4, 3, '030401'), (2, 1, 4, 3, '030402'),
  (2, 1, 4, 3, '040009'),
  (3, 2, 3, 2, '040002'), (3, 2, 3, 2, '040101'), (3, 2, 3, 2, '040003'), (3, 2, 3, 2, '040005'),
  (3, 2, 3, 2, '040008'), (3, 2, 3, 2, '030400'), (3, 2, 3, 2, '030401'), (3, 2, 3, 2, '030402'),
  (3, 2, 3, 2, '040009'), (3, 2, 3, 2, '005100'),
  (3, 3, 3, 3, '040002'), (3, 3, 3, 3, '040101'), (3, 3, 3, 3, '040003'), (3, 3, 3, 3, '040006'),
  (3, 3, 3, 3, '030400'), (3, 3, 3, 3, '030401'), (3, 3, 3, 3, '030402'), (3, 3, 3, 3, '040009'),
  (0, 0, 4, 2, '040005'), (0, 0, 4, 2, '030400'), (0, 0, 4, 2, '030401'), (0, 0, 4, 2, '030402'),
  (0, 0, 4, 2, '040009'),
  (0, 0, 4, 3, '040006'), (0, 0, 4, 3, '030400'), (0, 0, 4, 3, '030401'), (0, 0, 4, 3, '030402'),
  (0, 0, 4, 3, '040009'),
  (5, 1, 5, 1, '040004'), (5, 1, 5, 1, '040008'), (5, 1, 5, 1, '030400'), (5, 1, 5, 1, '030401'),
  (5, 1, 5, 1, '030402'), (5, 1, 5, 1, '040009'),
  (6, 1, 6, 1, '040004'), (6, 1, 6, 1, '040008'), (6, 1, 6, 1, '030400'), (6, 1, 6, 1, '030401'),
  (6, 1, 6, 1, '030402'), (6, 1, 6, 1, '040009'),
  (7, 1, 4, 2, '040007'), (7, 1, 4, 2, '040004'), (7, 1, 4, 2, '040005'), (7, 1, 4, 2, '040008'),
  (7, 1, 4, 2, '030400'), (7, 1, 4, 2, '030401'), (7, 1, 4, 2, '030402'), (7, 1, 4, 2, '040009'),
  (7, 1, 4, 3, '040007'), (7, 1, 4, 3, '040004'), (7, 1, 4, 3, '040006'), (7, 1, 4, 3, '040008'),
  (7, 1, 4, 3, '030400'), (7, 1, 4, 3, '030401'), (7, 1, 4, 3, '030402'), (7, 1, 4, 3, '040009');

-- Construction types of the estimate, as the public building-work
-- estimating standards divide HVAC work; each category names its type.
INSERT INTO "KoujiType" ("KoujiID", "KoujiName") VALUES
  (1, '機器設備工事'),
  (2, '配管設備工事'),
  (3, 'ダクト設備工事'),
  (4, '自動制御設備工事'),
  (5, '電気設備工事'),
  (6, '冷却水配管工事'),
  (7, '冷媒・ドレン配管工事'),
  (8, '蓄熱槽工事'),
  (9, '付帯工事'),
  (10, 'その他工事');

-- Hot-water mains of the plant with a separate boiler: the boiler's steam
-- heats water in the plant room's exchanger, and the hot-water pump and
-- pipes carry it to the air handlers, as design handbooks lay out a
-- chiller plant with a steam boiler (and a boiler plant on its own).
INSERT INTO "NetugenSystemBuzai" ("NetugenSystemID1", "NetugenEnergyID1", "NetugenSystemID2", "NetugenEnergyID2",
                                  "BunruiCode") VALUES
  (2, 1, 4, 2, '040001'), (2, 1, 4, 3, '040001'), (0, 0, 4, 2, '040001'), (0, 0, 4, 3, '040001');

-- The whole air side each pair's plant can serve, so that every unit type
-- and mounting the air-conditioning system window offers with a pair can be
-- priced: every mounting of the fan-coil family with chilled and hot water
-- plant (cooling-only plant included, as two-pipe units), every mounting of
-- the multi-split indoor units with multi-split and ice-storage plant, the
-- large total-heat exchanger wherever an outdoor-air unit can stand, and
-- the drains of the distributed units. The oil-fired absorber serves the
-- same air side as the gas-fired one, ice-storage multi-split plant the
-- outdoor-air unit as plain multi-split plant does. The models and their
-- prices are those of the kinds in 75_models.sql (makers' list prices).
INSERT INTO "NetugenSystemBuzai" ("NetugenSystemID1", "NetugenEnergyID1", "NetugenSystemID2", "NetugenEnergyID2",
                                  "BunruiCode") VALUES
  (1, 1, 1, 1, '020201'), (1, 1, 1, 1, '020202'), (1, 1, 1, 1, '020203'),
  (2, 1, 0, 0, '020200'), (2, 1, 0, 0, '020201'), (2, 1, 0, 0, '020202'), (2, 1, 0, 0, '020203'),
  (2, 1, 0, 0, '030100'), (2, 1, 0, 0, '040008'),
  (2, 1, 4, 2, '020201'), (2, 1, 4, 2, '020202'), (2, 1, 4, 2, '020203'),
  (2, 1, 4, 3, '020201'), (2, 1, 4, 3, '020202'), (2, 1, 4, 3, '020203'), (2, 1, 4, 3, '030100'),
  (3, 2, 3, 2, '020201'), (3, 2, 3, 2, '020202'), (3, 2, 3, 2, '020203'),
  (3, 3, 3, 3, '020200'), (3, 3, 3, 3, '020201'), (3, 3, 3, 3, '020202'), (3, 3, 3, 3, '020203'),
  (3, 3, 3, 3, '030100'), (3, 3, 3, 3, '040008'),
  (5, 1, 5, 1, '020100'), (5, 1, 5, 1, '020501'), (5, 1, 5, 1, '020502'),
  (6, 1, 6, 1, '020501'), (6, 1, 6, 1, '020502');
