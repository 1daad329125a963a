/* The station settings the point of sale, the kitchen monitor and the fuel
   concentrator read: the fuel-station tables and the print locations' one
   name per company. CAIXA, INDICE_ECF, INDICE_FORMA_PAGAMENTO, the quick-key
   tables and REST_LOCAIS_IMP exist already. */

/* fuel-station concentrator settings, one row per company */
CREATE TABLE POSTO_CONFIG (
  COD_EMP          INTEGER NOT NULL,
  CONCENTRADOR     INTEGER,       /* 0 CompanyTec, 1 VW Tech */
  TIPO_COMUNICAO   INTEGER,       /* 0 serial, 1 TCP/IP (spelling kept) */
  PORTA            VARCHAR(10),
  IPCONCENTRADOR   VARCHAR(15),
  VELOCIDADE       INTEGER,
  CONSTRAINT PK_POSTO_CONFIG PRIMARY KEY (COD_EMP)
);

/* fuel tanks (number: the company's highest + 1) */
CREATE TABLE POSTO_TANQUES (
  COD_EMP         INTEGER NOT NULL,
  COD_TAQ         INTEGER NOT NULL,
  COD_PRO         INTEGER,
  CAPACIDADE      NUMERIC(18,3),
  SALDO_INICIAL   NUMERIC(18,3),
  CONSTRAINT PK_POSTO_TANQUES PRIMARY KEY (COD_EMP, COD_TAQ)
);

/* nozzles, each drawing from one tank */
CREATE TABLE POSTO_BICOS (
  COD_EMP           INTEGER NOT NULL,
  CODIGO_BICO       INTEGER NOT NULL,
  COD_TAQ           INTEGER NOT NULL,
  CODIGO_FISICO     VARCHAR(3),
  CASA_PRECO        INTEGER,
  CASA_VOLUME       INTEGER,
  CASA_ENCERRANTE   INTEGER,
  CONSTRAINT PK_POSTO_BICOS PRIMARY KEY (COD_EMP, CODIGO_BICO)
);

/* fuel pumps (number: the company's highest + 1) */
CREATE TABLE POSTO_BOMBAS (
  COD_EMP        INTEGER NOT NULL,
  COD_BOMBA      INTEGER NOT NULL,
  SERIE          VARCHAR(50),
  FABRICANTE     VARCHAR(60),
  MODELO         VARCHAR(50),
  TIPO_MEDICAO   INTEGER,       /* 0 digital, 1 analog */
  NUM_LACRE      VARCHAR(20),
  DT_APLICACAO   DATE,
  CONSTRAINT PK_POSTO_BOMBAS PRIMARY KEY (COD_EMP, COD_BOMBA)
);

/* a location's name once per company, so that two stations seeding the
   standard locations together cannot both insert them */
CREATE UNIQUE INDEX UK_REST_LOCAIS_IMP_NOME ON REST_LOCAIS_IMP (COD_EMP, DESCRICAO);
COMMIT;
