-- The archive's own identity: one row, written the first time the archive is
-- upgraded or copied, which names the archive in the records of its copies, so
-- that a copy of another archive (one of another parish kept in the same
-- folder, or a file renamed) is told before it is put back in this one's place.
CREATE TABLE IdentitaArchivio (
    Id INTEGER PRIMARY KEY AUTOINCREMENT,
    Identita VARCHAR(64) COLLATE ITALIANO
);
