-- What a sale's closing reads and rewrites by the sale's code, indexed: without
-- these each closing read every payment row, instalment, cheque and card
-- receivable ever written, a cost that grew with every sale made.
CREATE INDEX IX_VENDAS_FORMAS_PAGAMENTO_VEN ON VENDAS_FORMAS_PAGAMENTO (COD_VENDA);
CREATE INDEX IX_CONTAS_RECEBER_VENDA ON CONTAS_RECEBER (COD_VENDA, COD_EMP);
CREATE INDEX IX_CHEQUE_VENDA ON CHEQUE (COD_VENDA, COD_EMP);
CREATE INDEX IX_CARTAO_RECEBER_VENDA ON CONTAS_RECEBER_ADM_CARTAO (COD_VEN, COD_EMP);
-- The register's day (opened, closed) is looked up at every start and sale.
CREATE INDEX IX_ABRE_FECHA_CAIXA_DIA ON ABRE_FECHA_CAIXA (COD_EMP, COD_CAI, DATA_ABRE);
