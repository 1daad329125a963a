-- What the point of sale looks up at every item and every NFC-e, indexed: without
-- these each item read the whole product table (found by its bar code) and each
-- NFC-e number every sale of its register (the highest of its series), costs
-- that grew with the catalogue and with the years of sales.
CREATE INDEX IDX_PRODUTO_CODIGO_BARRA ON PRODUTO (CODIGO_BARRA_PRO);
CREATE DESCENDING INDEX IX_VENDAS_NFCE_NUM_DESC ON VENDAS (COD_EMP, COD_CAI, NFCE_SERIE, NFCE_NUM);
