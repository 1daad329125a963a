-- The receivables lists in date order: walked in order each of these gives a
-- period's (or one customer's) rows already sorted by date and key, so a page
-- is read without sorting them all first.
CREATE INDEX IX_CONTAS_RECEBER_VENCTO_COD ON CONTAS_RECEBER (VENCTO_CTR, COD_CTR, SEQUENCIA_CTR);
CREATE INDEX IX_CONTAS_RECEBER_DATA_COD ON CONTAS_RECEBER (DATA_CTR, COD_CTR, SEQUENCIA_CTR);
CREATE INDEX IX_CONTAS_RECEBER_CLI_VENCTO ON CONTAS_RECEBER (COD_CLI, VENCTO_CTR, COD_CTR, SEQUENCIA_CTR);
