-- The equipment kinds each family of the catalogue groups (BuzaiIDLs): a
-- family lists the kinds of its classes, as manufacturers' catalogues group
-- a product line's fuel or mounting variants under one heading. The list
-- separator is ";"; the multi-split family uses "," as older masters did.
UPDATE "BuzaiBunrui" SET "BuzaiIDLs" = '101;102'         WHERE "BunruiCode" = '0000';
UPDATE "BuzaiBunrui" SET "BuzaiIDLs" = '131;132'         WHERE "BunruiCode" = '0051';
UPDATE "BuzaiBunrui" SET "BuzaiIDLs" = '201;202'         WHERE "BunruiCode" = '0100';
UPDATE "BuzaiBunrui" SET "BuzaiIDLs" = '321;322;323;324' WHERE "BunruiCode" = '0202';
UPDATE "BuzaiBunrui" SET "BuzaiIDLs" = '331,332,333'     WHERE "BunruiCode" = '0205';
UPDATE "BuzaiBunrui" SET "BuzaiIDLs" = '501;502'         WHERE "BunruiCode" = '0500';
