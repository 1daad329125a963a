/* Card payments of the demo register, switched on (TEF_CAI): the V&SPague
   payment client (kind 6) and its terminal; it talks TCP to the payment
   program on the station (PafEcf.ini VESPAGUE_ENDERECO / VESPAGUE_PORTA,
   localhost:60906 by default), which the demo's card-payment simulator
   plays. The card forms paid through the
   client ("CARTAO TEF", "CARTAO TEF DEBITO") come with the register's payment
   forms. Two foreign currencies for payment in another currency at checkout. */
UPDATE CAIXA SET TEF_CAI = 'S', ID_LOJA_TEF = '6', ID_TERMINAL_TEF = '001' WHERE COD_CAI = 1 AND COD_EMP = 1;

INSERT INTO MOEDAS (DESCRICAO, COTACAO, FATOR) VALUES ('DOLAR', 5.25, 'D');
INSERT INTO MOEDAS (DESCRICAO, COTACAO, FATOR) VALUES ('EURO', 5.70, 'D');
COMMIT;
