-- A master of release 3.20.0001: the current tables, an older version and
-- its own wall types and coefficients.
UPDATE "Information" SET "Version" = '3.20.0001';
UPDATE "Hekitai" SET "HekitaiName" = "HekitaiName" || '(旧)' WHERE "HekitaiTypeID" = 1 AND "HekitaiID" = 1;
UPDATE "CalcKeisuu" SET "Value" = 1.15 WHERE "ID" = 1;
UPDATE "TaikitoukarituKeisuu" SET "HeikinPo" = 0.71 WHERE "Tuki" = 1;
