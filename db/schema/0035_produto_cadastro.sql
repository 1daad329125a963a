/* The product register's own tables: entry taxes per company, suppliers,
   per-state ICMS, nutrition facts, composition, restaurant print places,
   the PIS/COFINS situation codes, and the product-change log with the
   trigger that fills it. */
CREATE TABLE PRODUTO_TRIBUTACOES_ENT (
  COD                INTEGER NOT NULL,
  COD_PROD           INTEGER NOT NULL,
  COD_EMP            INTEGER NOT NULL,
  ORIGEM             CHAR(1),
  ICMS_DENTRO        INTEGER,
  CST_DENTRO         VARCHAR(2),
  TEM_SUBSTITUICAO   CHAR(1),
  REDU_ICMS_DENTRO   DOUBLE PRECISION,
  AGREG_DENTRO       DOUBLE PRECISION,
  IPI_DENTRO         DOUBLE PRECISION,
  COD_CFOP_DENTRO    INTEGER,
  ICMS_FORA          INTEGER,
  CST_FORA           VARCHAR(2),
  REDU_ICMS_FORA     DOUBLE PRECISION,
  IPI_FORA           DOUBLE PRECISION,
  COD_CFOP_FORA      INTEGER,
  CST_IPI            VARCHAR(2),
  CSOSN              VARCHAR(3),
  CST_PIS            VARCHAR(2),
  CST_COFINS         VARCHAR(2),
  ISENTO_PIS_COFINS  CHAR(1),
  PIS                DOUBLE PRECISION,
  COFINS             DOUBLE PRECISION,
  IR                 DOUBLE PRECISION,
  CONT_SOCIAL        DOUBLE PRECISION,
  OUTRAS             DOUBLE PRECISION,
  CONSTRAINT PK_PRODUTO_TRIBUTACOES_ENT PRIMARY KEY (COD),
  CONSTRAINT UQ_PRODUTO_TRIBUTACOES_ENT UNIQUE (COD_PROD, COD_EMP)
);
CREATE SEQUENCE GEN_PRODUTO_TRIBUTACOES_ENT;

CREATE TABLE PRODUTO_FORNECEDORES (
  COD_PRO  INTEGER NOT NULL,
  COD_FOR  INTEGER NOT NULL,
  CONSTRAINT PK_PRODUTO_FORNECEDORES PRIMARY KEY (COD_PRO, COD_FOR)
);

CREATE TABLE ALIQUOTA_PRODUTO_ESTADO (
  COD_PRO      INTEGER NOT NULL,
  ESTADO       CHAR(2) NOT NULL,
  ALIQUOTA     NUMERIC(18,2),
  COD_CFO      INTEGER,
  VR_AGREGADO  NUMERIC(18,2),
  CST          VARCHAR(3),
  CONSTRAINT PK_ALIQUOTA_PRODUTO_ESTADO PRIMARY KEY (COD_PRO, ESTADO)
);

CREATE TABLE INFORMACOES_NUTRICIONAIS (
  COD_PRO                 INTEGER NOT NULL,
  PORCAO                  VARCHAR(35),
  VALOR_CALORICO          INTEGER,
  CARBOIDRATO             INTEGER,
  PROTEINAS               INTEGER,
  GORDURAS_TOTAIS         NUMERIC(18,1),
  GORDURAS_SATURADAS      NUMERIC(18,1),
  GORDURAS_TRANS          NUMERIC(18,1),
  COLESTEROL              INTEGER,
  FIBRA_ALIMENTAR         INTEGER,
  CALCIO                  NUMERIC(18,1),
  FERRO                   NUMERIC(18,1),
  SODIO                   INTEGER,
  VD_VALOR_CALORICO       INTEGER,
  VD_CARBOIDRATO          INTEGER,
  VD_PROTEINAS            INTEGER,
  VD_GORDURAS_TOTAIS      NUMERIC(18,1),
  VD_GORDURAS_SATURADAS   NUMERIC(18,1),
  VD_GORDURAS_TRANS       NUMERIC(18,1),
  VD_COLESTEROL           INTEGER,
  VD_FIBRA_ALIMENTAR      INTEGER,
  VD_CALCIO               NUMERIC(18,1),
  VD_FERRO                NUMERIC(18,1),
  VD_SODIO                INTEGER,
  IMPRIMIR_INFORMACAO_NUTRICIONAL CHAR(1) DEFAULT 'N' NOT NULL,
  CONSTRAINT PK_INFORMACOES_NUTRICIONAIS PRIMARY KEY (COD_PRO)
);

