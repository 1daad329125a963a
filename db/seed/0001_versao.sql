/* The structure version this reference database is at; versao.txt of the
   programs must carry the same version and release. */
INSERT INTO VERSAO (IDVERSAO, SVN, NUM_VERSAO, NUM_RELEASE, DATA_COMPILACAO, HORA_COMPILACAO)
VALUES (1, '1', '7', '12', '19.12.2026', '00:00:00');
COMMIT;
