-- @DSALERTA VARCHAR(3000) from the customer's target action of the highest FLTIPORELAC for the target type and the
-- entry/exit kind (NULL without one); its pieces trimmed of blanks, empty ones dropped, each converted to int as
-- SQL Server converts it to compare with CDTPNCONF (a non-number fails with 245); distinct descriptions, sorted.
WITH ACAO AS (
    SELECT substr(DSNAOGERARALERTAS, 1, 3000) AS DSALERTA
      FROM ALVOACAO
     WHERE CDCLI = ?1 AND FLTPENTSAI = ?2 AND CDTPALVO = ?3
     ORDER BY FLTIPORELAC DESC
     LIMIT 1)
SELECT DISTINCT TNC.DSTIPONCONF COLLATE SQLSERVER AS DSTIPONCONF
  FROM TIPONCONF TNC
 WHERE TNC.CDTPNCONF IN (SELECT sqlserver_int(trim(S.STR, ' '))
                           FROM ACAO, F_SPLITCHAR(ACAO.DSALERTA, '|') S
                          WHERE trim(S.STR, ' ') <> '')
 ORDER BY 1