CREATE TABLE PRODUTOS_COMPOSICAO (
  COD_PRO             INTEGER NOT NULL,
  COD_PRO_COMPOSICAO  INTEGER NOT NULL,
  QUANT               NUMERIC(18,3) NOT NULL,
  CONSTRAINT PK_PRODUTOS_COMPOSICAO PRIMARY KEY (COD_PRO, COD_PRO_COMPOSICAO)
);

CREATE TABLE REST_LOCAIS_IMP (
  COD_EMP          INTEGER NOT NULL,
  COD              INTEGER NOT NULL,
  DESCRICAO        VARCHAR(60),
  IMPRESSORA       VARCHAR(30),
  UTILIZA_MONITOR  VARCHAR(3),
  CONSTRAINT PK_REST_LOCAIS_IMP PRIMARY KEY (COD, COD_EMP)
);

/* PIS and COFINS situation codes as published; the register shows
   CODIGO - DESCRICAO of the kind asked. */
CREATE TABLE CST_PIS_COFINS (
  CODIGO     VARCHAR(2) NOT NULL,
  DESCRICAO  VARCHAR(150) NOT NULL,
  TIPO       VARCHAR(6) NOT NULL,
  CONSTRAINT PK_CST_PIS_COFINS PRIMARY KEY (CODIGO, TIPO)
);
INSERT INTO CST_PIS_COFINS (CODIGO, DESCRICAO, TIPO) VALUES ('01', 'Operação Tributável com Alíquota Básica', 'PIS');
INSERT INTO CST_PIS_COFINS (CODIGO, DESCRICAO, TIPO) VALUES ('02', 'Operação Tributável com Alíquota Diferenciada', 'PIS');
INSERT INTO CST_PIS_COFINS (CODIGO, DESCRICAO, TIPO) VALUES ('03', 'Operação Tributável com Alíquota por Unidade de Medida de Produto', 'PIS');
INSERT INTO CST_PIS_COFINS (CODIGO, DESCRICAO, TIPO) VALUES ('04', 'Operação Tributável Monofásica - Revenda a Alíquota Zero', 'PIS');
INSERT INTO CST_PIS_COFINS (CODIGO, DESCRICAO, TIPO) VALUES ('05', 'Operação Tributável por Substituição Tributária', 'PIS');
INSERT INTO CST_PIS_COFINS (CODIGO, DESCRICAO, TIPO) VALUES ('06', 'Operação Tributável a Alíquota Zero', 'PIS');
INSERT INTO CST_PIS_COFINS (CODIGO, DESCRICAO, TIPO) VALUES ('07', 'Operação Isenta da Contribuição', 'PIS');
INSERT INTO CST_PIS_COFINS (CODIGO, DESCRICAO, TIPO) VALUES ('08', 'Operação sem Incidência da Contribuição', 'PIS');
INSERT INTO CST_PIS_COFINS (CODIGO, DESCRICAO, TIPO) VALUES ('09', 'Operação com Suspensão da Contribuição', 'PIS');
INSERT INTO CST_PIS_COFINS (CODIGO, DESCRICAO, TIPO) VALUES ('49', 'Outras Operações de Saída', 'PIS');
INSERT INTO CST_PIS_COFINS (CODIGO, DESCRICAO, TIPO) VALUES ('50', 'Operação com Direito a Crédito - Vinculada Exclusivamente a Receita Tributada no Mercado Interno', 'PIS');
INSERT INTO CST_PIS_COFINS (CODIGO, DESCRICAO, TIPO) VALUES ('51', 'Operação com Direito a Crédito - Vinculada Exclusivamente a Receita Não Tributada no Mercado Interno', 'PIS');
INSERT INTO CST_PIS_COFINS (CODIGO, DESCRICAO, TIPO) VALUES ('52', 'Operação com Direito a Crédito - Vinculada Exclusivamente a Receita de Exportação', 'PIS');
INSERT INTO CST_PIS_COFINS (CODIGO, DESCRICAO, TIPO) VALUES ('53', 'Operação com Direito a Crédito - Vinculada a Receitas Tributadas e Não-Tributadas no Mercado Interno', 'PIS');
INSERT INTO CST_PIS_COFINS (CODIGO, DESCRICAO, TIPO) VALUES ('54', 'Operação com Direito a Crédito - Vinculada a Receitas Tributadas no Mercado Interno e de Exportação', 'PIS');
INSERT INTO CST_PIS_COFINS (CODIGO, DESCRICAO, TIPO) VALUES ('55', 'Operação com Direito a Crédito - Vinculada a Receitas Não-Tributadas no Mercado Interno e de Exportação', 'PIS');
INSERT INTO CST_PIS_COFINS (CODIGO, DESCRICAO, TIPO) VALUES ('56', 'Operação com Direito a Crédito - Vinculada a Receitas Tributadas e Não-Tributadas no Mercado Interno, e de Exportação', 'PIS');
INSERT INTO CST_PIS_COFINS (CODIGO, DESCRICAO, TIPO) VALUES ('60', 'Crédito Presumido - Operação de Aquisição Vinculada Exclusivamente a Receita Tributada no Mercado Interno', 'PIS');
INSERT INTO CST_PIS_COFINS (CODIGO, DESCRICAO, TIPO) VALUES ('61', 'Crédito Presumido - Operação de Aquisição Vinculada Exclusivamente a Receita Não-Tributada no Mercado Interno', 'PIS');
INSERT INTO CST_PIS_COFINS (CODIGO, DESCRICAO, TIPO) VALUES ('62', 'Crédito Presumido - Operação de Aquisição Vinculada Exclusivamente a Receita de Exportação', 'PIS');
INSERT INTO CST_PIS_COFINS (CODIGO, DESCRICAO, TIPO) VALUES ('63', 'Crédito Presumido - Operação de Aquisição Vinculada a Receitas Tributadas e Não-Tributadas no Mercado Interno', 'PIS');
INSERT INTO CST_PIS_COFINS (CODIGO, DESCRICAO, TIPO) VALUES ('64', 'Crédito Presumido - Operação de Aquisição Vinculada a Receitas Tributadas no Mercado Interno e de Exportação', 'PIS');
INSERT INTO CST_PIS_COFINS (CODIGO, DESCRICAO, TIPO) VALUES ('65', 'Crédito Presumido - Operação de Aquisição Vinculada a Receitas Não-Tributadas no Mercado Interno e de Exportação', 'PIS');
INSERT INTO CST_PIS_COFINS (CODIGO, DESCRICAO, TIPO) VALUES ('66', 'Crédito Presumido - Operação de Aquisição Vinculada a Receitas Tributadas e Não-Tributadas no Mercado Interno, e de Exportação', 'PIS');
INSERT INTO CST_PIS_COFINS (CODIGO, DESCRICAO, TIPO) VALUES ('67', 'Crédito Presumido - Outras Operações', 'PIS');
INSERT INTO CST_PIS_COFINS (CODIGO, DESCRICAO, TIPO) VALUES ('70', 'Operação de Aquisição sem Direito a Crédito', 'PIS');
INSERT INTO CST_PIS_COFINS (CODIGO, DESCRICAO, TIPO) VALUES ('71', 'Operação de Aquisição com Isenção', 'PIS');
INSERT INTO CST_PIS_COFINS (CODIGO, DESCRICAO, TIPO) VALUES ('72', 'Operação de Aquisição com Suspensão', 'PIS');
INSERT INTO CST_PIS_COFINS (CODIGO, DESCRICAO, TIPO) VALUES ('73', 'Operação de Aquisição a Alíquota Zero', 'PIS');
INSERT INTO CST_PIS_COFINS (CODIGO, DESCRICAO, TIPO) VALUES ('74', 'Operação de Aquisição sem Incidência da Contribuição', 'PIS');
INSERT INTO CST_PIS_COFINS (CODIGO, DESCRICAO, TIPO) VALUES ('75', 'Operação de Aquisição por Substituição Tributária', 'PIS');
INSERT INTO CST_PIS_COFINS (CODIGO, DESCRICAO, TIPO) VALUES ('98', 'Outras Operações de Entrada', 'PIS');
INSERT INTO CST_PIS_COFINS (CODIGO, DESCRICAO, TIPO) VALUES ('99', 'Outras Operações', 'PIS');
INSERT INTO CST_PIS_COFINS (CODIGO, DESCRICAO, TIPO) VALUES ('01', 'Operação Tributável com Alíquota Básica', 'COFINS');
INSERT INTO CST_PIS_COFINS (CODIGO, DESCRICAO, TIPO) VALUES ('02', 'Operação Tributável com Alíquota Diferenciada', 'COFINS');
INSERT INTO CST_PIS_COFINS (CODIGO, DESCRICAO, TIPO) VALUES ('03', 'Operação Tributável com Alíquota por Unidade de Medida de Produto', 'COFINS');
INSERT INTO CST_PIS_COFINS (CODIGO, DESCRICAO, TIPO) VALUES ('04', 'Operação Tributável Monofásica - Revenda a Alíquota Zero', 'COFINS');
INSERT INTO CST_PIS_COFINS (CODIGO, DESCRICAO, TIPO) VALUES ('05', 'Operação Tributável por Substituição Tributária', 'COFINS');
INSERT INTO CST_PIS_COFINS (CODIGO, DESCRICAO, TIPO) VALUES ('06', 'Operação Tributável a Alíquota Zero', 'COFINS');
INSERT INTO CST_PIS_COFINS (CODIGO, DESCRICAO, TIPO) VALUES ('07', 'Operação Isenta da Contribuição', 'COFINS');
INSERT INTO CST_PIS_COFINS (CODIGO, DESCRICAO, TIPO) VALUES ('08', 'Operação sem Incidência da Contribuição', 'COFINS');
INSERT INTO CST_PIS_COFINS (CODIGO, DESCRICAO, TIPO) VALUES ('09', 'Operação com Suspensão da Contribuição', 'COFINS');
INSERT INTO CST_PIS_COFINS (CODIGO, DESCRICAO, TIPO) VALUES ('49', 'Outras Operações de Saída', 'COFINS');
INSERT INTO CST_PIS_COFINS (CODIGO, DESCRICAO, TIPO) VALUES ('50', 'Operação com Direito a Crédito - Vinculada Exclusivamente a Receita Tributada no Mercado Interno', 'COFINS');
INSERT INTO CST_PIS_COFINS (CODIGO, DESCRICAO, TIPO) VALUES ('51', 'Operação com Direito a Crédito - Vinculada Exclusivamente a Receita Não Tributada no Mercado Interno', 'COFINS');
INSERT INTO CST_PIS_COFINS (CODIGO, DESCRICAO, TIPO) VALUES ('52', 'Operação com Direito a Crédito - Vinculada Exclusivamente a Receita de Exportação', 'COFINS');
INSERT INTO CST_PIS_COFINS (CODIGO, DESCRICAO, TIPO) VALUES ('53', 'Operação com Direito a Crédito - Vinculada a Receitas Tributadas e Não-Tributadas no Mercado Interno', 'COFINS');
INSERT INTO CST_PIS_COFINS (CODIGO, DESCRICAO, TIPO) VALUES ('54', 'Operação com Direito a Crédito - Vinculada a Receitas Tributadas no Mercado Interno e de Exportação', 'COFINS');
INSERT INTO CST_PIS_COFINS (CODIGO, DESCRICAO, TIPO) VALUES ('55', 'Operação com Direito a Crédito - Vinculada a Receitas Não-Tributadas no Mercado Interno e de Exportação', 'COFINS');
INSERT INTO CST_PIS_COFINS (CODIGO, DESCRICAO, TIPO) VALUES ('56', 'Operação com Direito a Crédito - Vinculada a Receitas Tributadas e Não-Tributadas no Mercado Interno, e de Exportação', 'COFINS');
INSERT INTO CST_PIS_COFINS (CODIGO, DESCRICAO, TIPO) VALUES ('60', 'Crédito Presumido - Operação de Aquisição Vinculada Exclusivamente a Receita Tributada no Mercado Interno', 'COFINS');
INSERT INTO CST_PIS_COFINS (CODIGO, DESCRICAO, TIPO) VALUES ('61', 'Crédito Presumido - Operação de Aquisição Vinculada Exclusivamente a Receita Não-Tributada no Mercado Interno', 'COFINS');
INSERT INTO CST_PIS_COFINS (CODIGO, DESCRICAO, TIPO) VALUES ('62', 'Crédito Presumido - Operação de Aquisição Vinculada Exclusivamente a Receita de Exportação', 'COFINS');
INSERT INTO CST_PIS_COFINS (CODIGO, DESCRICAO, TIPO) VALUES ('63', 'Crédito Presumido - Operação de Aquisição Vinculada a Receitas Tributadas e Não-Tributadas no Mercado Interno', 'COFINS');
INSERT INTO CST_PIS_COFINS (CODIGO, DESCRICAO, TIPO) VALUES ('64', 'Crédito Presumido - Operação de Aquisição Vinculada a Receitas Tributadas no Mercado Interno e de Exportação', 'COFINS');
INSERT INTO CST_PIS_COFINS (CODIGO, DESCRICAO, TIPO) VALUES ('65', 'Crédito Presumido - Operação de Aquisição Vinculada a Receitas Não-Tributadas no Mercado Interno e de Exportação', 'COFINS');
INSERT INTO CST_PIS_COFINS (CODIGO, DESCRICAO, TIPO) VALUES ('66', 'Crédito Presumido - Operação de Aquisição Vinculada a Receitas Tributadas e Não-Tributadas no Mercado Interno, e de Exportação', 'COFINS');
INSERT INTO CST_PIS_COFINS (CODIGO, DESCRICAO, TIPO) VALUES ('67', 'Crédito Presumido - Outras Operações', 'COFINS');
INSERT INTO CST_PIS_COFINS (CODIGO, DESCRICAO, TIPO) VALUES ('70', 'Operação de Aquisição sem Direito a Crédito', 'COFINS');
INSERT INTO CST_PIS_COFINS (CODIGO, DESCRICAO, TIPO) VALUES ('71', 'Operação de Aquisição com Isenção', 'COFINS');
INSERT INTO CST_PIS_COFINS (CODIGO, DESCRICAO, TIPO) VALUES ('72', 'Operação de Aquisição com Suspensão', 'COFINS');
INSERT INTO CST_PIS_COFINS (CODIGO, DESCRICAO, TIPO) VALUES ('73', 'Operação de Aquisição a Alíquota Zero', 'COFINS');
INSERT INTO CST_PIS_COFINS (CODIGO, DESCRICAO, TIPO) VALUES ('74', 'Operação de Aquisição sem Incidência da Contribuição', 'COFINS');
INSERT INTO CST_PIS_COFINS (CODIGO, DESCRICAO, TIPO) VALUES ('75', 'Operação de Aquisição por Substituição Tributária', 'COFINS');
INSERT INTO CST_PIS_COFINS (CODIGO, DESCRICAO, TIPO) VALUES ('98', 'Outras Operações de Entrada', 'COFINS');
INSERT INTO CST_PIS_COFINS (CODIGO, DESCRICAO, TIPO) VALUES ('99', 'Outras Operações', 'COFINS');

