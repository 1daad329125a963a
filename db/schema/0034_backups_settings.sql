/* The backup form's list of the archives found in the chosen folder,
   rebuilt on every listing (codes restart at 1). */

CREATE TABLE TEMP_BACKUPS (
  COD   INTEGER NOT NULL,
  ARQ   VARCHAR(1024),
  DATA  DATE,
  HORA  TIME,
  CONSTRAINT PK_TEMP_BACKUPS PRIMARY KEY (COD)
);

CREATE SEQUENCE GEN_TEMP_BACKUPS_ID;

SET TERM ^ ;

CREATE TRIGGER TEMP_BACKUPS_BI FOR TEMP_BACKUPS ACTIVE BEFORE INSERT POSITION 0 AS
BEGIN
  IF (NEW.COD IS NULL) THEN NEW.COD = GEN_ID(GEN_TEMP_BACKUPS_ID, 1);
END^

SET TERM ; ^

/* The certificate password is kept sealed, which takes more room than the
   80 characters that can be typed. */
ALTER TABLE PARAMETROS ALTER COLUMN SENHA_CERTIFICADO TYPE VARCHAR(200);
