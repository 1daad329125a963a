/* The right of the seller commissions (C1028, the generation's menu item):
   "I" generates, any grant of it consults and prints the report (whose own
   menu name, ComissesdeVendedores1, does not fit ITEM_MENU). A database that
   already names the code (or uses the number) keeps its row. */
INSERT INTO FUNCOES (COD_FUNCAO, NOME_FUNCAO, TIPO_MENU, ITEM_MENU)
  SELECT 5701, 'Gerar Comissão de Vendedores', 'S', 'C1028' FROM RDB$DATABASE
  WHERE NOT EXISTS (SELECT 1 FROM FUNCOES WHERE UPPER(ITEM_MENU) = UPPER('C1028') OR COD_FUNCAO = 5701);
COMMIT;