/* Every insert or change of a product leaves a row with its moment (the
   changed-products report); a change of NOME_PRO also records the previous
   name with the days it was in use (the tax files' description history). */
CREATE TABLE PRODUTOS_ALTERADOS (
  COD_PRO        INTEGER NOT NULL,
  DATA_HORA      TIMESTAMP NOT NULL,
  DESCRICAO_ANT  VARCHAR(80),
  DATA_INI       DATE,
  DATA_FIN       DATE
);
CREATE INDEX IDX_PRODUTOS_ALTERADOS_PRO ON PRODUTOS_ALTERADOS (COD_PRO, DATA_HORA);
CREATE INDEX IDX_PRODUTOS_ALTERADOS_FIN ON PRODUTOS_ALTERADOS (DATA_FIN);

SET TERM ^ ;

CREATE TRIGGER PRODUTO_TRIBUTACOES_ENT_BI FOR PRODUTO_TRIBUTACOES_ENT
ACTIVE BEFORE INSERT POSITION 0 AS
BEGIN
  IF (NEW.COD IS NULL) THEN NEW.COD = GEN_ID(GEN_PRODUTO_TRIBUTACOES_ENT, 1);
END^

CREATE TRIGGER PRODUTO_ALTERADO FOR PRODUTO
ACTIVE AFTER INSERT OR UPDATE POSITION 10 AS
DECLARE VARIABLE INICIO DATE;
BEGIN
  IF (INSERTING) THEN
    INSERT INTO PRODUTOS_ALTERADOS (COD_PRO, DATA_HORA) VALUES (NEW.COD_PRO, CURRENT_TIMESTAMP);
  ELSE IF (OLD.NOME_PRO IS DISTINCT FROM NEW.NOME_PRO) THEN
  BEGIN
    /* the previous name has been in use since the last name change, or since the product's first record */
    SELECT MAX(DATA_FIN) FROM PRODUTOS_ALTERADOS WHERE COD_PRO = NEW.COD_PRO AND DESCRICAO_ANT IS NOT NULL
      INTO :INICIO;
    IF (INICIO IS NULL) THEN
      SELECT MIN(CAST(DATA_HORA AS DATE)) FROM PRODUTOS_ALTERADOS WHERE COD_PRO = NEW.COD_PRO INTO :INICIO;
    IF (INICIO IS NULL OR INICIO > CURRENT_DATE) THEN INICIO = CURRENT_DATE;
    INSERT INTO PRODUTOS_ALTERADOS (COD_PRO, DATA_HORA, DESCRICAO_ANT, DATA_INI, DATA_FIN)
    VALUES (NEW.COD_PRO, CURRENT_TIMESTAMP, SUBSTRING(OLD.NOME_PRO FROM 1 FOR 80), :INICIO, CURRENT_DATE);
  END
  ELSE
    INSERT INTO PRODUTOS_ALTERADOS (COD_PRO, DATA_HORA) VALUES (NEW.COD_PRO, CURRENT_TIMESTAMP);
END^

SET TERM ; ^
