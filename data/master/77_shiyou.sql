-- Specification text lines (BuzaiShiyou) of the main equipment families:
-- each kind prints its model line as makers' catalogues and equipment
-- schedules write it, a caption, the value in a fixed width and its unit
-- ("冷凍能力 176.0kW 加熱能力 144.0kW"). The thermal-storage primary pump,
-- allowed outdoors and indoors, also prints its two prices (items 6, 7).
-- ItemID: 1-5 specification values, 6/7 outdoor/indoor price, 19 rated output.
INSERT INTO "BuzaiShiyou" ("BuzaiIDL", "ShiyouID", "ItemID", "Header", "Format", "Futter", "Space") VALUES
  (101, 1, 1, '冷凍能力', '##0.0', 'kW', 1),
  (101, 2, 2, '加熱能力', '##0.0', 'kW', 0),
  (102, 1, 1, '冷凍能力', '##0.0', 'kW', 1),
  (102, 2, 2, '加熱能力', '##0.0', 'kW', 0),
  (111, 1, 1, '冷却能力', '##0.0', 'kW', 1),
  (111, 2, 2, '加熱能力', '##0.0', 'kW', 0),
  (121, 1, 1, '冷却能力', '##0.0', 'kW', 0),
  (214, 1, 1, '口径', '##0', 'A', 1),
  (214, 2, 2, '水量', '###0', 'L/min', 1),
  (214, 3, 3, '揚程', '#0', 'm', 1),
  (214, 4, 6, '屋外', '#######0', '円', 1),
  (214, 5, 7, '屋内', '#######0', '円', 0),
  (215, 1, 1, '口径', '##0', 'A', 1),
  (215, 2, 2, '水量', '###0', 'L/min', 1),
  (215, 3, 3, '揚程', '#0', 'm', 0),
  (601, 1, 1, '呼び径', '##0', 'A', 0),
  (602, 1, 1, '呼び径', '##0', 'A', 0),
  (603, 1, 1, '呼び径', '##0', 'A', 0),
  (604, 1, 1, '呼び径', '##0', 'A', 0),
  (605, 1, 1, '呼び径', '##0', 'A', 0),
  (606, 1, 1, '呼び径', '##0', 'A', 0),
  (607, 1, 1, '呼び径', '##0', 'A', 0),
  (608, 1, 1, '呼び径', '##0', 'A', 0),
  (609, 1, 1, '呼び径', '##0', 'A', 0),
  (610, 1, 1, '呼び径', '##0', 'A', 0),
  (431, 1, 1, '加湿量', '##0.0', 'kg/h', 0),
  (432, 1, 1, '加湿量', '##0.0', 'kg/h', 0),
  (433, 1, 1, '加湿量', '##0.0', 'kg/h', 0),
  (701, 1, 1, '耐荷重', '#0', 't', 0);
