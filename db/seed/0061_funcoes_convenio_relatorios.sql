/* The rights the agreement closing, the finance reports and the staff
   vouchers ask, named by the caption of their menu item. Codes from 6101;
   a database that already names a code (or uses the number) keeps its row. */
INSERT INTO FUNCOES (COD_FUNCAO, NOME_FUNCAO, TIPO_MENU, ITEM_MENU)
  SELECT 6101, 'Contas a Receber > Convênio', 'S', 'M017' FROM RDB$DATABASE
  WHERE NOT EXISTS (SELECT 1 FROM FUNCOES WHERE UPPER(ITEM_MENU) = UPPER('M017') OR COD_FUNCAO = 6101);
INSERT INTO FUNCOES (COD_FUNCAO, NOME_FUNCAO, TIPO_MENU, ITEM_MENU)
  SELECT 6102, 'Contas a Receber > Fechamento Convênio', 'S', 'R105' FROM RDB$DATABASE
  WHERE NOT EXISTS (SELECT 1 FROM FUNCOES WHERE UPPER(ITEM_MENU) = UPPER('R105') OR COD_FUNCAO = 6102);
INSERT INTO FUNCOES (COD_FUNCAO, NOME_FUNCAO, TIPO_MENU, ITEM_MENU)
  SELECT 6103, 'Cliente > Por Convênio', 'S', 'R005' FROM RDB$DATABASE
  WHERE NOT EXISTS (SELECT 1 FROM FUNCOES WHERE UPPER(ITEM_MENU) = UPPER('R005') OR COD_FUNCAO = 6103);
