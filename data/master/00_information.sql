-- Identity of the master: the programs accept only this ID and version.
INSERT INTO "Information" ("ID", "Version") VALUES ('Vrk', '3.30.0001');
