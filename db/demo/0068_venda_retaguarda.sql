/* The change form the back-office sale closing writes the change row under. */
INSERT INTO FORMAS_PAGAMENTO (CODIGO, DESCRICAO, TIPO, USA_TEF, ABRE_GAVETA, CONCEDER_DESCONTO)
VALUES (68, 'TROCO', 'TR', 'N', 'N', 'N');
