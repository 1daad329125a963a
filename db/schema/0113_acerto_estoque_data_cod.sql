-- The stock adjustment lookup lists a period by date then code: walked in
-- order this index gives the period's adjustments already sorted, so a page is
-- read without sorting the whole period first.
CREATE INDEX IX_ACERTO_ESTOQUE_DATA_COD ON ACERTO_ESTOQUE (DATA_ACE, COD_ACE);
