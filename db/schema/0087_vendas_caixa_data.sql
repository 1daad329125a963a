-- A register's sales of a period (the NFC-e manager's list, which opens on
-- today's, and its pending sends since a date): without it each of these read
-- every sale of the shop. The manager's order (series, number) still sorts the
-- period's rows: no index serves a date range and that order at once, and one
-- on the order alone walks the whole history before reaching a recent period.
CREATE INDEX IX_VENDAS_CAIXA_DATA ON VENDAS (COD_EMP, COD_CAI, DATA_VEN);
