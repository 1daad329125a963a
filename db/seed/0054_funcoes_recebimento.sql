/* Rights that no menu item carries, asked by the receivables settlement:
   A025 the receipt date, A026 the addition and discount. A group is given
   them in the access definition like any other function. */
INSERT INTO FUNCOES (COD_FUNCAO, NOME_FUNCAO, TIPO_MENU, ITEM_MENU)
  VALUES (9025, 'Recebimento: alterar a data do recebimento', 'S', 'A025');
INSERT INTO FUNCOES (COD_FUNCAO, NOME_FUNCAO, TIPO_MENU, ITEM_MENU)
  VALUES (9026, 'Recebimento: alterar acréscimo e desconto', 'S', 'A026');
COMMIT;
