/* The code tables of the finance registers that no earlier script made:
   charge types, document types, payable classifications and the
   cost-centre chart. The other finance registers' tables (banks, payment
   forms, sale types, card administrators and brands, agreements, customer
   classes, bank accounts) and the card generator GNT_COD_CTR_ADM come with
   the sales and checkout scripts. */

CREATE TABLE TIPO_COBRANCA (
  COD_COB    INTEGER NOT NULL,
  NOME_COB   VARCHAR(50) NOT NULL,
  CONSTRAINT PK_TIPO_COBRANCA PRIMARY KEY (COD_COB)
);

CREATE TABLE TIPO_DOCUMENTO (
  COD_DOC    INTEGER NOT NULL,
  NOME_DOC   VARCHAR(50) NOT NULL,
  CONSTRAINT PK_TIPO_DOCUMENTO PRIMARY KEY (COD_DOC)
);

CREATE TABLE CLASSIFICACAO_CONTAS_PAGAR (
  CODIGO     INTEGER NOT NULL,
  DESCRICAO  VARCHAR(80),
  CONSTRAINT PK_CLASSIFICACAO_CONTAS_PAGAR PRIMARY KEY (CODIGO)
);

/* Three levels by the length of CONTA (1, 3 or 6 digits). The unique CONTA
   is what makes two stations seeding the chart at once add each row once. */
CREATE TABLE CENTRO_CUSTO (
  CODIGO           INTEGER NOT NULL,
  CONTA            VARCHAR(6) NOT NULL,
  DESCRICAO        VARCHAR(60) NOT NULL,
  TIPO             CHAR(1) NOT NULL,
  RECEITA_DESPESA  CHAR(1) NOT NULL,
  DEBCRED          INTEGER NOT NULL,
  OPERACIONAL      CHAR(1),
  CONSTRAINT PK_CENTRO_CUSTO PRIMARY KEY (CODIGO),
  CONSTRAINT UK_CENTRO_CUSTO_CONTA UNIQUE (CONTA)
);
