-- The supplier lookup lists by company name (and finds by its start): without
-- an index on it every search sorted the whole supplier table.
CREATE INDEX IX_FORNECEDOR_RAZAO ON FORNECEDOR (RAZAO_FOR);
