-- The alert types named by the "|"-separated codes of @dsNaoGerarAlerta, sorted by description; every piece is
-- converted to int as SQL Server converts it (a blank piece is 0, a non-number fails with 245).
SELECT DSTIPONCONF COLLATE SQLSERVER AS DSTIPONCONF
  FROM TIPONCONF
 WHERE CDTPNCONF IN (SELECT sqlserver_int(STR) FROM F_SPLITCHAR(?1, '|'))
 ORDER BY 1
