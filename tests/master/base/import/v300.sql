-- A master of release 3.00: the version in a table "Version", Value1 where
-- the current material links have Value, and no wall or coefficient tables.
DROP TABLE "Information";
CREATE TABLE "Version" ("Version" VARCHAR(20));
INSERT INTO "Version" ("Version") VALUES ('3.00.0005');
ALTER TABLE "BuzaiBunruiRendouShizai" RENAME COLUMN "Value" TO "Value1";
DROP TABLE "Hekitai";
DROP TABLE "HekitaiKousei";
DROP TABLE "CalcKeisuu";
DROP TABLE "TaikitoukarituKeisuu";
