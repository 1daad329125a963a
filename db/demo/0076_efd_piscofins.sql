/* The demo company's EFD Contribuições settings: layout "2.0.1", non-cumulative,
   direct appropriation, basic rate only. */
INSERT INTO EFD_PISCOFINS (COD_EMP, VERSAO, REGIME_APURACAO, METODO, TIPO_CONT) VALUES (1, 3, 0, 0, 0);
