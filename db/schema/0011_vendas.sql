/* Sales of the point of sale: sale types, payment forms and their printer
   indices, currencies, card brands, the sale rows, pre-sales,
   quick keys and the point of sale's log rows. */

/* sale types (payment plans) */
CREATE TABLE TIPO_VENDA (
  COD_TPV                INTEGER NOT NULL,
  NOME_TPV               VARCHAR(50),
  TABELA_PRECO_TPV       CHAR(1),
  QTDPARCELAS_TPV        INTEGER,
  DIASPRIPARC_TPV        INTEGER,
  DIASENTREPARC_TPV      INTEGER,
  POSSUI_ENTRADA         CHAR(1),
  PERC_ENTRADA           NUMERIC(18,2),
  CODIGO_CLASSIFICACAO   INTEGER,
  DESCONTO_TPV           NUMERIC(18,2),
  ACRESCIMO_TPV          NUMERIC(18,2),
  CONSTRAINT PK_TIPO_VENDA PRIMARY KEY (COD_TPV)
);

/* payment forms (means of payment) */
CREATE TABLE FORMAS_PAGAMENTO (
  CODIGO                            INTEGER NOT NULL,
  DESCRICAO                         VARCHAR(20),
  TIPO                              CHAR(2),
  USA_TEF                           CHAR(1),
  ABRE_GAVETA                       CHAR(1),
  CONCEDER_DESCONTO                 CHAR(1),
  USAR_PAF_ECF                      CHAR(1),
  TABELA_PRECO                      INTEGER,
  USAR_CONTAS_RECEBER               CHAR(1),
  USAR_CONTAS_PAGAR                 CHAR(1),
  CODIGO_CONTA_VENDAS               INTEGER,
  CODIGO_CENTRO_CUSTO_VENDAS        INTEGER,
  CODIGO_CONTA_CTR                  INTEGER,
  CODIGO_CENTRO_CUSTO_CTR           INTEGER,
  CODIGO_CONTA_CTP                  INTEGER,
  CODIGO_CONTA_CTR_ESTORNO          INTEGER,
  CODIGO_CENTRO_CUSTO_CTR_ESTORNO   INTEGER,
  CODIGO_CONTA_CTP_ESTORNO          INTEGER,
  CODIGO_CENTRO_CUSTO_CTP_ESTORNO   INTEGER,
  CODIGO_CONTA_VEN_ESTORNO          INTEGER,
  CODIGO_CENTRO_CUSTO_VEN_ESTORNO   INTEGER,
  CONSTRAINT PK_FORMAS_PAGAMENTO PRIMARY KEY (CODIGO)
);

/* fiscal-printer payment-method index of each payment form, per station */
CREATE TABLE INDICE_FORMA_PAGAMENTO (
  COD_CAIXA       INTEGER NOT NULL,
  COD_EMP         INTEGER NOT NULL,
  COD_FORMA       INTEGER NOT NULL,
  INDICE          VARCHAR(20),
  DESCRICAO_ECF   VARCHAR(20),
  CONSTRAINT PK_INDICE_FORMA_PAGAMENTO PRIMARY KEY (COD_CAIXA, COD_EMP, COD_FORMA)
);

/* foreign currencies accepted at the checkout */
CREATE TABLE MOEDAS (
  DESCRICAO   VARCHAR(100),
  COTACAO     NUMERIC(18,4),
  FATOR       CHAR(1)
);

/* card administrator (acquirer) */
CREATE TABLE ADMINISTRADORA_CARTAO (
  CODIGO       INTEGER NOT NULL,
  DESCRICAO    VARCHAR(50),
  CODIGO_TEF   VARCHAR(10),
  CONSTRAINT PK_ADMINISTRADORA_CARTAO PRIMARY KEY (CODIGO)
);

/* card brand of an administrator, with fees and credit delays */
CREATE TABLE BANDEIRAS_CARTAO (
  CODIGO                  INTEGER NOT NULL,
  CODIGO_ADMINISTRADORA   INTEGER,
  DESCRICAO               VARCHAR(50),
  ATIVO                   CHAR(1),
  TAXA_CREDITO            NUMERIC(18,2),
  TAXA_DEBITO             NUMERIC(18,2),
  DIAS_CREDITO            INTEGER,
  DIAS_DEBITO             INTEGER,
  TIPO_CARTAO             CHAR(1),
  CODIGO_TEF              VARCHAR(10),
  CONSTRAINT PK_BANDEIRAS_CARTAO PRIMARY KEY (CODIGO)
);

