/* Version history of the database structure. The sign-in of every program
   compares the newest row (highest IDVERSAO) with its versao.txt. The
   updater inserts one row per version file, its values as text literals. */

CREATE TABLE VERSAO (
  IDVERSAO         INTEGER NOT NULL,
  SVN              VARCHAR(20),
  NUM_VERSAO       VARCHAR(10),
  NUM_RELEASE      VARCHAR(10),
  DATA_COMPILACAO  DATE,
  HORA_COMPILACAO  TIME,
  CONSTRAINT PK_VERSAO PRIMARY KEY (IDVERSAO)
);

SET TERM ^ ;

/* Rows inserted without an IDVERSAO still come out newest. */
CREATE TRIGGER VERSAO_BI FOR VERSAO ACTIVE BEFORE INSERT POSITION 0 AS
BEGIN
  IF (NEW.IDVERSAO IS NULL) THEN
    SELECT COALESCE(MAX(IDVERSAO), 0) + 1 FROM VERSAO INTO NEW.IDVERSAO;
END^

/* The about box reads VERSION: the digits of the newest version and release. */
CREATE PROCEDURE SP_VERSION RETURNS (VERSION VARCHAR(20)) AS
BEGIN
  VERSION = '';
  SELECT FIRST 1 TRIM(NUM_VERSAO) || TRIM(NUM_RELEASE) FROM VERSAO ORDER BY IDVERSAO DESC INTO :VERSION;
  SUSPEND;
END^

SET TERM ; ^
