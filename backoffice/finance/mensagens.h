/*
 * Holds the access codes, status words and texts that the finance code shares, as compile-time
 * constants without logic. Two names may carry one value: kAcessoLancContabil and
 * kAcessoLancContasReceber are both "M008", so one right governs both. kBoletoQuitadoSql is a
 * condition for a query that gives the boleto table the alias B. Where DATA_PAGAMENTO is null, a
 * COD_CTR with three instalments meets it when all three have DTPAGTO_CTR, and fails it while one
 * is open or when there are no instalments.
 */
#pragma once
// The access codes and messages of the finance services and windows, kept in
// one place so a text shown by several of them is written once.

namespace backoffice::finance {

// kDataFinalMenorPagar and kDataFinalMenorConvenio below are defined from this constant, so an
// edit here changes the text under all three names.
inline constexpr auto kDataFinalMenor = "A data final não pode ser menor que a data inicial";

// boletos_receber
inline constexpr auto kCedentesDiferentes = "Não pode imprimir boletos de cedentes diferentes!";
inline constexpr auto kNenhumBoletoSelecionado = "Nenhum boleto selecionado: selecione os boletos a imprimir.";

// cartao
inline constexpr auto kAcessoLancCtrAdm = "M023";
inline constexpr auto kAcessoRecAdm = "M024";
// Spelled as a word, unlike the letter-and-digits codes around it. It is still a key and not a
// caption, so its spelling has to stay as the stored rights have it.
inline constexpr auto kAcessoDuplicataAdm = "Duplicata1";

// cheques
inline constexpr auto kAcessoCheque = "M003";
inline constexpr auto kChequeMovimentado =
    "Cheque com depósito, devolução ou repasse registrado: não pode ser excluído.";

// cheques_rel
inline constexpr auto kAcessoConsCheques = "C230";

// cons_pagar
inline constexpr auto kDataFinalMenorPagar = kDataFinalMenor;
inline constexpr auto kDigiteCodigoLancamento = "Digite o Código do Lançamento";
inline constexpr auto kDigiteNumeroDocumento = "Digite o Número do Documento!";

// cons_pagar_form
inline constexpr auto kAcessoCancelaPagto = "M007";

// contab
inline constexpr auto kAcessoLancContabil = "M008";
inline constexpr auto kLancamentosDiferem = "O Valor dos Lançamentos difere do Total";

// contas_corrente
inline constexpr auto kValorNegativo = "O valor não pode ser negativo!";

// contas_pagar
inline constexpr auto kContaPaga = "Conta já paga: cancele o pagamento antes de alterá-la ou excluí-la";
inline constexpr auto kDescontoMaior = "O desconto não pode ser maior que o valor a pagar";

// convenio
inline constexpr auto kAcessoRecConvenio = "M017";
inline constexpr auto kAcessoRelConvenio = "R105";
// Differs from kAcessoRelConvenio ("R105") by one digit; the two are separate rights and one does
// not stand in for the other.
inline constexpr auto kAcessoRelCliConvenio = "R005";
inline constexpr auto kDigiteCodigoConvenio = "Digite o Código do Convênio";
inline constexpr auto kDataFinalMenorConvenio = kDataFinalMenor;
inline constexpr auto kTituloRelCliConvenio = "Relatório de Cliente - Por Convênio";

// deposito
inline constexpr auto kAcessoDeposito = "M004";
inline constexpr auto kDigiteConta = "Digite Número da Conta";
inline constexpr auto kSelecioneCheques = "Selecione o(s) Cheques";
inline constexpr auto kErroDeposito = "Erro ao Depositar os Cheques";

// duplicata
inline constexpr auto kDigiteCodigoVenda = "Digite o código da venda";
inline constexpr auto kVendaNaoEncontrada = "Venda não encontrada";
// Kept apart from kVendaNaoEncontrada: that text says no sale has the code, this one that the
// search itself failed.
inline constexpr auto kErroBuscarVenda = "Erro ao buscar os dados da venda";
inline constexpr auto kErroNumDocumento = "Erro ao gravar o número do documento na parcela";
inline constexpr auto kNenhumaParcelaDuplicata = "Nenhuma parcela selecionada";
inline constexpr auto kErroNumeroDuplicata = "erro incluindo número da duplicata";
inline constexpr auto kErroBuscarLancamento = "Erro ao buscar o lançamento";

// fluxo_caixa
inline constexpr auto kPreenchaCampos = "Preencha todos os campos!";
inline constexpr auto kSemPermisaoFluxo = "Você não tem permisão para está operação";
// Ends in a space, so that text joined to it does not run into the last word; trimming it would
// show in the message.
inline constexpr auto kNaoAbreData = "Você não pode abrir o caixa desta data ";

// lanc_cheques
inline constexpr auto kErroGravaChequeVenda = "Erro ao Gravar o Cheque";
inline constexpr auto kErroExcluiChequeVenda = "Erro ao Excluir o Cheque";

// prazo_medio
inline constexpr auto kAcessoRelPMV = "R029";
inline constexpr auto kAcessoRelAMR = "R030";

// receber
inline constexpr auto kAcessoLancContasReceber = "M008";
inline constexpr auto kAcessoRecebimento = "M009";
inline constexpr auto kAcessoDataRecebimento = "A025";     // the receipt date may be changed
inline constexpr auto kAcessoAcrescimoDesconto = "A026";   // the addition and discount may be typed
inline constexpr auto kErroBaixa = "Erro ao Baixar a(s) parcela(s)";
inline constexpr auto kAcessoCancelaRecebimento = "M010";

// receber_regras
inline constexpr auto kSemValorBruto = "As parcelas selecionadas não têm valor a receber (valor bruto igual às devoluções)";

// registros
inline constexpr auto kErroGravarBanco = "Erro ao Gravar o Banco\rVerifique se já foi gravado com este código";
// "Conta" left with 2, 4 or 5 digits is refused; 0, 1, 3 and 6 pass.
inline constexpr auto kContaIncorreta = "Digite o número da contas corretamente";

// rel_fluxo
inline constexpr auto kAcessoRelFluxo = "M300";
inline constexpr auto kAcessoRelMovFluxo = "R301";
// The text itself states how the figure is made up, 2.01 less 2.02, so a change to that sum needs
// a change here too.
inline constexpr auto kCategoriaReceitaLiquida = "2 RECEITA LIQUIDA ( 2.01 - 2.02 )";

// rel_pagar
inline constexpr auto kFornecedorFinalMenor = "O fornecedor final não pode ser menor que o fornecedor inicial";
inline constexpr auto kDigiteCodigoFornecedor = "Digite o código do fornecedor";

// rel_receber
inline constexpr auto kAcessoRelCTR = "R106";
inline constexpr auto kAcessoRelAReceberRes = "R123";
inline constexpr auto kAcessoRelCTREmitidas = "R128";
inline constexpr auto kAcessoRelRecebimento = "R107";

// remessa
inline constexpr auto kAcessoRemessas = "C1027";
// This and kStatusGerada are status words, not sentences for the user. Where rows already hold
// them, a new spelling would no longer match those rows.
inline constexpr auto kStatusAberta = "ABERTA";
inline constexpr auto kStatusGerada = "GERADA";
// Has 24 letters, without W and Y, so positions follow the alphabet only up to V: counting from 0,
// V is 21, X is 22 and Z is 23. Inserting a letter would move the ones after it.
inline constexpr auto kLetrasEmpresa = "ABCDEFGHIJKLMNOPQRSTUVXZ";
inline constexpr auto kNenhumCedente = "Nenhum cedente Cadastrado";
inline constexpr auto kErroCadastrarRemessa = "Erro ao cadastrar remessa";
inline constexpr auto kErroGerarRemessa = "Erro ao gerar remessa";
inline constexpr auto kRemessaJaEnviada = "Remessa já foi enviada";
inline constexpr auto kNaoExcluiEnviada = "Você não pode excluir uma remessa ja enviada!";
inline constexpr auto kConfirmaExcluirRemessa = "tem certeza que deseja excluir está remessa";
inline constexpr auto kRemessaSemBoletos = "A remessa não tem boletos: nenhum arquivo foi gerado";
inline constexpr auto kBoletoEmOutraRemessa = "Um dos boletos já está em outra remessa";
// A boleto whose instalment no longer owes anything (paid by a return, or at the counter).
inline constexpr const char* kBoletoQuitadoSql =
    "(B.DATA_PAGAMENTO IS NOT NULL OR (EXISTS (SELECT 1 FROM CONTAS_RECEBER R WHERE R.COD_CTR = B.COD_CTR AND"
    " R.DTPAGTO_CTR IS NOT NULL) AND NOT EXISTS (SELECT 1 FROM CONTAS_RECEBER R WHERE R.COD_CTR = B.COD_CTR"
    " AND R.DTPAGTO_CTR IS NULL)))";
// A registered boleto paid at the counter: its write-off goes in the next remittance.
inline constexpr auto kStatusBaixar = "BX";
// The readable counterpart of kStatusBaixar: the status is the short code "BX", this is its
// description.
inline constexpr auto kOcorrenciaBaixar = "Remessa Baixar ( Pago no caixa )";
inline constexpr auto kTituloGerenciamento = "Gerenciamento de Remessas";
inline constexpr auto kTituloGerenciador = "Gerenciador de remessas";

// repasse
inline constexpr auto kAcessoRepasse = "M022";
inline constexpr auto kDigiteDestino = "Digite o destino dos cheques";
inline constexpr auto kErroCodigoRepasse = "Erro ao buscar o código do repasse";
inline constexpr auto kErroGravaRepasse = "Erro ao Gravar o Repasse";
inline constexpr auto kErroCancelaRepasse = "Erro ao cancelar o repasse";

// retorno
inline constexpr auto kArquivoOutroCedente = "Arquivo retorno não é do cedente selecionado!";
inline constexpr auto kTituloImportacaoRetornos = "Importação de Retornos";
// "Gerar Boletos" without the company's default issuer: where it is set.
inline constexpr auto kCedentePadraoNaoEncontrado =
    "Cedente não encontrado\nInforme o cedente padrão em Configurações > Gerais, aba \"Boleto Bancário\", campo "
    "\"Cedente Padrão Para Boletos\".";
// Points the reader to the list of unread lines, so it only makes sense in a window that also
// shows that list.
inline constexpr auto kLinhaNaoBaixada = "Não baixado (ver linhas não lidas)";
inline constexpr auto kTituloImportadorRetornos = "Importador de retornos";
inline constexpr auto kImportadoComExito = "Importado com exito";
// Sits between kImportadoComExito and kErroImportarRetorno as the outcome for a partly read file.
// It tells the user that the file is still in the returns folder, so it must be shown only when
// the file was not moved. The closing colon expects the list of lines after it.
inline constexpr auto kRetornoLidoEmParte =
    "Importado em parte: o arquivo tem linhas que não foram lidas ou nada baixaram; ele ficou na pasta de retornos "
    "(não foi para backups). Linhas que nada baixaram:";
// Ends in a colon because the cause is meant to follow it.
inline constexpr auto kErroImportarRetorno = "Erro ao importar ( ABORTADO ):";

// sacados
inline constexpr auto kErroGravarSacado = "Erro ao Gravar o Sacado";

// vales
inline constexpr auto kAcessoVales = "M031";
// Entering vales, settling them and cancelling a settlement are three separate rights; having one
// does not imply the others.
inline constexpr auto kAcessoBaixaVales = "M038";
inline constexpr auto kAcessoCancelaBaixaVale = "M039";

}  // namespace backoffice::finance
