/* Card payments of the demo register: the dial payment client (kind 1) and
   its terminal; its request and response files lie below the data root
   (C:\TEF_DIAL\ mapped there), where the card-payment simulator of the demo
   answers them. TEF_CAI, the register's switch for card payments, is set
   with the register; the card forms paid through the client ("CARTAO TEF",
   "CARTAO TEF DEBITO") come with the register's payment forms. Two foreign
   currencies for payment in another currency at checkout. */
UPDATE CAIXA SET ID_LOJA_TEF = '1', ID_TERMINAL_TEF = '001' WHERE COD_CAI = 1 AND COD_EMP = 1;

INSERT INTO MOEDAS (DESCRICAO, COTACAO, FATOR) VALUES ('DOLAR', 5.25, 'D');
INSERT INTO MOEDAS (DESCRICAO, COTACAO, FATOR) VALUES ('EURO', 5.70, 'D');
COMMIT;
