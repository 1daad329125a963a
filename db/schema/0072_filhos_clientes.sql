/* The children of a customer, read by the birthday list. */

CREATE TABLE FILHOS (
  NOME             VARCHAR(80),
  DATA_NASCIMENTO  DATE,
  COD_CLI          INTEGER
);

CREATE INDEX IX_FILHOS_CLIENTE ON FILHOS (COD_CLI);
