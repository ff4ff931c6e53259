-- Standard system diagrams: for every pair of heat-source types of the
-- catalogue, the pictures that together show the plant, its piping, the
-- air distribution and the exhaust, in the manner of the schematic system
-- diagrams of Japanese HVAC design handbooks and equipment catalogues
-- (heat source in a plant room or on the roof, towers on the roof, air
-- handlers and fan-coil units on the floors, exhaust per floor or central).
--
-- -99 in a condition column fits any value. The first fitting row in stored
-- order is used, so a specific row (a heat source in the basement,
-- NetugenSecchiFloor -1) stands before the general row of its pair.
-- Floor values: -1 below ground, 1 above ground, 0 the roof or no floor.
-- Picture names are file names without ".Bmp" in PictureDir; the files are
-- drawn by data/mksystemzu at build time.

INSERT INTO "NetugenSystemZu" (
  "NetugenSystemID1", "NetugenSystemID2", "ChikunetusouTypeID",
  "NetugenSecchiIchiID1", "NetugenSecchiIchiID2", "NetugenSecchiFloor",
  "ReikyakuSecchiIchiID1", "ReikyakuSecchiIchiID2", "ReikyakuSecchiFloor",
  "KuucyoukiFLG", "BunsankiFLG", "KuucyoukiSecchiIchiID2", "KuucyoukiSecchiIchiID3",
  "GaicyoukiFLG", "GaicyoukiSecchiIchiID2", "GaicyoukiSecchiIchiID3",
  "KihonZu", "HaikanZu", "TanituDuctZu", "YukaFukidasiZu", "FunTukiAnemoZu", "MizunetuZu",
  "HaikiDuctZuKakukai", "HaikiDuctZuChuuou", "ZennetuKoukankiZuKakukai", "ZennetuKoukankiZuChuuou") VALUES
  -- gas or oil absorption chiller-heater in a basement plant room
  (3, 3, -99, -99, -99,  -1, -99, -99, -99, -99, -99, -99, -99, -99, -99, -99,
   'SZ_Kihon_AbsorptionB1', 'SZ_Haikan', 'SZ_Duct_Tanitu', 'SZ_Duct_Yuka', 'SZ_Duct_FanAnemo', 'SZ_Mizunetu',
   'SZ_Haiki_Kakukai', 'SZ_Haiki_Chuuou', 'SZ_Zennetu_Kakukai', 'SZ_Zennetu_Chuuou'),
  -- absorption chiller-heater anywhere else
  (3, 3, -99, -99, -99, -99, -99, -99, -99, -99, -99, -99, -99, -99, -99, -99,
   'SZ_Kihon_Absorption', 'SZ_Haikan', 'SZ_Duct_Tanitu', 'SZ_Duct_Yuka', 'SZ_Duct_FanAnemo', 'SZ_Mizunetu',
   'SZ_Haiki_Kakukai', 'SZ_Haiki_Chuuou', 'SZ_Zennetu_Kakukai', 'SZ_Zennetu_Chuuou'),
  -- air-cooled heat-pump chiller
  (1, 1, -99, -99, -99, -99, -99, -99, -99, -99, -99, -99, -99, -99, -99, -99,
   'SZ_Kihon_HeatPump', 'SZ_Haikan', 'SZ_Duct_Tanitu', 'SZ_Duct_Yuka', 'SZ_Duct_FanAnemo', 'SZ_Mizunetu',
   'SZ_Haiki_Kakukai', 'SZ_Haiki_Chuuou', 'SZ_Zennetu_Kakukai', 'SZ_Zennetu_Chuuou'),
  -- water-cooled chiller with cooling tower, cooling only
  (2, 0, -99, -99, -99, -99, -99, -99, -99, -99, -99, -99, -99, -99, -99, -99,
   'SZ_Kihon_Chiller', 'SZ_Haikan', 'SZ_Duct_Tanitu', 'SZ_Duct_Yuka', 'SZ_Duct_FanAnemo', 'SZ_Mizunetu',
   'SZ_Haiki_Kakukai', 'SZ_Haiki_Chuuou', 'SZ_Zennetu_Kakukai', 'SZ_Zennetu_Chuuou'),
  -- water-cooled chiller with a steam boiler
  (2, 4, -99, -99, -99, -99, -99, -99, -99, -99, -99, -99, -99, -99, -99, -99,
   'SZ_Kihon_ChillerBoiler', 'SZ_Haikan', 'SZ_Duct_Tanitu', 'SZ_Duct_Yuka', 'SZ_Duct_FanAnemo', 'SZ_Mizunetu',
   'SZ_Haiki_Kakukai', 'SZ_Haiki_Chuuou', 'SZ_Zennetu_Kakukai', 'SZ_Zennetu_Chuuou'),
  -- water-loop heat pumps on each floor, a steam boiler heating the loop and
  -- a cooling tower cooling it
  (7, 4, -99, -99, -99, -99, -99, -99, -99, -99, -99, -99, -99, -99, -99, -99,
   'SZ_Kihon_WaterLoop', '', 'SZ_Duct_Tanitu', 'SZ_Duct_Yuka', 'SZ_Duct_FanAnemo', 'SZ_Mizunetu',
   'SZ_Haiki_Kakukai', 'SZ_Haiki_Chuuou', 'SZ_Zennetu_Kakukai', 'SZ_Zennetu_Chuuou'),
  -- steam boiler for heating only
  (0, 4, -99, -99, -99, -99, -99, -99, -99, -99, -99, -99, -99, -99, -99, -99,
   'SZ_Kihon_Boiler', 'SZ_Haikan', 'SZ_Duct_Tanitu', 'SZ_Duct_Yuka', 'SZ_Duct_FanAnemo', 'SZ_Mizunetu',
   'SZ_Haiki_Kakukai', 'SZ_Haiki_Chuuou', 'SZ_Zennetu_Kakukai', 'SZ_Zennetu_Chuuou'),
  -- ice-storage multi-split unit: refrigerant piping drawn with the plant
  (5, 5, -99, -99, -99, -99, -99, -99, -99, -99, -99, -99, -99, -99, -99, -99,
   'SZ_Kihon_IceUnit', '', '', '', '', '',
   'SZ_Haiki_Kakukai', 'SZ_Haiki_Chuuou', 'SZ_Zennetu_Kakukai', 'SZ_Zennetu_Chuuou'),
  -- multi-split system: refrigerant piping drawn with the plant
  (6, 6, -99, -99, -99, -99, -99, -99, -99, -99, -99, -99, -99, -99, -99, -99,
   'SZ_Kihon_Multi', '', '', '', '', '',
   'SZ_Haiki_Kakukai', 'SZ_Haiki_Chuuou', 'SZ_Zennetu_Kakukai', 'SZ_Zennetu_Chuuou');
