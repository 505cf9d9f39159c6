-- The accessories fitted to a vehicle by their type's description; a fitting whose type is missing gives a row of
-- NULLs, which sorts first as on SQL Server; descriptions in the server's collation (case-insensitive, accents after letters).
SELECT TA.DSTPACESS, TA.DTINCL, TA.DTALTER
  FROM ACESSVEIC AV
  LEFT JOIN TIPOACESSORIO TA ON AV.CDTPACESS = TA.CDTPACESS
 WHERE AV.CDVEIC = ?1
 ORDER BY 1 COLLATE SQLSERVER
