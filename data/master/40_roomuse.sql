-- Room uses with their occupant activities and internal-load schedules.
--
-- Room uses: operating hours (start, end), indoor design dry bulb [℃] and
-- relative humidity [%] for cooling and heating, occupant density
-- [persons/m2], lighting and equipment heat [W/m2] and outdoor air
-- [m3/h per person] as in the Japanese design guides for offices and public
-- buildings (26 ℃ 50 % / 22 ℃ 40 %, 25 to 30 m3/h per person; the building
-- code asks for at least 20).
-- Activities: heat per person [W], sensible and latent, cooling (26 ℃ room)
-- and heating (22 ℃ room), after the ASHRAE table of heat gain from
-- occupants, shifted to the Japanese design room temperatures.
-- Schedules: tenths of the full internal load, field n for the hour from
-- n - 1 h to n h. Activities and schedules keep IDs 1..n without gaps: the load
-- calculation addresses them by position.

INSERT INTO "SagyouJyoutai" ("SagyouJyoutaiID", "SagyouJyoutaiName", "JintaiHatunetuSH1", "JintaiHatunetuSH2", "JintaiHatunetuLH1", "JintaiHatunetuLH2") VALUES
  (1, '椅座安静',  60,  75,  35,  20),
  (2, '椅座軽作業',  65,  80,  50,  35),
  (3, '事務作業',  70,  85,  60,  45),
  (4, '立位・歩行',  70,  85,  75,  60),
  (5, '食事',  75,  90,  85,  70),
  (6, '軽作業',  75,  95, 145, 125),
  (7, '中作業',  85, 105, 165, 145);

INSERT INTO "FukaPattern" ("FukaPatternID", "FukaPatternName", "Jikoku1", "Jikoku2", "Jikoku3", "Jikoku4",
  "Jikoku5", "Jikoku6", "Jikoku7", "Jikoku8", "Jikoku9", "Jikoku10",
  "Jikoku11", "Jikoku12", "Jikoku13", "Jikoku14", "Jikoku15", "Jikoku16",
  "Jikoku17", "Jikoku18", "Jikoku19", "Jikoku20", "Jikoku21", "Jikoku22",
  "Jikoku23", "Jikoku24") VALUES
  (1, '事務所',
    0,  0,  0,  0,  0,  0,  0,  0,  5, 10, 10, 10,  5, 10, 10, 10, 10, 10,  5,  3,  1,  0,  0,  0),
  (2, '会議室',
    0,  0,  0,  0,  0,  0,  0,  0,  0, 10, 10, 10,  3, 10, 10, 10, 10, 10,  3,  0,  0,  0,  0,  0),
  (3, '終日',
   10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10),
  (4, '店舗',
    0,  0,  0,  0,  0,  0,  0,  0,  0,  5, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10,  3,  0,  0,  0),
  (5, '飲食店',
    0,  0,  0,  0,  0,  0,  0,  0,  2,  3,  3, 10, 10,  6,  3,  3,  3,  6, 10, 10,  6,  3,  0,  0),
  (6, 'ホテル客室',
   10, 10, 10, 10, 10, 10, 10,  8,  5,  3,  2,  2,  2,  2,  2,  2,  3,  5,  7,  7, 10, 10, 10, 10),
  (7, '学校',
    0,  0,  0,  0,  0,  0,  0,  0, 10, 10, 10, 10,  5, 10, 10, 10,  5,  0,  0,  0,  0,  0,  0,  0),
  (8, '外来診療',
    0,  0,  0,  0,  0,  0,  0,  0,  0, 10, 10, 10,  5,  8,  8,  8,  8,  3,  0,  0,  0,  0,  0,  0);

INSERT INTO "ShituYouto" ("ShituYoutoID", "ShituYoutoName", "UntenJikan1", "UntenJikan2", "SekkeiShitunaiDB1",
  "SekkeiShitunaiRH1", "SekkeiShitunaiDB2", "SekkeiShitunaiRH2", "JininMitudo", "JininSagyouJyoutaiID",
  "SyoumeiHatunetu", "KikiHatunetu", "GaikiRyou", "FukaPatternID") VALUES
  ( 1, '事務室',  8, 18, 26, 50, 22, 40, 0.15, 3,  20,  25, 25, 1),
  ( 2, '会議室',  8, 18, 26, 50, 22, 40, 0.50, 2,  20,   5, 25, 2),
  ( 3, '応接室',  8, 18, 26, 50, 22, 40, 0.20, 2,  20,   5, 25, 2),
  ( 4, '役員室',  8, 18, 26, 50, 22, 40, 0.06, 2,  20,  10, 25, 1),
  ( 5, '電算室',  0, 24, 24, 50, 22, 50, 0.05, 3,  25, 300, 25, 3),
  ( 6, '食堂', 11, 14, 26, 50, 22, 40, 0.60, 5,  20,  30, 30, 5),
  ( 7, 'ロビー',  8, 20, 26, 50, 20, 40, 0.20, 4,  15,   5, 25, 4),
  ( 8, '店舗売場', 10, 20, 26, 50, 22, 40, 0.30, 4,  50,  20, 25, 4),
  ( 9, 'ホテル客室',  0, 24, 26, 50, 22, 40, 0.05, 1,  15,   5, 25, 6),
  (10, '病室',  0, 24, 26, 50, 23, 45, 0.10, 1,  15,  10, 30, 3),
  (11, '診察室',  9, 18, 26, 50, 23, 45, 0.20, 3,  25,  20, 30, 8),
  (12, '教室',  8, 17, 26, 50, 22, 40, 0.70, 2,  20,   5, 25, 7);
