/* The NF-e program's invoice form: the point-of-sale sales it links carry
   the token of the form that chose them, so a save claims only its own
   rows. The documents an invoice references, when no earlier script of the
   NF-e program made the table. */

ALTER TABLE NOTA_FISCAL_CF ADD TOKEN_NF VARCHAR(40);
CREATE INDEX IX_NOTA_FISCAL_CF_TOKEN ON NOTA_FISCAL_CF (TOKEN_NF);

SET TERM ^ ;
EXECUTE BLOCK AS
BEGIN
  IF (NOT EXISTS (SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'NOTA_FISCAL_REF')) THEN
    EXECUTE STATEMENT 'CREATE TABLE NOTA_FISCAL_REF (
      COD_EMP  INTEGER NOT NULL,
      COD_NF   INTEGER NOT NULL,
      ORDEM    INTEGER NOT NULL,
      CHAVE    VARCHAR(50),
      ECF      VARCHAR(20) DEFAULT '''' NOT NULL,
      COO      INTEGER DEFAULT 0 NOT NULL,
      CONSTRAINT PK_NOTA_FISCAL_REF PRIMARY KEY (COD_EMP, COD_NF, ORDEM))';
END^
SET TERM ; ^
