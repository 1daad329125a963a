/* The cost-centre register asks its rights under the name of its menu item. */
INSERT INTO FUNCOES (COD_FUNCAO, NOME_FUNCAO, TIPO_MENU, ITEM_MENU) VALUES (2301, 'CENTRO DE CUSTO', 'C', 'CentrodeCusto1');
COMMIT;
