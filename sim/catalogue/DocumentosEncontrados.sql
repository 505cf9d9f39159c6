-- The documents batch: the trip's documents inside a square around the event's target (or its own position),
-- nearest first. DECIMAL variables are kept as integer counts of their units (sqlserver_decimal), so the
-- assignments round exactly as SQL Server's do and the bounds are exact before they meet the REAL columns.
-- ?1 CDCLI (read only by the minimum write-off time look-up, whose variable no later step reads), ?2 CDALVO,
-- ?3 VLLAT, ?4 VLLONG, ?5 CDVIAG.
WITH
  -- SET @VLLAT = :VLLAT … : DECIMAL(15, 10), counted in 10^-10 degrees.
  P AS (SELECT ?2 AS CDALVO, sqlserver_decimal(?3, 15, 10) AS LAT, sqlserver_decimal(?4, 15, 10) AS LNG, ?5 AS CDVIAG),
  -- The target look-up runs for a target above 0; a matching row replaces radius and centre (NULLs included),
  -- no matching row leaves the variables as they were.
  T AS (SELECT A.VLRAIO, sqlserver_decimal(A.VLLATCENTRO, 15, 10) AS LAT, sqlserver_decimal(A.VLLONGCENTRO, 15, 10) AS LNG
          FROM ALVO A, P WHERE coalesce(P.CDALVO, 0) > 0 AND A.CDALVO = P.CDALVO),
  V AS (SELECT CASE WHEN EXISTS (SELECT 1 FROM T) THEN (SELECT CAST(VLRAIO AS INTEGER) FROM T) ELSE 1000 END AS RAIO,
               CASE WHEN EXISTS (SELECT 1 FROM T) THEN (SELECT LAT FROM T) ELSE P.LAT END AS LAT,
               CASE WHEN EXISTS (SELECT 1 FROM T) THEN (SELECT LNG FROM T) ELSE P.LNG END AS LNG,
               P.CDVIAG
          FROM P),
  -- @NUMDIST = @VLRAIO / (29.44 * 60 * 60) into DECIMAL(15, 5): rounded half away from zero, in 10^-5 degrees,
  -- by integer division (which truncates toward zero), then in 10^-10 degrees like the coordinates.
  D AS (SELECT V.*, (2 * RAIO * 100000 + CASE WHEN RAIO < 0 THEN -105984 ELSE 105984 END) / 211968 * 100000 AS HALF FROM V),
  -- The bounds, exact DECIMAL(15, 10) values, meet the REAL columns as the nearest float.
  B AS (SELECT CDVIAG, LAT / 1e10 AS LATC, LNG / 1e10 AS LNGC,
               (LAT - HALF) / 1e10 AS LAT1, (LNG - HALF) / 1e10 AS LNG1,
               (LAT + HALF) / 1e10 AS LAT2, (LNG + HALF) / 1e10 AS LNG2
          FROM D)
SELECT DC.CDPFJ,
       GISCALCDISTENTREPONTOS(B.LATC, B.LNGC, DC.VLLAT, DC.VLLONG) AS DISTANCIA,
       DC.CDDOC,
       DC.NRDOC,
       coalesce(C.DSNOME, DC.DSNOME) AS DESTINATARIO,
       DC.DTCHEGADACLI,
       DC.DTINICARREG,
       DC.DTFIMCARREG,
       DC.DTSAIDACLI,
       F_CONVERTEFORMATOCOORDENADA(DC.VLLAT, 1) AS VLLAT,
       F_CONVERTEFORMATOCOORDENADA(DC.VLLONG, 2) AS VLLONG
  FROM B
  JOIN DOCSVIAGEM DV ON DV.CDVIAG = B.CDVIAG
  JOIN DOCSCLIENTE DC ON DC.CDDOC = DV.CDDOC
  LEFT JOIN CADASTROPFJ C ON DC.CDPFJ = C.CDPFJ
 WHERE DC.VLLAT BETWEEN B.LAT1 AND B.LAT2
   AND DC.VLLONG BETWEEN B.LNG1 AND B.LNG2
   AND DC.FLSITUACAO <> 10
 ORDER BY 2, DC.CDDOC
