/* The customer lists and the mailing: the children of a customer (the
   birthday list), the letters, and each user's mailing selection, so two
   stations preparing mailings do not change each other's set. */

CREATE TABLE FILHOS (
  NOME             VARCHAR(80),
  DATA_NASCIMENTO  DATE,
  COD_CLI          INTEGER
);

CREATE INDEX IX_FILHOS_CLIENTE ON FILHOS (COD_CLI);

CREATE TABLE CARTAS (
  COD_CARTA       INTEGER NOT NULL,
  NOME_CARTA      VARCHAR(50),
  CONTEUDO_CARTA  BLOB SUB_TYPE TEXT,
  CONSTRAINT PK_CARTAS PRIMARY KEY (COD_CARTA)
);

CREATE TABLE MALA_DIRETA_SELECAO (
  COD_USU  INTEGER NOT NULL,
  COD_CLI  INTEGER NOT NULL,
  CONSTRAINT PK_MALA_DIRETA_SELECAO PRIMARY KEY (COD_USU, COD_CLI)
);
