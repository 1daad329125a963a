-- The sales consult opens on the period's last sales and reads back from
-- there: walked from its end this index gives a period's sales latest first
-- (date, company, code) without sorting the whole period.
CREATE DESCENDING INDEX IX_VENDAS_DATA_EMP_DESC ON VENDAS (DATA_VEN, COD_EMP, COD_VEN);
