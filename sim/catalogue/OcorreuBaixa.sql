-- The write-offs of the moment: the trip's distinct write-off records whose datetime DTPOS equals @P2 as
-- SQL Server compares a datetime with a parameter of @P2's declared type; the target's owner's name, else its own.
-- Texts are told apart as the server's case-insensitive collation does.
SELECT DISTINCT HBD.VLLAT, HBD.VLLONG, HBD.NRDOC COLLATE SQLSERVER AS NRDOC, HBD.DTPOS, HBD.VLRAIO,
       coalesce(C.DSNOME, A.DSNOMEALVO) COLLATE SQLSERVER AS ALVO, HBD.DSEVENTOOCORRIDO COLLATE SQLSERVER AS DSEVENTOOCORRIDO
  FROM HISTBAIXADOCUMENTO HBD
  LEFT JOIN ALVO A ON HBD.CDALVO = A.CDALVO
  LEFT JOIN CADASTROPFJ C ON A.CDPFJ = C.CDPFJ
 WHERE HBD.CDVIAG = ?1
   AND sqlserver_datetime_equals(HBD.DTPOS, 2)
