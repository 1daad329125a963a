/* The right of the workshop and laundry service orders (M301, the ribbon's
   "Ordem de Serviço"): "I" opens and prints, "A" edits and sets, "E"
   deletes. A database that already names the code (or uses the number)
   keeps its row. */
INSERT INTO FUNCOES (COD_FUNCAO, NOME_FUNCAO, TIPO_MENU, ITEM_MENU)
  SELECT 6901, 'Ordem de Serviço', 'S', 'M301' FROM RDB$DATABASE
  WHERE NOT EXISTS (SELECT 1 FROM FUNCOES WHERE UPPER(ITEM_MENU) = UPPER('M301') OR COD_FUNCAO = 6901);
COMMIT;
