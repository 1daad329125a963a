/* The demo products' PIS, COFINS and IPI codes, which an NF-e names for
   each item (a supermarket's resale: PIS and COFINS taxed at the basic
   rates, IPI not charged on the way out). */
UPDATE PRODUTO SET CST_PIS = '01', CST_COFINS = '01', ALIQUOTA_PIS = 1.65, ALIQUOTA_COFINS = 7.60
  WHERE CST_PIS IS NULL AND CST_COFINS IS NULL;
UPDATE PRODUTO SET CST_IPI = '53' WHERE CST_IPI IS NULL;
