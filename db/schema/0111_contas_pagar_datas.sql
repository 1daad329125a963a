-- The payables consults list a period in date order: walked in order each of
-- these gives the period's rows already sorted (date, then the key), so a page
-- is read without sorting the whole period first.
CREATE INDEX IX_CONTAS_PAGAR_DATA_COD ON CONTAS_PAGAR (DATA_CTP, COD_CPT, SEQUENCIA_CTP);
CREATE INDEX IX_CONTAS_PAGAR_VENCTO_COD ON CONTAS_PAGAR (DTVENCTO_CTP, COD_CPT, SEQUENCIA_CTP);
CREATE INDEX IX_CONTAS_PAGAR_PAGTO_COD ON CONTAS_PAGAR (DTPAGTO_CTP, COD_CPT, SEQUENCIA_CTP);
