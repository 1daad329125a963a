/* IBGE municipalities (seven-digit codes), read by the supplier register's
   municipality lookup. */
CREATE TABLE MUNICIPIOS (
  CODIGO_MUNICIPIO  INTEGER NOT NULL,
  DESCRICAO         VARCHAR(60),
  UF                CHAR(2),
  CONSTRAINT PK_MUNICIPIOS PRIMARY KEY (CODIGO_MUNICIPIO)
);
CREATE INDEX IDX_MUNICIPIOS_UF ON MUNICIPIOS (UF);
