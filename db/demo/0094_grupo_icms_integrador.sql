/* The tax group the integrator finds for a product line of 18 % ("TRI", not a
   service) and gives every product it creates (group 8), so the outside
   system's products land in the demo and sell at the point of sale. */
INSERT INTO GRUPO_ICMS (COD_GRP, NOME_GRP, ICMS_SERVICO_GRP, ALIQUOTA_GRP, TIPO_GRP, CST, ECF)
VALUES (8, 'TRIBUTADO 18% INTEGRACAO', 'I', 18, 'TRI', '000', 'S');
