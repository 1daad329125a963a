/* The technician passwords of the point of sale (sequence change of the
   NFC-e, the accounting console's send-all), kept as salted hashes. */
CREATE TABLE SENHAS_TECNICO (
  NUMERO  SMALLINT NOT NULL,
  HASH    VARCHAR(200) NOT NULL,
  CONSTRAINT PK_SENHAS_TECNICO PRIMARY KEY (NUMERO)
);
COMMIT;
