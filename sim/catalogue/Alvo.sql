-- The target @cdAlvo once per link row of the customer @cdCli with it (once when there is none), named after its
-- registered owner when it has one, its centre formatted for display.
SELECT coalesce(C.DSNOME, A.DSNOMEALVO) AS NOMEALVO, TA.DSTPALVO, A.DTALTER,
       F_CONVERTEFORMATOCOORDENADA(A.VLLATCENTRO, 1) AS VLLAT,
       F_CONVERTEFORMATOCOORDENADA(A.VLLONGCENTRO, 2) AS VLLONG,
       A.VLRAIO
  FROM ALVO A
  LEFT JOIN ALVOCLIENTE AC ON A.CDALVO = AC.CDALVO AND AC.CDCLI = ?1
  LEFT JOIN TIPOALVO TA ON A.CDTPALVO = TA.CDTPALVO
  LEFT JOIN CADASTROPFJ C ON A.CDPFJ = C.CDPFJ
 WHERE A.CDALVO = ?2
