/* Supplier register (the purchases and payables name a supplier by COD_FOR). */

CREATE TABLE FORNECEDOR (
  COD_FOR      INTEGER NOT NULL,
  FJ_FOR       CHAR(1),          /* "F" person, "J" company */
  RAZAO_FOR    VARCHAR(60),
  END_FOR      VARCHAR(50),
  NUM_FOR      VARCHAR(10),
  BAI_FOR      VARCHAR(30),
  CID_FOR      VARCHAR(30),
  EST_FOR      CHAR(2),
  CEP_FOR      VARCHAR(9),       /* with hyphen */
  TEL_FOR      VARCHAR(13),
  FAX_FOR      VARCHAR(13),
  CNPJ_FOR     VARCHAR(18),      /* CNPJ/CPF stored masked */
  INSC_FOR     VARCHAR(20),
  CONTATO_FOR  VARCHAR(50),
  CODIGO_IBGE  INTEGER,
  EMAIL_FOR    VARCHAR(100),     /* lower case */
  CONSTRAINT PK_FORNECEDOR PRIMARY KEY (COD_FOR)
);
