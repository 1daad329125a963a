/* How ESTOQUE follows its movements.
   Every program that writes stock movement rows (adjustments, production,
   transfers, purchases, other entries and exits, sales) books the signed
   quantity of each line through SP_ATUALIZA_ESTOQUE in the same transaction
   as the movement rows, and takes it back the same way when a line or a
   document is deleted or cancelled. The stock recalculation is the only code
   that rebuilds ESTOQUE from the movements (zeroing and replay in one
   transaction). Nothing else writes ESTOQUE directly.
   0042_relatorios_custos.sql redefines the procedure to keep the cost
   tables in step as well, once they exist. */

SET TERM ^ ;

/* Adds the signed QUANT to the stock of (company, product, location),
   creating the row when it is missing. */
CREATE PROCEDURE SP_ATUALIZA_ESTOQUE (CODEMP INTEGER, CODPRO INTEGER, QUANT NUMERIC(18,4), LOCAL INTEGER) AS
BEGIN
  UPDATE ESTOQUE SET ESTOQUE = COALESCE(ESTOQUE, 0) + :QUANT
   WHERE COD_EMP = :CODEMP AND COD_PRO = :CODPRO AND CODIGO_LOCAL_ESTOQUE = :LOCAL;
  IF (ROW_COUNT = 0) THEN
    INSERT INTO ESTOQUE (COD_PRO, COD_EMP, CODIGO_LOCAL_ESTOQUE, ESTOQUE)
    VALUES (:CODPRO, :CODEMP, :LOCAL, :QUANT);
END^

SET TERM ; ^
