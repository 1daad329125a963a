/* The demo restaurant's kitchen: print location 1, the screen the kitchen
   monitor serves with its default settings (the same row the point of
   sale's table demo would make for it). */
INSERT INTO REST_LOCAIS_IMP (COD_EMP, COD, DESCRICAO, IMPRESSORA, UTILIZA_MONITOR) VALUES (1, 1, 'COZINHA', 'COZINHA', 'NAO');
COMMIT;
