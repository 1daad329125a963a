/* The demo restaurant's print locations: 1 the kitchen, 2 the bar, both
   served by monitors (the kitchen monitor serves location 1 with its default
   settings), so a table's order goes to the monitor and the point of sale
   prints no ticket of its own. */
UPDATE OR INSERT INTO REST_LOCAIS_IMP (COD_EMP, COD, DESCRICAO, IMPRESSORA, UTILIZA_MONITOR)
  VALUES (1, 1, 'COZINHA', 'COZINHA', 'SIM') MATCHING (COD_EMP, COD);
UPDATE OR INSERT INTO REST_LOCAIS_IMP (COD_EMP, COD, DESCRICAO, IMPRESSORA, UTILIZA_MONITOR)
  VALUES (1, 2, 'COPA', 'COPA', 'SIM') MATCHING (COD_EMP, COD);
COMMIT;
