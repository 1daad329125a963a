-- Codes numbered as the highest plus one (the integrator's customer balances
-- and box bar codes, the back office's receivables): Firebird reads a MAX from
-- a descending index only, so without these each new code scanned the table.
CREATE DESCENDING INDEX IX_CONTAS_RECEBER_COD_DESC ON CONTAS_RECEBER (COD_CTR);
CREATE DESCENDING INDEX IX_PRODUTO_EMBALAGENS_COD_DESC ON PRODUTO_EMBALAGENS (CODIGO);
