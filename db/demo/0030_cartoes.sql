/* Card payments of the demo register, switched on (TEF_CAI): the dial
   payment client (kind 1) and its terminal; its request and response files
   lie below the data root (C:\TEF_DIAL\ mapped there), where the demo's
   card-payment simulator answers them. The card forms paid through the
   client ("CARTAO TEF", "CARTAO TEF DEBITO") come with the register's payment
   forms. Two foreign currencies for payment in another currency at checkout. */
UPDATE CAIXA SET TEF_CAI = 'S', ID_LOJA_TEF = '1', ID_TERMINAL_TEF = '001' WHERE COD_CAI = 1 AND COD_EMP = 1;

INSERT INTO MOEDAS (DESCRICAO, COTACAO, FATOR) VALUES ('DOLAR', 5.25, 'D');
INSERT INTO MOEDAS (DESCRICAO, COTACAO, FATOR) VALUES ('EURO', 5.70, 'D');
COMMIT;
