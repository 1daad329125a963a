/* The customer lists and the mailing on the demo station: a customer blocked
   for credit whose birthday is the day the demo database was made, a child of
   the demo customer 3, and a collection letter. */
INSERT INTO CLIENTE (COD_CLI, FJ_CLI, NOME_CLI, CNPJ_CLI, ENDRES_CLI, NUMRES_CLI, BAIRES_CLI, CIDRES_CLI, ESTRES_CLI,
  CEPRES_CLI, TELRES_CLI, NASCIMENTO_CLI, PAIS, ATIVO_CLI, BLOQUEADO_CLI, CONTATO_CLI, DATACADASTRO_CLI)
VALUES (7401, 'F', 'JOÃO BATISTA PEREIRA', '111.444.777-35', 'RUA AUGUSTA', '1200', 'CONSOLAÇÃO', 'SÃO PAULO', 'SP',
  '01304-001', '(11)3088-1200', DATEADD(-40 YEAR TO CURRENT_DATE), 'BRASIL', 'S', 'S', 'JOÃO', '2026-01-05');
INSERT INTO FILHOS (NOME, DATA_NASCIMENTO, COD_CLI) VALUES ('LUCAS DOS SANTOS', '2015-06-15', 3);
INSERT INTO CARTAS (COD_CARTA, NOME_CARTA, CONTEUDO_CARTA) VALUES (1, 'COBRANÇA',
  'Prezado(a) cliente,' || ASCII_CHAR(13) || ASCII_CHAR(10) || ASCII_CHAR(13) || ASCII_CHAR(10) ||
  'Consta em nosso cadastro o débito abaixo. Pedimos a gentileza de procurar a loja para a sua regularização.' ||
  ASCII_CHAR(13) || ASCII_CHAR(10) || 'Caso o pagamento já tenha sido feito, desconsidere este aviso.');
COMMIT;
