/* Selling on credit at the back office's sale closing: the term payment form
   (kind "PR": its instalments are the receivables, so it pays none of them) and a plan of three monthly
   instalments at the normal prices. The demo customers of credit (3 and 53) have the promissory
   kind "PR"; the point of sale keeps its own forms (not on its checkout). */
INSERT INTO FORMAS_PAGAMENTO (CODIGO, DESCRICAO, TIPO, USA_TEF, ABRE_GAVETA, USAR_CONTAS_RECEBER, USAR_CONTAS_PAGAR,
  TABELA_PRECO, CONCEDER_DESCONTO, USAR_PAF_ECF)
VALUES (9, 'A PRAZO', 'PR', 'N', 'N', 'N', 'N', 0, 'N', 'N');
INSERT INTO TIPO_VENDA (COD_TPV, NOME_TPV, TABELA_PRECO_TPV, QTDPARCELAS_TPV, DIASPRIPARC_TPV, DIASENTREPARC_TPV,
  POSSUI_ENTRADA, PERC_ENTRADA, CODIGO_CLASSIFICACAO)
VALUES (3, 'A PRAZO 3 VEZES', 'N', 3, 30, 30, 'N', 0, 2);
