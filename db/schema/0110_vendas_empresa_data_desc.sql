-- The sales consult opens on the period's last sales and reads back from
-- there: walked from its end this index gives a company's sales of a period
-- latest first (date, then code) without sorting the whole period.
CREATE DESCENDING INDEX IX_VENDAS_EMP_DATA_DESC ON VENDAS (COD_EMP, DATA_VEN, COD_VEN);
