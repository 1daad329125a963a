/* Companies (shops, branches) and the companies each user may sign into. */

CREATE TABLE EMPRESA (
  COD_EMP                     INTEGER NOT NULL,
  RAZAO_EMP                   VARCHAR(60) NOT NULL,
  FANTASIA_EMP                VARCHAR(50),
  END_EMP                     VARCHAR(50),
  NUMERO_EMP                  VARCHAR(10),
  BAI_EMP                     VARCHAR(30),
  CID_EMP                     VARCHAR(30),
  EST_EMP                     CHAR(2),
  CEP_EMP                     VARCHAR(9),     /* 99999-999, with the dash */
  TEL_EMP                     VARCHAR(20),
  FAX_EMP                     VARCHAR(20),
  CNPJ_EMP                    VARCHAR(18),    /* digits; room for a masked value typed by hand */
  INSC_EMP                    VARCHAR(20),
  INSCRICAO_MUNICIPAL         VARCHAR(20),
  RESP_EMP                    VARCHAR(50),
  CAMINHO_FOTO_EMP            VARCHAR(255),
  NOME_EMP_ETIQUETA           VARCHAR(15),
  MOSTRAR_SITCLI_PREVENDA     CHAR(1),
  CADASTRAR_CLIENTE_SEM_CPF   CHAR(1),
  VALIDA_CPFCNPJ              CHAR(1),
  TIPO_EMP                    INTEGER,        /* 0 Simples Nacional, 1 Lucro Real, 2 Lucro Presumido */
  TIPO_CARGA_BALANCA          INTEGER,
  CAMINHO_VALIDADOR_SINTEGRA  VARCHAR(80),
  PERFIL_EFD                  CHAR(1),
  CODIGO_MUNICIPIO            VARCHAR(7),     /* IBGE */
  TIPO_ATIVIDADE_EFD          INTEGER,
  VERSAO_EFD                  INTEGER,
  NOME_CONTADOR               VARCHAR(80),
  EMAIL_CONTADOR              VARCHAR(80),
  END_CONTADOR                VARCHAR(60),
  NUMERO_CONTADOR             VARCHAR(10),
  BAIRRO_CONTADOR             VARCHAR(50),
  CODIGO_MUNICIPIO_CONTADOR   VARCHAR(7),
  CEP_CONTADOR                VARCHAR(9),
  CNPJ_CONTADOR               VARCHAR(18),
  CPF_CONTADOR                VARCHAR(14),
  CRC_CONTADOR                VARCHAR(15),
  TEL_CONTADOR                VARCHAR(10),
  FAX_CONTADOR                VARCHAR(10),
  CONSTRAINT PK_EMPRESA PRIMARY KEY (COD_EMP)
);

CREATE TABLE EMPRESA_USUARIO (
  COD_USU  INTEGER NOT NULL,
  COD_EMP  INTEGER NOT NULL,
  CONSTRAINT PK_EMPRESA_USUARIO PRIMARY KEY (COD_USU, COD_EMP)
);