/* sale header (point of sale, back-office sale entry, sale-file import), also the NFC-e record of a sale */
CREATE TABLE VENDAS (
  COD_VEN                  INTEGER NOT NULL,
  COD_EMP                  INTEGER,
  COD_CAI                  INTEGER,
  DATA_VEN                 DATE,
  DATA_HORA_VEN            TIMESTAMP,
  DATA_HORA_INS            TIMESTAMP,
  COD_USU                  INTEGER,
  COD_CLI                  INTEGER,
  COD_VEND                 INTEGER,
  COD_TPV                  INTEGER,
  TOTAL_VEN                NUMERIC(18,2),
  DESCONTO_VEN             NUMERIC(18,2),
  ACRESCIMO_VEN            NUMERIC(18,2),
  TOTAL_CUSTO_VEN          NUMERIC(18,2),
  DINHEIRO_VEN             NUMERIC(18,2),
  TROCO_VEN                NUMERIC(18,2),
  TAXA_ENTREGA             NUMERIC(18,2),
  CANCELADA_VEN            INTEGER,
  CUPOM_FISCAL_VEN         INTEGER,
  R04_CCF                  INTEGER,
  CER                      INTEGER,
  R04_NOME_CLIENTE         VARCHAR(40),
  R04_CNPJ_CLIENTE         VARCHAR(18),
  CODIFICACAO_FISCAL       CHAR(2),
  SERIE_NOTA_FISCAL        VARCHAR(3),
  NUMERO_NOTA_FISCAL       INTEGER,
  COD_NF                   INTEGER,
  CONSIGNADA               CHAR(1),
  OBS                      VARCHAR(100),
  COD_CONTA                INTEGER,
  DESC_PESSOA_AUTORIZADA   VARCHAR(60),
  AUXILIAR                 VARCHAR(30),
  CODIGO_PAF               INTEGER,
  CHAVE_NFCE               VARCHAR(100),
  NFCE_SERIE               INTEGER,
  NFCE_NUM                 INTEGER,
  NFCE_PROTOCOLO           VARCHAR(50),
  NFCE_CANCELADA           CHAR(1),
  OFFLINE                  INTEGER,
  INUTILIZADA              INTEGER,
  XMOTIVONFCE              VARCHAR(255),
  ID_INTEG_ONVIO           VARCHAR(80),
  DATACANCELAMENTO         TIMESTAMP,
  DATAINUTILIZACAO         TIMESTAMP,
  DATAVALIDACAO            TIMESTAMP,
  STATUS_EXPORTA           INTEGER,
  EXPORTA_CANCELADA        INTEGER,
  IMPORTADO_NFE            CHAR(1),
  CONSTRAINT PK_VENDAS PRIMARY KEY (COD_VEN)
);

/* sale items (point of sale, back-office sale entry, sale-file import) */
CREATE TABLE ITENS_VENDA (
  COD_VEN            INTEGER NOT NULL,
  ORDEM              INTEGER NOT NULL,
  COD_PRO            INTEGER,
  COD_EMP            INTEGER,
  COD_VEND           INTEGER,
  QUANT              NUMERIC(18,3),
  VALOR              NUMERIC(18,3),
  DESCONTO           NUMERIC(18,2),
  VALOR_CUSTO        NUMERIC(18,4),
  PRODUTO_PROMOCAO   CHAR(1),
  CANCELADO          INTEGER,
  VENDA_CANCELADA    INTEGER,
  STATUS_EXPORTA     INTEGER,
  CONSTRAINT PK_ITENS_VENDA PRIMARY KEY (COD_VEN, ORDEM)
);

/* payments of a sale (one row per form, plus the change row) */
CREATE TABLE VENDAS_FORMAS_PAGAMENTO (
  COD_VENDA      INTEGER,
  COD_FORMA      INTEGER,
  VALOR          NUMERIC(18,4),
  TEF_BANDEIRA   VARCHAR(2),
  TEF_AUT        VARCHAR(20)
);

/* pre-sale (PAF DAV of kind pre-sale) made at the counter and closed at the checkout */
CREATE TABLE PRE_VENDA (
  COD_PRE              INTEGER NOT NULL,
  DATA_PRE             DATE,
  HORA_PRE             TIME,
  COD_CLI              INTEGER,
  COD_TPV              INTEGER,
  COD_VEND             INTEGER,
  COD_EMP              INTEGER,
  STATUS_PRE           INTEGER,
  TOTAL_PRE            NUMERIC(18,2),
  DESCONTO_PRE         NUMERIC(18,2),
  SENHA_FECHAR_VENDA   VARCHAR(100),
  OBS_PRE              VARCHAR(100),
  SEQUENCIA_PAF        INTEGER,
  COD_VENDA            INTEGER,
  DOCUMENTO            VARCHAR(100),
  CONSTRAINT PK_PRE_VENDA PRIMARY KEY (COD_PRE)
);

/* pre-sale items */
CREATE TABLE ITENS_PRE_VENDA (
  COD_PRE            INTEGER NOT NULL,
  ORDEM              INTEGER NOT NULL,
  COD_PRO            INTEGER,
  DESCONTO           NUMERIC(18,2),
  COD_EMP            INTEGER,
  QUANT              NUMERIC(18,3),
  VALOR              NUMERIC(18,4),
  PRODUTO_PROMOCAO   CHAR(1),
  CANCELADO          INTEGER,
  CONSTRAINT PK_ITENS_PRE_VENDA PRIMARY KEY (COD_PRE, ORDEM)
);

/* quick-key groups of the point of sale (one letter each) */
CREATE TABLE GRUPO_TECLAS (
  TECLA       CHAR(1) NOT NULL,
  DESCRICAO   VARCHAR(30),
  CONSTRAINT PK_GRUPO_TECLAS PRIMARY KEY (TECLA)
);

/* point-of-sale log rows (failed SQL and user actions) */
CREATE TABLE LOGS (
  ID_LOG    INTEGER GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY,
  COD_EMP   INTEGER,
  MODULO    VARCHAR(100),
  TABELA    VARCHAR(45),
  USUARIO   INTEGER,
  ACAO      VARCHAR(100),
  OBS       VARCHAR(400)
);

CREATE GENERATOR GNT_COD_VENDA;
