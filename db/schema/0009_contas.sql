/* Receivable and payable instalments of a company. The back office's
   overdue notice reads them from the start; the finance registers write
   them. One row per instalment, and per remainder of a partly settled one
   (the next sequence). Amounts with two decimals, as the layouts keep them. */

CREATE TABLE CONTAS_RECEBER (
  COD_CTR                 INTEGER NOT NULL,
  SEQUENCIA_CTR           INTEGER NOT NULL,
  COD_EMP                 INTEGER NOT NULL,
  DATA_CTR                DATE NOT NULL,
  COD_VENDA               INTEGER,
  COD_CLI                 INTEGER NOT NULL,
  VENCTO_CTR              DATE NOT NULL,
  VALOR_CTR               NUMERIC(18,2) NOT NULL,
  DTPAGTO_CTR             DATE,            /* null while open */
  VLRPAGO_CTR             NUMERIC(18,2),
  ACRESCIMO_CTR           NUMERIC(18,2),
  DESCONTO_CTR            NUMERIC(18,2),
  NUMDOCUMENTO_CTR        VARCHAR(20),     /* "NF " + invoice code, "COO " + coupon ... */
  OBS_CTR                 VARCHAR(60),
  ACRESCIMO_RECEBIDO_CTR  NUMERIC(18,2),
  DESCONTO_CONCEDIDO_CTR  NUMERIC(18,2),
  COD_CAI                 INTEGER,
  COD_COB                 INTEGER NOT NULL,
  CAIXA_EMISSAO_CTR       INTEGER,
  PARCELA_CTR             INTEGER NOT NULL,
  DEVOLUCAO_CTR           NUMERIC(18,2),
  CODIGO_DUPLICATA        INTEGER,
  CODIGO_FORMA_PAGAMENTO  INTEGER,
  CODIGO_CLASSIFICACAO    INTEGER NOT NULL,
  COD_OS_MMA              INTEGER,
  COD_BOLETO              INTEGER,
  CONSTRAINT PK_CONTAS_RECEBER PRIMARY KEY (COD_CTR, SEQUENCIA_CTR)
);

CREATE INDEX IX_CONTAS_RECEBER_VENCTO ON CONTAS_RECEBER (COD_EMP, VENCTO_CTR);

CREATE SEQUENCE GNT_COD_CONTAS_RECEBER;

CREATE TABLE CONTAS_PAGAR (
  COD_CPT                 INTEGER NOT NULL,
  SEQUENCIA_CTP           INTEGER NOT NULL,
  COD_EMP                 INTEGER,
  DATA_CTP                DATE,
  COD_FOR                 INTEGER,
  TIPO_DOC_CTP            VARCHAR(20),
  NUM_DOC_CTP             VARCHAR(20),
  VALOR_CTP               NUMERIC(18,2),
  DTVENCTO_CTP            DATE,
  OBS_CTP                 VARCHAR(60),
  COD_ENTRADA             INTEGER,
  DTPAGTO_CTP             DATE,            /* null while open */
  VALOR_PAGO_CTP          NUMERIC(18,2),
  DESCONTO_CTP            NUMERIC(18,2),
  ACRESCIMO_CTP           NUMERIC(18,2),
  COD_CLASSIFICACAO       INTEGER,
  CODIGO_FORMA_PAGAMENTO  INTEGER,
  CODIGO_CENTRO_CUSTO     INTEGER,
  CHEQUE                  VARCHAR(10),
  DUPLICATA_PENDENTE      CHAR(1),         /* "S"/"N" */
  CONSTRAINT PK_CONTAS_PAGAR PRIMARY KEY (COD_CPT, SEQUENCIA_CTP)
);

CREATE INDEX IX_CONTAS_PAGAR_VENCTO ON CONTAS_PAGAR (COD_EMP, DTVENCTO_CTP);
