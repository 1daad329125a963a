/* The sales report's demo rows: the demo seller's sale of yesterday gets the
   demo sale type, so it is listed (the report joins the sale type) and
   counted under "A VISTA". */
UPDATE VENDAS SET COD_TPV = 1, COD_USU = 1 WHERE COD_VEND = 2 AND COD_TPV IS NULL;
COMMIT;
