-- The point of sale finds each item by its bar code: without this every item
-- entered read the whole product table, a cost that grew with the catalogue.
CREATE INDEX IDX_PRODUTO_CODIGO_BARRA ON PRODUTO (CODIGO_BARRA_PRO);
