/* The rights of the hotel minibar register (C1032, its menu item: the form
   itself asks no code of its own otherwise, which only the super group
   passes) and of the stay and minibar reports (R400, F1). A database that
   already names the code (or uses the number) keeps its row. */
INSERT INTO FUNCOES (COD_FUNCAO, NOME_FUNCAO, TIPO_MENU, ITEM_MENU)
  SELECT 7101, 'Frigobar', 'S', 'C1032' FROM RDB$DATABASE
  WHERE NOT EXISTS (SELECT 1 FROM FUNCOES WHERE UPPER(ITEM_MENU) = UPPER('C1032') OR COD_FUNCAO = 7101);
INSERT INTO FUNCOES (COD_FUNCAO, NOME_FUNCAO, TIPO_MENU, ITEM_MENU)
  SELECT 7102, 'Hotelaria > Estadia', 'S', 'R400' FROM RDB$DATABASE
  WHERE NOT EXISTS (SELECT 1 FROM FUNCOES WHERE UPPER(ITEM_MENU) = UPPER('R400') OR COD_FUNCAO = 7102);
INSERT INTO FUNCOES (COD_FUNCAO, NOME_FUNCAO, TIPO_MENU, ITEM_MENU)
  SELECT 7103, 'Hotelaria > Frigobar', 'S', 'F1' FROM RDB$DATABASE
  WHERE NOT EXISTS (SELECT 1 FROM FUNCOES WHERE UPPER(ITEM_MENU) = UPPER('F1') OR COD_FUNCAO = 7103);
COMMIT;
