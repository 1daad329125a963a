/*
 * Keeps the main menu as a table of rows and turns a row, a ribbon button or a bare class name
 * into an open form. Form units put factories into two maps keyed by class name, and AbreForm
 * looks there after the access checks have passed. Rows reach it through AberturaDaLinha, while
 * AbreModal starts from a class and a tag. PodeAbrir answers from the database whether a user's
 * group holds an access code, and CodigoDeAcesso finds that code for a class. The maps and the two
 * hooks are shared state for the whole process, so registrations and hooks must be in place before
 * the first form that needs them is opened.
 */
#include "backoffice/menu_registry.h"

#include "backoffice/base/dm.h"

#include <common/porta_forms.h>
#include <common/register_forms.h>

#include <platform/db/lookup.h>
#include <platform/db/transaction.h>
#include <platform/ui/application.h>
#include <platform/util/text.h>

#include <map>
#include <memory>

namespace backoffice {

namespace ui = platform::ui;
namespace db = platform::db;

// The first text of each heading is the key that rows carry in their first column, and the second
// is what the user reads. The keys "P00" and "P000" are two different headings, so compare them
// whole and not by prefix.
const std::vector<CabecalhoMenu>& CabecalhosMenu() {
    static const std::vector<CabecalhoMenu> c = {
        {"C00", "Cadastros"},   {"M00", "Controle de Estoque"}, {"Financeiro1", "Financeiro"},
        {"Contabil1", "Contábil"}, {"P00", "Consultas"},         {"R00", "Relatórios"},
        {"P000", "Utilitários"}, {"B00", "Configurações"},
    };
    // The vector is built on the first call and lives until the program ends, so callers may keep
    // references into it.
    return c;
}

// Gives the whole menu in table order, which matters beyond display: LinhaDoItem and
// CodigoDeAcesso both take the first row that matches. Moving a row above another with the same
// form class can therefore change which access code that class is given.
const std::vector<LinhaMenu>& LinhasMenu() {
    // A row reads: heading key, item name, path, action, form class, mode, tag, extra right,
    // adjustment and a flag. The item doubles as the access code, so renaming one cuts it off from
    // the grants stored under the old name. A tag of -1 leaves the form's own tag alone. The extra
    // right is a second check besides the item: "LanamentoFluxodecaixa1" and "AbreCaixa1" both
    // also ask for "M015", and "R300" also asks for "M300". One class may serve several rows, told
    // apart by tag, as TFrmConsCli does with 46, 9 and 45.
    static const std::vector<LinhaMenu> linhas = {
    {"C00", "C1", "Empresa", Acao::Form, "TFrmCadEmp", Modo::Mostrado, 0, "", Ajuste::Nenhum, false},
    {"C00", "C007", "Produto > Produto", Acao::Form, "TFrmCadProduto", Modo::Modal, 0, "", Ajuste::Nenhum, false},
    {"C00", "C004", "Produto > Fabricante", Acao::Form, "TFrmCadLab", Modo::Mostrado, 0, "", Ajuste::Nenhum, false},
    {"C00", "C006", "Produto > Seção/Grupo/SubGrupo", Acao::Form, "TFrmCadSecao", Modo::Mostrado, 0, "", Ajuste::Nenhum, false},
    {"C00", "C028", "Produto > Marca", Acao::Form, "TFrmCadMarcas", Modo::Mostrado, 0, "", Ajuste::Nenhum, false},
    {"C00", "C029", "Produto > Modelo", Acao::Form, "TFrmCadModelo", Modo::Mostrado, 0, "", Ajuste::Nenhum, false},
    {"C00", "C005", "Produto > Grupo ICMS", Acao::Form, "TFrmCadGICMS", Modo::Mostrado, 0, "", Ajuste::Nenhum, false},
    {"C00", "C020", "Produto > Setor de Balança", Acao::Form, "TFrmCadSetor", Modo::Mostrado, 0, "", Ajuste::Nenhum, false},
    {"C00", "C027", "Produto > Unidade de Medida", Acao::Form, "TFrmCadUnidadeMedida", Modo::Mostrado, 0, "", Ajuste::Nenhum, false},
    {"C00", "C236", "Produto > Embalagem", Acao::Form, "TFrmCadEmbalagem", Modo::Mostrado, 0, "", Ajuste::Nenhum, false},
    {"C00", "C035", "Produto > Classificação de Produto", Acao::Form, "TFrmCadTipoProduto", Modo::Mostrado, 0, "", Ajuste::Nenhum, false},
    {"C00", "C031", "Produto > Promoção", Acao::Form, "TFrmCadPromocao", Modo::Mostrado, 0, "", Ajuste::Nenhum, false},
    {"C00", "C034", "Produto > Receita", Acao::Form, "TFrmCadReceitas", Modo::Mostrado, 0, "", Ajuste::Nenhum, false},
    {"C00", "C1024", "Produto > Tabela de Preços", Acao::Form, "TFrmConsCli", Modo::Mostrado, 46, "C1024", Ajuste::Nenhum, false},
    {"C00", "C1031", "Produto > Grupos de Teclas", Acao::Form, "TfrmCadTeclasAtalho", Modo::Mostrado, -1, "C1031", Ajuste::Nenhum, false},
    {"C00", "C003", "Cliente > Convênio", Acao::Form, "TFrmCadConvenio", Modo::Mostrado, 0, "", Ajuste::Nenhum, false},
    {"C00", "C008", "Cliente > Classificação", Acao::Form, "TFrmCadClassifCliente", Modo::Mostrado, 0, "", Ajuste::Nenhum, false},
    {"C00", "C009", "Cliente > Cliente", Acao::Form, "TFrmCadCli", Modo::Mostrado, 0, "", Ajuste::Nenhum, false},
    {"C00", "C050", "Cliente > Exportar VCard", Acao::Form, "TFrmExportCli", Modo::Mostrado, 0, "", Ajuste::Nenhum, false},
    {"C00", "C002", "Fornecedor", Acao::Form, "TFrmCadFor", Modo::Mostrado, 0, "", Ajuste::Nenhum, false},
    {"C00", "Vendedor1", "Vendedor", Acao::Form, "TFrmCadVend", Modo::Modal, 0, "", Ajuste::Nenhum, false},
    {"C00", "C014", "Funcionário", Acao::Form, "TFrmCadFunc", Modo::Mostrado, 0, "", Ajuste::Nenhum, false},
    {"C00", "C015", "Tipo de Venda", Acao::Form, "TFrmCadTipoVenda", Modo::Mostrado, 0, "", Ajuste::Nenhum, false},
    {"C00", "FormasdePagamentos1", "Formas de Pagamentos", Acao::Form, "TFrmCadFormaPagamento", Modo::Mostrado, 0, "", Ajuste::Nenhum, false},
    {"C00", "C016", "Caixa", Acao::Form, "TFrmCadCaixa", Modo::Mostrado, 0, "", Ajuste::Nenhum, false},
    {"C00", "C024", "CFOP", Acao::Form, "TFrmCadCFOP", Modo::Mostrado, 0, "", Ajuste::Nenhum, false},
    {"C00", "C025", "Transportadora", Acao::Form, "TFrmCadTransp", Modo::Mostrado, 0, "", Ajuste::Nenhum, false},
    {"C00", "C012", "Motivo de Acerto", Acao::Form, "TFrmCadMotivo", Modo::Mostrado, 0, "", Ajuste::Nenhum, false},
    {"C00", "C023", "Tipo de Cobrança", Acao::Form, "TFrmCadTipoCobranca", Modo::Mostrado, 0, "", Ajuste::Nenhum, false},
    {"C00", "C022", "Tipo de Documento", Acao::Form, "TFrmCadTipoDoc", Modo::Mostrado, 0, "", Ajuste::Nenhum, false},
    {"C00", "C021", "Classif.Entradas/Saidas", Acao::Form, "TFrmCadTipoES", Modo::Mostrado, 0, "", Ajuste::Nenhum, false},
    {"C00", "C036", "Classif.Contas Pagar", Acao::Form, "TFrmCadClassifContasPagar", Modo::Mostrado, 0, "", Ajuste::Nenhum, false},
    {"C00", "ClassifContasReceber1", "Classif.Contas Receber", Acao::Form, "TFrmCadClassifContasReceber", Modo::Mostrado, 0, "", Ajuste::Nenhum, false},
    {"C00", "Contas1", "Conta Corrente > Contas", Acao::Form, "TFrmCadConta", Modo::Mostrado, 0, "", Ajuste::Nenhum, false},
    {"C00", "CentrodeCusto1", "Conta Corrente > Centro de Custo", Acao::Form, "TFrmCadCentroCusto", Modo::Mostrado, 0, "", Ajuste::Nenhum, false},
    {"C00", "C010", "Banco", Acao::Form, "TFrmCadBanco", Modo::Mostrado, 0, "", Ajuste::Nenhum, false},
    {"C00", "C026", "Administradoras Cartão", Acao::Form, "TFrmCadAdmCartaoCredito", Modo::Mostrado, 0, "", Ajuste::Nenhum, false},
    {"C00", "LocaisdeEstoque2", "Locais de Estoque > Locais de Estoque", Acao::Form, "TFrmCadLocaisEstoque", Modo::Mostrado, 0, "", Ajuste::Nenhum, false},
    {"C00", "SetoresdeEstoque1", "Locais de Estoque > Setores de Estoque", Acao::Form, "TFrmCadSetorEstoque", Modo::Mostrado, 0, "", Ajuste::Nenhum, false},
    {"C00", "C1023", "Cadastro Mensagens Caixa", Acao::Form, "TfrmMensagens", Modo::Mostrado, -1, "C1023", Ajuste::Nenhum, false},
    {"C00", "C1025", "Cadastro de Cedente", Acao::Form, "TfrmCadSacadoBoleto", Modo::Mostrado, 0, "C1025", Ajuste::Nenhum, false},
    {"C00", "C1029", "Cadastro de Região", Acao::Form, "TfrmCadRegiao", Modo::Mostrado, 0, "C1029", Ajuste::Nenhum, false},
    {"C00", "C1032", "Frigobar", Acao::Form, "TfrmCadFrigobar", Modo::Modal, 0, "", Ajuste::Nenhum, false},
    {"C00", "S002", "Sair", Acao::Sair, "", Modo::Mostrado, -1, "", Ajuste::Nenhum, false},
    {"M00", "M001", "Entradas", Acao::Form, "TFrmEntradas", Modo::Mostrado, 0, "", Ajuste::Nenhum, false},
    {"M00", "M014", "Outras Entradas", Acao::Form, "TFrmOutrasEntradas", Modo::Mostrado, 0, "", Ajuste::Nenhum, false},
    {"M00", "M002", "Vendas", Acao::Form, "TFrmVenda", Modo::Mostrado, 0, "", Ajuste::Nenhum, false},
    {"M00", "M013", "Outras Saídas", Acao::Form, "TFrmOutrasSaidas", Modo::Mostrado, 0, "", Ajuste::Nenhum, false},
    {"M00", "M012", "Acerto de Estoque", Acao::Form, "TFrmAcertoEstoque", Modo::Mostrado, 0, "", Ajuste::Nenhum, false},
    {"M00", "RegistrodeProduo1", "Registro de Produção", Acao::Form, "TFrmRegistroProducao", Modo::Mostrado, 0, "", Ajuste::Nenhum, false},
    {"M00", "ransfEntreLocaisdeEstoque1", "Transf.Entre Locais de Estoque", Acao::Form, "TFrmTransfLocaisEstoque", Modo::Mostrado, 0, "", Ajuste::Nenhum, false},
    {"M00", "M019", "Nota Fiscal > Emissão", Acao::Form, "TFrmNotaFiscal", Modo::Mostrado, 0, "", Ajuste::Nenhum, false},
    {"M00", "GerenciadorNFe1", "Nota Fiscal > Gerenciador NFe", Acao::Nenhuma, "", Modo::Mostrado, -1, "", Ajuste::Nenhum, true},
    {"M00", "M020", "Nota Fiscal > Cancelamento", Acao::Form, "TFrmCancNotaFiscal", Modo::Mostrado, -1, "", Ajuste::Nenhum, false},
    {"M00", "R999", "Resumo estoque consignado", Acao::Form, "TfrmResumoConsignado", Modo::Mostrado, -1, "R999", Ajuste::CodigoEmpresa, false},
    {"Financeiro1", "M023", "Contas a Receber Adm.Cartão > Lancamento", Acao::Form, "TFrmLancCTRADM", Modo::Mostrado, 0, "", Ajuste::Nenhum, false},
    {"Financeiro1", "M024", "Contas a Receber Adm.Cartão > Recebimento", Acao::Form, "TFrmRECADM", Modo::Mostrado, -1, "", Ajuste::Nenhum, false},
    {"Financeiro1", "Duplicata1", "Contas a Receber Adm.Cartão > Duplicata", Acao::Form, "TFrmDuplicataADM", Modo::Mostrado, 0, "", Ajuste::Nenhum, false},
    {"Financeiro1", "M008", "Contas a Receber > Lançamento", Acao::Form, "TFrmLancContasReceber", Modo::Modal, 0, "", Ajuste::Nenhum, false},
    {"Financeiro1", "M009", "Contas a Receber > Recebimento", Acao::Form, "TFrmContasRecRec", Modo::Modal, -1, "", Ajuste::Nenhum, false},
    {"Financeiro1", "M010", "Contas a Receber > Cancelamento", Acao::Form, "TFrmConsLancReceber", Modo::Mostrado, 1, "", Ajuste::CancelaRecebimento, false},
    {"Financeiro1", "M017", "Contas a Receber > Convênio", Acao::Form, "TFrmRecConvenio", Modo::Mostrado, -1, "", Ajuste::Nenhum, false},
    {"Financeiro1", "M037", "Contas a Receber > Duplicata", Acao::Form, "TFrmCTRDuplicata", Modo::Mostrado, -1, "", Ajuste::Nenhum, false},
    {"Financeiro1", "M005", "Contas a Pagar > Lançamento", Acao::Form, "TFrmContasPagar", Modo::Mostrado, 0, "", Ajuste::Nenhum, false},
    {"Financeiro1", "M006", "Contas a Pagar > Pagamento", Acao::Form, "TFrmContasPagarPag", Modo::Mostrado, -1, "", Ajuste::Nenhum, false},
    {"Financeiro1", "M007", "Contas a Pagar > Cancelamento", Acao::Form, "TFrmConsLancPagar", Modo::Mostrado, 1, "", Ajuste::CancelaPagamento, false},
    {"Financeiro1", "M003", "Cheque > Lançamento", Acao::Form, "TFrmCadCheque", Modo::Mostrado, 0, "", Ajuste::Nenhum, false},
    {"Financeiro1", "M004", "Cheque > Depósito", Acao::Form, "TFrmDeposito", Modo::Mostrado, -1, "", Ajuste::Nenhum, false},
    {"Financeiro1", "M022", "Cheque > Repasse", Acao::Form, "TFrmRepasseCheque", Modo::Mostrado, -1, "", Ajuste::Nenhum, false},
    {"Financeiro1", "M016", "Contas Corrente", Acao::Form, "TFrmLancCC", Modo::Mostrado, 0, "", Ajuste::Nenhum, false},
    {"Financeiro1", "LanamentoFluxodecaixa1", "Fluxo de Caixa > Lançamento Caixa", Acao::Form, "TFrm_LancaFluxo", Modo::Mostrado, -1, "M015", Ajuste::Nenhum, false},
    {"Financeiro1", "AbreCaixa1", "Fluxo de Caixa > Abre/Fecha Caixa", Acao::Form, "TfrmAbreFecha_Caixa", Modo::Mostrado, -1, "M015", Ajuste::Nenhum, false},
    {"Financeiro1", "C1027", "Boletos > Gerenciador de Remessas", Acao::Form, "TfrmGerenciaRemessas", Modo::Mostrado, -1, "", Ajuste::Nenhum, false},
    {"Financeiro1", "M031", "Vales Funcionário > Lançamento", Acao::Form, "TFrmCadVales", Modo::Mostrado, 0, "", Ajuste::Nenhum, false},
    {"Financeiro1", "M038", "Vales Funcionário > Baixa", Acao::Form, "TFrmValesBaixa", Modo::Mostrado, -1, "", Ajuste::Nenhum, false},
    {"Financeiro1", "M039", "Vales Funcionário > Cancelamento", Acao::Form, "TFrmCancelaBaixaVale", Modo::Mostrado, -1, "", Ajuste::Nenhum, false},
    {"Financeiro1", "M300", "Resumo Financeiro", Acao::Form, "TfrmResumo", Modo::Mostrado, -1, "", Ajuste::Nenhum, false},
    {"Contabil1", "M035", "Livros Fiscais > Entradas", Acao::Form, "TFrmRegEntradas", Modo::Mostrado, 0, "", Ajuste::Nenhum, false},
    {"Contabil1", "M036", "Livros Fiscais > Saídas", Acao::Form, "TFrmRegSaidas", Modo::Mostrado, 0, "", Ajuste::Nenhum, false},
    {"Contabil1", "M021", "Livros Fiscais > Mapa Resumo", Acao::Form, "TFrmMapaResumo", Modo::Mostrado, -1, "", Ajuste::Nenhum, false},
    {"Contabil1", "B1", "Backup XML", Acao::Form, "TfrmEmailXML", Modo::Mostrado, -1, "", Ajuste::Nenhum, false},
    {"P00", "C101", "Cadastro > Empresa", Acao::Form, "TFrmConsEmp", Modo::Mostrado, 1, "", Ajuste::Nenhum, false},
    {"P00", "C107", "Cadastro > Produto", Acao::Form, "TFrmConsProd", Modo::Mostrado, 1, "", Ajuste::Nenhum, false},
    {"P00", "C104", "Cadastro > Fabricante", Acao::Form, "TFrmConsLab", Modo::Mostrado, 3, "", Ajuste::Nenhum, false},
    {"P00", "C106", "Cadastro > Seção", Acao::Form, "TFrmConsSecao", Modo::Mostrado, 3, "", Ajuste::Nenhum, false},
    {"P00", "C109", "Cadastro > Cliente", Acao::Form, "TFrmConsCli", Modo::Mostrado, 9, "", Ajuste::Nenhum, false},
    {"P00", "C108", "Cadastro > Classif.Cliente", Acao::Form, "TFrmConsClassifCliente", Modo::Mostrado, 3, "", Ajuste::Nenhum, false},
    {"P00", "C102", "Cadastro > Fornecedor", Acao::Form, "TFrmConsFor", Modo::Mostrado, 5, "", Ajuste::Nenhum, false},
    {"P00", "C115", "Cadastro > Tipo de Venda", Acao::Form, "TFrmConsTipoVenda", Modo::Mostrado, 2, "", Ajuste::Nenhum, false},
    {"P00", "C116", "Cadastro > Caixa", Acao::Form, "TFrmConsCaixa", Modo::Mostrado, 1, "", Ajuste::Nenhum, false},
    {"P00", "C215", "Cadastro > Outras Entradas/Saídas", Acao::Form, "TFrmConsTipoES", Modo::Mostrado, 1, "", Ajuste::Nenhum, false},
    {"P00", "C112", "Cadastro > Motivo de Acerto", Acao::Form, "TFrmConsMotivo", Modo::Mostrado, 1, "", Ajuste::Nenhum, false},
    {"P00", "C117", "Cadastro > Tipo de Cobrança", Acao::Form, "TFrmConsTipoCobranca", Modo::Mostrado, 1, "", Ajuste::Nenhum, false},
    {"P00", "C103", "Cadastro > Convênio", Acao::Form, "TFrmConsConvenio", Modo::Mostrado, 1, "", Ajuste::Nenhum, false},
    {"P00", "C105", "Cadastro > Grupo ICMS", Acao::Form, "TFrmConsGRP", Modo::Mostrado, 3, "", Ajuste::Nenhum, false},
    {"P00", "C214", "Cadastro > Setor de Balança", Acao::Form, "TFrmConsSetor", Modo::Mostrado, 1, "", Ajuste::Nenhum, false},
    {"P00", "C110", "Cadastro > Banco", Acao::Form, "TFrmConsBanco", Modo::Mostrado, 3, "", Ajuste::Nenhum, false},
    {"P00", "C111", "Cadastro > Conta Corrente", Acao::Form, "TFrmConsConta", Modo::Mostrado, 3, "", Ajuste::Nenhum, false},
    {"P00", "C114", "Cadastro > Funcionário", Acao::Form, "TFrmConsFunc", Modo::Mostrado, 1, "", Ajuste::Nenhum, false},
    {"P00", "C1026", "Cadastro > Cedente", Acao::Form, "TfrmConsSacado", Modo::Mostrado, 0, "", Ajuste::Nenhum, false},
    {"P00", "C201", "Movimento > Entrada > Entradas", Acao::Form, "TFrmConsEntrada", Modo::Mostrado, 1, "", Ajuste::Nenhum, false},
    {"P00", "C202", "Movimento > Entrada > Produto/Entrada", Acao::Form, "TFrmConsEntradasProduto", Modo::Mostrado, -1, "", Ajuste::Nenhum, false},
    {"P00", "C203", "Movimento > Vendas > Vendas", Acao::Form, "TFrmConsVendas", Modo::Mostrado, 1, "", Ajuste::Nenhum, false},
    {"P00", "C204", "Movimento > Vendas > Vendas/Caixa", Acao::Form, "TFrmConsVendaCaixa", Modo::Mostrado, -1, "", Ajuste::Nenhum, false},
    {"P00", "C205", "Movimento > Vendas > Produtos/Venda", Acao::Form, "TFrmConsProdVenda", Modo::Mostrado, -1, "", Ajuste::Nenhum, false},
    {"P00", "C211", "Movimento > Vendas > Cliente/Produto", Acao::Form, "TFrmProdutoCliente", Modo::Mostrado, -1, "", Ajuste::Nenhum, false},
    {"P00", "C227", "Movimento > Vendas > Acréscimos", Acao::Form, "TFrmConsAcrescimos", Modo::Mostrado, -1, "", Ajuste::Nenhum, false},
    {"P00", "C228", "Movimento > Nota Fiscal > Nota Fiscal", Acao::Form, "TFrmConsNotaFiscal", Modo::Mostrado, 1, "", Ajuste::Nenhum, false},
    {"P00", "C229", "Movimento > Nota Fiscal > Resumo p/CFOP", Acao::Form, "TFrmConsNFCFOP", Modo::Mostrado, -1, "", Ajuste::Nenhum, false},
    {"P00", "C216", "Movimento > Outras Saídas", Acao::Form, "TFrmConsOutrasSaidas", Modo::Mostrado, 1, "", Ajuste::Nenhum, false},
    {"P00", "C217", "Movimento > Outras Entradas", Acao::Form, "TFrmConsOutrasEntradas", Modo::Mostrado, 1, "", Ajuste::Nenhum, false},
    {"P00", "OrcamentosEmitidos1", "Movimento > Orcamentos Emitidos", Acao::Form, "TFrmConsOrcamento", Modo::Mostrado, 0, "", Ajuste::Nenhum, false},
    {"P00", "OSEmitdas1", "Movimento > OS Emitidas", Acao::Form, "TFrmConsOrdemServico", Modo::Mostrado, 0, "", Ajuste::Nenhum, false},
    {"P00", "PreVendasEmitidas1", "Movimento > Pre-Vendas Emitidas", Acao::Form, "TFrmConsPreVenda", Modo::Mostrado, 0, "", Ajuste::Nenhum, false},
    {"P00", "C206", "Movimento > Acerto de Estoque", Acao::Form, "TFrmConsAcertoEstoque", Modo::Mostrado, 1, "", Ajuste::Nenhum, false},
    {"P00", "C230", "Movimento > Cheques > Cheques", Acao::Form, "TFrmConsCheques", Modo::Mostrado, -1, "", Ajuste::Nenhum, false},
    {"P00", "C231", "Movimento > Cheques > Repasse", Acao::Form, "TFrmConsRepasse", Modo::Mostrado, -1, "", Ajuste::Nenhum, false},
    {"P00", "C208", "Movimento > Contas a Pagar", Acao::Form, "TFrmConsPagar", Modo::Mostrado, -1, "", Ajuste::Nenhum, false},
    {"P00", "C209", "Movimento > Contas a Receber > Contas a Receber", Acao::Form, "TFrmConsContasRec", Modo::Mostrado, -1, "", Ajuste::Nenhum, false},
    {"P00", "C224", "Movimento > Contas a Receber > Contas a Receber Adm.Cartão", Acao::Form, "TFrmConsAdmCartaoCred", Modo::Mostrado, 0, "", Ajuste::Nenhum, false},
    {"P00", "C210", "Movimento > Estoque > Estoque", Acao::Form, "TFrmConsEstoque", Modo::Mostrado, -1, "", Ajuste::Nenhum, false},
    {"P00", "C232", "Movimento > Estoque > Extrato Estoque", Acao::Form, "TFrmExtratoEstoque", Modo::Mostrado, -1, "", Ajuste::Nenhum, false},
    {"P00", "C219", "Movimento > Contas Corrente > Cheques em Aberto", Acao::Form, "TFrmConsCCChequesAberto", Modo::Mostrado, -1, "", Ajuste::Nenhum, false},
    {"P00", "C220", "Movimento > Contas Corrente > Saldo das Contas", Acao::Form, "TFrmSaldoCC", Modo::Mostrado, -1, "", Ajuste::Nenhum, false},
    {"P00", "C221", "Movimento > Contas Corrente > Extrato", Acao::Form, "TFrmExtratoCC", Modo::Mostrado, -1, "", Ajuste::Nenhum, false},
    {"P00", "C226", "Movimento > Ficha do Cliente", Acao::Form, "TFrmFichaCliente", Modo::Mostrado, -1, "", Ajuste::Nenhum, false},
    {"P00", "menuLancamento", "Movimento > Fluxo de Caixa > Lançamentos", Acao::Form, "TFrmConsLancCaixa", Modo::Mostrado, 0, "", Ajuste::Nenhum, false},
    {"P00", "C212", "Diversas > Aniversariantes", Acao::Form, "TFrmConsAniversario", Modo::Mostrado, -1, "", Ajuste::Nenhum, false},
    {"R00", "R001", "Cadastro > Empresa", Acao::Form, "TFrmRelEmp", Modo::Mostrado, -1, "", Ajuste::Nenhum, false},
    {"R00", "R002", "Cadastro > Fornecedor", Acao::Form, "TFrmRelFor", Modo::Mostrado, -1, "", Ajuste::Nenhum, false},
    {"R00", "R003", "Cadastro > Convênio", Acao::Form, "TFrmRelConvenio", Modo::Mostrado, -1, "", Ajuste::Nenhum, false},
    {"R00", "R019", "Cadastro > Produto > Produto", Acao::Form, "TFrmRelProd", Modo::Mostrado, -1, "", Ajuste::Nenhum, false},
    {"R00", "R020", "Cadastro > Produto > Tabela Preço", Acao::Form, "TFrmRelProduto", Modo::Mostrado, -1, "", Ajuste::Nenhum, false},
    {"R00", "R022", "Cadastro > Produto > Margem de Lucro", Acao::Form, "TFrmRelMargemLucro", Modo::Mostrado, -1, "", Ajuste::Nenhum, false},
    {"R00", "R023", "Cadastro > Produto > Grupo de ICMS", Acao::Form, "TFrmRelProdGRP", Modo::Mostrado, -1, "", Ajuste::Nenhum, false},
    {"R00", "R005", "Cadastro > Cliente > Por Convênio", Acao::Form, "TFrmRelCliConv", Modo::Mostrado, -1, "", Ajuste::Nenhum, false},
    {"R00", "R007", "Cadastro > Cliente > Geral", Acao::Form, "TFrmRelClienteGeral", Modo::Mostrado, -1, "", Ajuste::Nenhum, false},
    {"R00", "R008", "Cadastro > Classificação de Cliente", Acao::Form, "TFrmRelClaCliente", Modo::Mostrado, -1, "", Ajuste::Nenhum, false},
    {"R00", "R009", "Cadastro > Fabricante", Acao::Form, "TFrmRelLab", Modo::Mostrado, -1, "", Ajuste::Nenhum, false},
    {"R00", "R010", "Cadastro > Grupo de ICMS", Acao::Form, "TFrmRelGrupoICMS", Modo::Mostrado, -1, "", Ajuste::Nenhum, false},
    {"R00", "R011", "Cadastro > Seção/Grupo/SubGrupo", Acao::Form, "TFrmRelSecao", Modo::Mostrado, -1, "", Ajuste::Nenhum, false},
    {"R00", "R012", "Cadastro > Banco", Acao::Form, "TFrmRelBanco", Modo::Mostrado, -1, "", Ajuste::Nenhum, false},
    {"R00", "R013", "Cadastro > Contas Corrente", Acao::Form, "TFrmRelContasCorrente", Modo::Mostrado, -1, "", Ajuste::Nenhum, false},
    {"R00", "R014", "Cadastro > Motivo de Acerto", Acao::Form, "TFrmRelMotivo", Modo::Mostrado, -1, "", Ajuste::Nenhum, false},
    {"R00", "R016", "Cadastro > Funcionário", Acao::Form, "TFrmRelFuncionario", Modo::Mostrado, -1, "", Ajuste::Nenhum, false},
    {"R00", "R017", "Cadastro > Tipo de Venda", Acao::Form, "TFrmRelTipoVenda", Modo::Mostrado, -1, "", Ajuste::Nenhum, false},
    {"R00", "R101", "Movimento > Entradas > Entradas", Acao::Form, "TFrmRelEntradas", Modo::Mostrado, -1, "", Ajuste::Nenhum, false},
    {"R00", "R102", "Movimento > Entradas > Entradas por Produto", Acao::Form, "TFrmRelEntradasProduto", Modo::Mostrado, -1, "", Ajuste::Nenhum, false},
    {"R00", "R145", "Movimento > Entradas > Isentas Pis/Cofins", Acao::Form, "TFrmIsentasPisEntradas", Modo::Mostrado, -1, "", Ajuste::Nenhum, false},
    {"R00", "R103", "Movimento > Vendas > Vendas", Acao::Form, "TFrmRelVendas", Modo::Mostrado, -1, "", Ajuste::Nenhum, false},
    {"R00", "R122", "Movimento > Vendas > Vendas/Lucro", Acao::Form, "TFrmRelVendasLucro", Modo::Mostrado, -1, "", Ajuste::Nenhum, false},
    {"R00", "R104", "Movimento > Vendas > Vendas por Produto", Acao::Form, "TFrmRelVendasProduto", Modo::Mostrado, -1, "", Ajuste::Nenhum, false},
    {"R00", "R144", "Movimento > Vendas > Vendas por Grupo de ICMS", Acao::Form, "TFrmRelVendasGrupoICMS", Modo::Mostrado, -1, "", Ajuste::Nenhum, false},
    {"R00", "R114", "Movimento > Vendas > Produtos Vendidos", Acao::Form, "TFrmRelProdutosVendidos", Modo::Mostrado, -1, "", Ajuste::Nenhum, false},
    {"R00", "R132", "Movimento > Vendas > Isentas Pis/Cofins", Acao::Form, "TFrmRelPisCofins", Modo::Mostrado, -1, "", Ajuste::Nenhum, false},
    {"R00", "R142", "Movimento > Vendas > Bebidas/Fumo", Acao::Form, "TFrmRelBebidasFumo", Modo::Mostrado, -1, "", Ajuste::Nenhum, false},
    {"R00", "R138", "Movimento > Vendas > Resumo das Vendas", Acao::Form, "TFrmRelResumoVendas", Modo::Mostrado, -1, "", Ajuste::Nenhum, false},
    {"R00", "R139", "Movimento > Vendas > Resumo por Seção", Acao::Form, "TFrmRelVendasSecao", Modo::Mostrado, -1, "", Ajuste::Nenhum, false},
    {"R00", "R140", "Movimento > Vendas > Giro", Acao::Form, "TFrmRelGiro", Modo::Mostrado, -1, "", Ajuste::Nenhum, false},
    {"R00", "R1024", "Movimento > Vendas > Produtos X Clientes", Acao::Form, "TFrmConsCli", Modo::Mostrado, 45, "", Ajuste::Nenhum, false},
    {"R00", "R1025", "Movimento > Vendas > Custo Acumulado de Vendas", Acao::Form, "TFrmRelVendasCustoAcumulado", Modo::Mostrado, -1, "", Ajuste::Nenhum, false},
    {"R00", "R143", "Movimento > Notas Fiscais", Acao::Form, "TFrmRelNF", Modo::Mostrado, -1, "", Ajuste::Nenhum, false},
    {"R00", "R119", "Movimento > Outras Saídas", Acao::Form, "TFrmRelOutrasSaidas", Modo::Mostrado, -1, "", Ajuste::Nenhum, false},
    {"R00", "R120", "Movimento > Outras Entradas", Acao::Form, "TFrmRelOutrasEntradas", Modo::Mostrado, -1, "", Ajuste::Nenhum, false},
    {"R00", "R127", "Movimento > Cheque", Acao::Form, "TFrmRelCheque", Modo::Mostrado, -1, "", Ajuste::Nenhum, false},
    {"R00", "R105", "Movimento > Contas a Receber > Fechamento Convênio", Acao::Form, "TFrmRelConv", Modo::Mostrado, -1, "", Ajuste::Nenhum, false},
    {"R00", "R106", "Movimento > Contas a Receber > A Receber Detalhada", Acao::Form, "TFrmRelCTR", Modo::Mostrado, -1, "", Ajuste::Nenhum, false},
    {"R00", "R123", "Movimento > Contas a Receber > A Receber Resumida", Acao::Form, "TFrmRelAReceberRes", Modo::Mostrado, -1, "", Ajuste::Nenhum, false},
    {"R00", "R107", "Movimento > Contas a Receber > Recebidas", Acao::Form, "TFrmRelRecebimento", Modo::Mostrado, -1, "", Ajuste::Nenhum, false},
    {"R00", "R108", "Movimento > Contas a Receber > Extrato do Cliente", Acao::Form, "TFrmRelExtratoCliente", Modo::Mostrado, -1, "", Ajuste::Nenhum, false},
    {"R00", "R117", "Movimento > Contas a Receber > Clientes Negativados", Acao::Form, "TFrmRelClienteNeg", Modo::Mostrado, -1, "", Ajuste::Nenhum, false},
    {"R00", "R128", "Movimento > Contas a Receber > Emitidas", Acao::Form, "TFrmRelCTREmitidas", Modo::Mostrado, -1, "", Ajuste::Nenhum, false},
    {"R00", "ContasaReceberCarto1", "Movimento > Contas a Receber Cartão", Acao::Form, "TFrmRelContasReceberCartao", Modo::Mostrado, -1, "", Ajuste::Nenhum, false},
    {"R00", "R109", "Movimento > Contas a Pagar > A Pagar", Acao::Form, "TFrmRelContasAPagar", Modo::Mostrado, -1, "", Ajuste::Nenhum, false},
    {"R00", "R110", "Movimento > Contas a Pagar > Pagas", Acao::Form, "TFrmRelPagas", Modo::Mostrado, -1, "", Ajuste::Nenhum, false},
    {"R00", "R129", "Movimento > Contas a Pagar > Extrato", Acao::Form, "TFrmRelExtratoFor", Modo::Mostrado, -1, "", Ajuste::Nenhum, false},
    {"R00", "R111", "Movimento > Estoque > Inventário de Estoque", Acao::Form, "TFrmRelInventario", Modo::Mostrado, -1, "", Ajuste::Nenhum, false},
    {"R00", "R118", "Movimento > Estoque > Estoque", Acao::Form, "TFrmRelEstoque", Modo::Mostrado, -1, "", Ajuste::Nenhum, false},
    {"R00", "R113", "Movimento > Estoque > Abaixo do Mínimo", Acao::Form, "TFrmRelAbaixoMinimo", Modo::Mostrado, -1, "", Ajuste::Nenhum, false},
    {"R00", "R130", "Movimento > Estoque > Custo/Custo Médio", Acao::Form, "TFrmRelCusto", Modo::Mostrado, -1, "", Ajuste::Nenhum, false},
    {"R00", "R115", "Movimento > Estoque > Curva ABC", Acao::Form, "TFrmRelCurvaABC", Modo::Modal, -1, "", Ajuste::Nenhum, false},
    {"R00", "R116", "Movimento > Produto > Balanço Compra/Venda", Acao::Form, "TFrmRelBal", Modo::Mostrado, -1, "", Ajuste::Nenhum, false},
    {"R00", "R141", "Movimento > Produto > Produtos Promoção", Acao::Form, "TFrmRelPrecoPromocao", Modo::Mostrado, -1, "", Ajuste::Nenhum, false},
    {"R00", "R027", "Movimento > Produto > Produtos Alterados", Acao::Form, "TFrmRelProdutosAlterados", Modo::Mostrado, -1, "", Ajuste::Nenhum, false},
    {"R00", "R124", "Movimento > Contas Corrente > Cheques em Aberto", Acao::Form, "TFrmRelCCAberto", Modo::Mostrado, -1, "", Ajuste::Nenhum, false},
    {"R00", "R126", "Movimento > Contas Corrente > Extrato", Acao::Form, "TFrmRelExtratoCC", Modo::Mostrado, -1, "", Ajuste::Nenhum, false},
    {"R00", "R300", "Movimento > Fluxo de Caixa > Relatório Fluxo de Caixa", Acao::Form, "TfrmRelFluxoSel", Modo::Mostrado, -1, "M300", Ajuste::Nenhum, false},
    {"R00", "R301", "Movimento > Fluxo de Caixa > Movimento Fluxo de Caixa", Acao::Form, "TFrmRelMovFluxoCaixa", Modo::Modal, -1, "", Ajuste::Nenhum, false},
    {"R00", "R135", "Mala Direta > Carta", Acao::Form, "TFrmCadCarta", Modo::Mostrado, 0, "", Ajuste::Nenhum, false},
    {"R00", "R136", "Mala Direta > Impressão de Carta", Acao::Form, "TFrmMalaDireta", Modo::Mostrado, -1, "", Ajuste::Nenhum, false},
    {"R00", "R028", "Mala Direta > Impressão Envelope", Acao::Form, "TFrmRelEnvelope", Modo::Mostrado, -1, "", Ajuste::Nenhum, false},
    {"R00", "R029", "Estatísticas > Prazo Médio de Vendas", Acao::Form, "TFrmRelPMV", Modo::Mostrado, -1, "", Ajuste::Nenhum, false},
    {"R00", "R030", "Estatísticas > Atraso Médio de Recebimento", Acao::Form, "TFrmRelAMR", Modo::Mostrado, -1, "", Ajuste::Nenhum, false},
    {"R00", "R137", "Etiquetas", Acao::Form, "TFrmRelEtiqueta", Modo::Mostrado, -1, "", Ajuste::Nenhum, false},
    {"R00", "R024", "Contabil > Livros Fiscais > Registro de Entradas", Acao::Form, "TFrmRelRegEntradas", Modo::Mostrado, 0, "", Ajuste::Nenhum, false},
    {"R00", "R025", "Contabil > Livros Fiscais > Registro de Saídas", Acao::Form, "TFrmRelRegSaidas", Modo::Mostrado, 0, "", Ajuste::Nenhum, false},
    {"R00", "R2", "Contabil > Livros Fiscais > Registro de Entradas e Saídas", Acao::Form, "TFrmRelEntradaSaida", Modo::Modal, -1, "", Ajuste::Nenhum, false},
    {"R00", "R133", "Contabil > Mapa Resumo > Oficial", Acao::Form, "TFrmRelMapaResumo", Modo::Mostrado, -1, "", Ajuste::Nenhum, false},
    {"R00", "R026", "Contabil > Mapa Resumo > Detalhado", Acao::Form, "TFrmRelMapaDetalhado", Modo::Mostrado, -1, "", Ajuste::Nenhum, false},
    {"R00", "R134", "Contabil > Mapa Resumo > Resumo por Alíquota", Acao::Form, "TFrmRelResumoMapa", Modo::Mostrado, -1, "", Ajuste::Nenhum, false},
    {"R00", "R015", "Contabil > Apuração ICMS", Acao::Form, "TFrmRelApuracaoICMS", Modo::Mostrado, -1, "", Ajuste::Nenhum, false},
    {"R00", "ApuracaoPisCofins1", "Contabil > Apuracao Pis/Cofins", Acao::Form, "TFrmApuracaoPisCofins", Modo::Mostrado, -1, "", Ajuste::Nenhum, false},
    {"R00", "ComissesdeVendedores1", "Comissões de Vendedores", Acao::Form, "TfrmRelComissoes", Modo::Mostrado, -1, "", Ajuste::Nenhum, false},
    {"R00", "R400", "Hotelaria > Estadia", Acao::Form, "TFrmRelEstadia", Modo::Modal, -1, "", Ajuste::Nenhum, false},
    {"R00", "R401", "Hotelaria > Conferência", Acao::Form, "TFrmRelConferencia", Modo::Modal, -1, "", Ajuste::Nenhum, false},
    {"R00", "F1", "Hotelaria > Frigobar", Acao::Form, "TFrmRelFrigobar", Modo::Modal, -1, "", Ajuste::Nenhum, false},
    {"P000", "P008", "Atualiza Promoção/Programado", Acao::Form, "TFrmAtualizaPromocao", Modo::Mostrado, -1, "", Ajuste::Nenhum, false},
    {"P000", "P010", "Atualiza Preços Programados", Acao::Form, "TFrmPrecosProgramados", Modo::Mostrado, 0, "", Ajuste::Nenhum, false},
    {"P000", "C018", "Alterar Preço/Custo", Acao::Form, "TFrmAlteraPreco", Modo::Mostrado, 0, "", Ajuste::Nenhum, false},
    {"P000", "P002", "Gera Arquivos Balança", Acao::Form, "TFrmGeraBalanca", Modo::Mostrado, -1, "", Ajuste::Nenhum, false},
    {"P000", "P004", "Exportar/Importar Produto", Acao::Form, "TFrmExpImpProduto", Modo::Mostrado, -1, "", Ajuste::Nenhum, false},
    {"P000", "P005", "Marcar Produtos Tabela Preço", Acao::Form, "TFrmMarcarProd", Modo::Mostrado, -1, "", Ajuste::Nenhum, false},
    {"P000", "P001", "Recálculo Estoque", Acao::Form, "TFrmRecEstoque", Modo::Mostrado, -1, "", Ajuste::Nenhum, false},
    {"P000", "P006", "Desativa Produtos", Acao::Form, "TFrmDesativarProdutos", Modo::Mostrado, -1, "", Ajuste::Nenhum, false},
    {"P000", "P009", "Gera Inventário", Acao::Form, "TFrmGeraInventario", Modo::Mostrado, -1, "", Ajuste::Nenhum, false},
    {"P000", "C1028", "Gerar Comissão de Vendedores", Acao::Form, "TfrmComissoesVendedores", Modo::Mostrado, -1, "", Ajuste::Nenhum, false},
    {"P000", "P011", "Gera Reg.Saídas Mod.2", Acao::Form, "TFrmGerarRegSaidas", Modo::Mostrado, -1, "", Ajuste::Nenhum, false},
    {"P000", "GerarLivroSaidasMapaResumo1", "Gerar Livro Saidas Mapa Resumo", Acao::Form, "TFrmGerarRegSaidasMapaResumo", Modo::Mostrado, -1, "", Ajuste::Nenhum, false},
    {"P000", "P003", "Gera Sintegra", Acao::Form, "TFrmSintegra", Modo::Mostrado, -1, "", Ajuste::Nenhum, false},
    {"B00", "B001", "Selecionar Empresa", Acao::Form, "TFrmSelEmp", Modo::Mostrado, 1, "", Ajuste::Nenhum, false},
    {"B00", "B002", "Grupo de Usuários", Acao::Form, "TFrmCadGrupoUsuario", Modo::Mostrado, 0, "", Ajuste::Nenhum, false},
    {"B00", "B003", "Usuário", Acao::Form, "TFrmCadUsu", Modo::Modal, 0, "", Ajuste::Nenhum, false},
    {"B00", "B004", "Definição de Acesso", Acao::Form, "TFrmAcesso", Modo::Mostrado, -1, "", Ajuste::Nenhum, false},
    {"B00", "B005", "Gerais", Acao::Form, "TFrmConfiguracoes", Modo::Modal, -1, "", Ajuste::Nenhum, false},
    {"B00", "C2", "Configurar Postos de Combustíveis", Acao::Form, "TfrmConfigPostos", Modo::Mostrado, -1, "", Ajuste::Nenhum, false},
    {"B00", "C3", "Restaurante > Locais de Impressão", Acao::Form, "TfrmRestLocaisImpressao", Modo::Modal, -1, "", Ajuste::Nenhum, false},
    {"B00", "Sobre1", "Sobre", Acao::Form, "TFrmSobre", Modo::Mostrado, -1, "", Ajuste::Nenhum, false},
    // Items with no action.
    {"Financeiro1", "M025", "Contas a Receber Adm.Cartão > Cancelamento", Acao::Nenhuma, "", Modo::Mostrado, -1, "", Ajuste::Nenhum, false},
    {"R00", "R006", "Cadastro > Cliente > Por Classficação", Acao::Nenhuma, "", Modo::Mostrado, -1, "", Ajuste::Nenhum, false},
    {"R00", "OramentosEmitidos1", "Movimento > Orçamentos Emitidos", Acao::Nenhuma, "", Modo::Mostrado, -1, "", Ajuste::Nenhum, false},
    {"R00", "OSEmitidas1", "Movimento > OS Emitidas", Acao::Nenhuma, "", Modo::Mostrado, -1, "", Ajuste::Nenhum, false},
    {"P000", "GerarTXT1", "Gerar TXT", Acao::Nenhuma, "", Modo::Mostrado, -1, "", Ajuste::Nenhum, false},
    {"Contabil1", "Contabilidade1", "Contabilidade", Acao::Nenhuma, "", Modo::Mostrado, -1, "", Ajuste::Nenhum, false},
    {"B00", "C4", "Configuração Integração Contábil", Acao::Nenhuma, "", Modo::Mostrado, -1, "", Ajuste::Nenhum, true},
    };
    // Nothing changes the rows after they are built, so pointers to them, such as those
    // LinhaDoItem hands out, stay valid for the rest of the run.
    return linhas;
}

// Finds a row by its item name with an exact, case-sensitive comparison, unlike PodeAbrir, which
// folds case before it looks for a grant. "M019" gives the invoice issue row, while "m019" gives
// null.
const LinhaMenu* LinhaDoItem(const std::string& item) {
    // Iterating by reference is what makes the returned address point into the static table; a
    // copied loop variable would leave a dangling pointer.
    for (const auto& l : LinhasMenu())
        if (item == l.item) return &l;
    // Null is the normal answer for names that are not menu items, ribbon buttons such as
    // "btnMDFe" included, so callers must test it.
    return nullptr;
}

namespace {

// Holds the one hook that AbreForm runs on a form just before showing it. It starts empty, and
// calling an empty std::function throws, hence the test before each use.
std::function<void(ui::Form&, const AberturaForm&)>& AoAbrir() {
    static std::function<void(ui::Form&, const AberturaForm&)> f;
    return f;
}

// Holds the callback that supplies the company code for rows with Ajuste::CodigoEmpresa. The
// optional result lets it answer that there is no company, which is different from having no
// callback at all.
std::function<std::optional<int>()>& EmpresaDoMenu() {
    static std::function<std::optional<int>()> f;
    return f;
}

// Maps a class name to its factory. A static inside a function is built on first use, so a
// registration that runs during static initialization finds a live map whatever the order of the
// translation units. A plain global would not give that guarantee.
std::map<std::string, FabricaForm>& Registro() {
    static std::map<std::string, FabricaForm> r;
    return r;
}

// Sets what a row asks on its form before the showing.
void Ajusta(ui::Form& f, Ajuste ajuste) {
    // Changes the caption of a component found by name. Button and SpeedButton are tried as
    // separate types because the form may use either one. A name that is not found, or that
    // belongs to another kind of component, changes nothing and raises no error, so renaming a
    // button on the form silently drops the adjustment.
    auto legenda = [&f](const char* nome, const char* texto) {
        for (std::size_t i = 0; i < f.ComponentCount(); ++i) {
            ui::Component* c = f.Components(i);
            if (c->Name() != nome) continue;
            if (auto* b = dynamic_cast<ui::Button*>(c)) b->SetCaption(texto);
            else if (auto* s = dynamic_cast<ui::SpeedButton*>(c)) s->SetCaption(texto);
        }
    };
    // Hides controls by name. The components of a form also include ones that are not controls,
    // and for those the cast gives null and the loop moves on.
    auto esconde = [&f](const char* nome) {
        for (std::size_t i = 0; i < f.ComponentCount(); ++i)
            if (auto* c = dynamic_cast<ui::Control*>(f.Components(i)); c && c->Name() == nome) c->SetVisible(false);
    };
    // These cases let one form class serve a second menu function. TFrmConsLancReceber is a lookup
    // by its class name, but the row "M010" opens it as the cancellation of receipts by changing
    // its texts. The switch has no default, so a compiler that warns about unhandled enumerators
    // can point here when a value is added to Ajuste.
    switch (ajuste) {
    case Ajuste::Nenhum: break;
    case Ajuste::CancelaRecebimento:
        // The caption is set after the factory and the caller's preparation have run, so it
        // replaces whatever title they gave the form.
        f.SetCaption("Cancelamento de Recebimento");
        legenda("BtnLocalizar", "&Cancelar");
        break;
    case Ajuste::CancelaPagamento:
        f.SetCaption("Cancelamento de Pagamento");
        legenda("BtnLocalizar", "&Cancelar");
        // Only the payments variant hides this button; the receipts variant above leaves it as the
        // form has it.
        esconde("BtnPendente");
        break;
    case Ajuste::CodigoEmpresa:
        // RecebeCodigoEmpresa is an interface the form may implement next to being a Form, so the
        // cast goes across the class hierarchy and gives null when the form lacks it. That also
        // covers the placeholder form if it does not implement the interface. The hook is tested
        // in the same condition because it may not be set.
        if (auto* r = dynamic_cast<RecebeCodigoEmpresa*>(&f); r && EmpresaDoMenu())
            if (const auto emp = EmpresaDoMenu()()) r->DefineCodigoEmpresa(*emp);
        break;
    }
}

}  // namespace

// There is a single slot: a second call replaces the earlier hook, and an empty function turns it
// off. The hook receives the form together with the opening that produced it, so it can tell apart
// two rows that use the same class.
void DefineAoAbrirForm(std::function<void(ui::Form&, const AberturaForm&)> f) { AoAbrir() = std::move(f); }
// The callback is asked anew each time a row needs the company, so it should read the current
// company when called and not hold on to the one known when it was set.
void DefineEmpresaDoMenu(std::function<std::optional<int>()> empresa) { EmpresaDoMenu() = std::move(empresa); }

// Registering the same class again replaces the earlier factory. The name must match the class
// column of the menu table exactly, case included: the table has both "TFrm" and "Tfrm" spellings,
// and a mismatch makes AbreForm show the placeholder.
void RegistraForm(const std::string& classe, FabricaForm fabrica) { Registro()[classe] = std::move(fabrica); }
// A separate map for lookup factories. AbreForm turns to it only when the main map has no entry,
// so a class registered in both opens through the main one.
std::map<std::string, FabricaForm>& Consultas() {
    static std::map<std::string, FabricaForm> m;
    return m;
}
// Use this for a lookup that should be openable by name without counting as a registered form:
// FormRegistrado and FormsRegistrados do not see it.
void RegistraConsulta(const std::string& classe, FabricaForm fabrica) { Consultas()[classe] = std::move(fabrica); }
bool ConsultaRegistrada(const std::string& classe) { return Consultas().count(classe) > 0; }
// False here does not mean that AbreForm would show the placeholder, since the class may still
// have a factory among the lookups; ask ConsultaRegistrada as well.
bool FormRegistrado(const std::string& classe) { return Registro().count(classe) > 0; }
// The names come out sorted, because std::map iterates in key order, and not in the order of
// registration. The result is a copy, so it does not follow later registrations.
std::vector<std::string> FormsRegistrados() {
    std::vector<std::string> v;
    for (const auto& [classe, f] : Registro()) v.push_back(classe);
    return v;
}

namespace {

// The forms only a ribbon button opens: the button's name is their access
// code, so that backup and restore, IBPT and the fiscal files are not open
// to every user.
struct FormSemLinha {
    const char* classe;
    const char* item;
};
// A form opened only by a ribbon button needs an entry here, or CodigoDeAcesso returns an empty
// code for it, and PodeAbrir treats an empty code as open to everyone. The names must match the
// grants apart from case, as PodeAbrir compares "btnMDFe" as "BTNMDFE".
constexpr FormSemLinha kFormsSemLinha[] = {
    {"TfrmMMA_Backup", "AdvGlowButton9"}, {"TfrmAtualizaIBPT", "btnIBPT"}, {"TfrmSpedPis", "AdvGlowButton13"},
    {"TfrmSpedFiscal", "BotaoSped"},      {"TfrmMDFe", "btnMDFe"},
};

// A lookup answers a choice wherever another form opens it: only a row (or
// an opener naming the row's item) gives it the right of a function.
bool Consulta(const std::string& classe) {
    // Case is folded because the menu table spells the prefix both ways: "TFrmConsCli" and
    // "TfrmConsSacado" must both count as lookups.
    const std::string c = platform::util::UpperCase(classe);
    // Searching backwards from position 0 can match only at the start, which makes this a prefix
    // test. "TFrmContasPagar" becomes "TFRMCONTASPAGAR", which differs at the last letter of the
    // prefix and is not a lookup. The test goes by name alone, so a new form whose class starts
    // this way loses its automatic access code.
    return c.rfind("TFRMCONS", 0) == 0;
}

}  // namespace

// Works out the access code for a class opened without an item. With tag 0, "TFrmNotaFiscal" gives
// "M019" from the menu table, and "TfrmMDFe" gives "btnMDFe" from the list above. An empty result
// means that no code applies.
std::string CodigoDeAcesso(const std::string& classe, int tag) {
    // A lookup opened with a concrete tag gets no code: "TFrmConsProd" with tag 1 returns empty,
    // though the row "C107" has that same class and tag. When the row itself opens it, the item
    // travels in the opening and this function is not asked. Passing kQualquerTag skips the
    // exception and gives "C107".
    if (classe.empty() || (tag != kQualquerTag && Consulta(classe))) return {};
    // The tag plays no part in the match, so a class found on several rows gets the item of the
    // first. Asked with kQualquerTag, "TFrmConsCli" gives "C1024", because that row stands before
    // "C109" and "R1024".
    for (const auto& l : LinhasMenu())
        if (l.acao == Acao::Form && classe == l.classe) return l.item;
    // Reached when no menu row opens the class, so a row added later for one of these forms would
    // take over and change the code its users need.
    for (const auto& f : kFormsSemLinha)
        if (classe == f.classe) return f.item;
    return {};
}

// Decides whether a user may open the function behind an item, reading the rights from the
// database on each call. A change in the grants therefore takes effect at the next opening,
// without a new login, at the price of one or two queries each time.
bool PodeAbrir(db::Database& banco, int codUsu, const std::string& item) {
    // An empty code means the form is not tied to a function, as with a lookup used to choose a
    // record. This is why a form that must be restricted needs a code from the menu table or from
    // kFormsSemLinha.
    if (item.empty()) return true;
    // Read in a transaction of its own: opening a form must not commit what
    // another form keeps pending in the default one.
    db::Transaction t(banco);
    t.StartTransaction();
    // The code is trimmed and folded to upper case here, and the second query folds the stored
    // ITEM_MENU as well, so "btnIBPT" and "BTNIBPT" name the same right. Both sides must keep the
    // same folding or mixed-case items would stop matching.
    const std::string codigo = platform::util::UpperCase(platform::util::Trim(item));
    DireitosMenu d;
    // The flag is read through the user's group, not from the user. It is trimmed before the
    // comparison because a fixed-width column would return it padded with blanks, and exactly "S"
    // is required: a lower-case "s" does not count.
    d.super = platform::util::Trim(db::QueryString(t, "SELECT G.SUPER_GRUPO FROM USUARIO U"
                                                      " JOIN GRUPO_USUARIO G ON G.COD_GRUPO = U.COD_GRUPO"
                                                      " WHERE U.COD_USU = :CODUSU",
                                                   {{"CODUSU", codUsu}})) == "S";
    // Skipped for a super group, which needs no grant. The inner joins make the count zero when
    // the user, the group's grant or the function's row is absent, and testing for more than zero
    // keeps duplicate grants harmless. The set therefore holds at most the one code asked about,
    // not all the rights of the user.
    if (!d.super && db::QueryInt(t, "SELECT COUNT(*) FROM USUARIO U"
                                    " JOIN FUNCOES_GRUPO_USUARIO FG ON FG.COD_GRUPO = U.COD_GRUPO"
                                    " JOIN FUNCOES F ON F.COD_FUNCAO = FG.COD_FUNCAO"
                                    " WHERE U.COD_USU = :CODUSU AND UPPER(F.ITEM_MENU) = :ITEM",
                                 {{"CODUSU", codUsu}, {"ITEM", codigo}}) > 0)
        d.concedidas.insert(codigo);
    // Nothing was written; the commit ends the read before the decision, so neither return below
    // leaves the transaction open.
    t.Commit();
    // Fail closed: a code no grant names (FUNCOES lacking its row included)
    // opens to a super group only; groups, users and rights stay theirs.
    if (!d.Habilitado(codigo)) return false;
    // This second condition carries the refusal for ungranted codes: passing Habilitado is not
    // enough unless the group is super or the grant was just found.
    return d.super || d.concedidas.count(codigo) > 0;
}

// Turns a menu row into the opening that AbreForm takes. It does not look at the row's action, and
// rows such as "S002" have an empty class, so the caller must first check that the action is
// Acao::Form.
AberturaForm AberturaDaLinha(const LinhaMenu& linha) {
    const std::string titulo = linha.caminho;
    // The title is the last step of the path. In "Movimento > Vendas > Giro" the last separator
    // starts at 18, and skipping its three characters gives "Giro". A path without a separator,
    // such as "Fornecedor", is used whole. The blanks are part of the separator, so the slash in
    // "Vendas/Lucro" does not split.
    const auto ultimo = titulo.rfind(" > ");
    return Abertura(linha.classe, linha.modo, linha.tag, linha.direito,
                    ultimo == std::string::npos ? titulo : titulo.substr(ultimo + 3), linha.item, linha.ajuste);
}

// The common way to open a form: check access, create, prepare, then show. A null result means
// either that access was refused or that a modal form has already run and ended, so it cannot be
// read as a failure. A non-null pointer belongs to a form that frees itself on closing; do not
// delete it, and do not keep it past that moment.
ui::Form* AbreForm(const AberturaForm& a) {
    // Whoever opens it (a row, a button, another form's hook), a form asks
    // the right of the function it serves.
    const std::string item = a.item.empty() ? CodigoDeAcesso(a.classe, a.tag) : a.item;
    // Both access checks come before the factory runs, so a refused user causes no form to be
    // built and no constructor to touch the database.
    if (!common::EntraNoForm(item)) return nullptr;
    // The extra right is checked in addition to the item and does not replace it. The row "R300"
    // has to pass with its own item and then with "M300".
    if (!a.direito.empty() && !common::Acesso(a.direito, "I")) {
        common::MostraSemPermissao();
        return nullptr;
    }
    // A pointer is enough here because std::map keeps its elements in place when others are added,
    // so a factory may register further classes while it runs.
    const FabricaForm* fabrica = nullptr;
    if (auto r = Registro().find(a.classe); r != Registro().end()) fabrica = &r->second;
    else if (auto c = Consultas().find(a.classe); c != Consultas().end()) fabrica = &c->second;
    // A class without a factory still opens, as a placeholder carrying its name and title, so a
    // menu row can exist before its form does. The placeholder goes through the same steps below
    // as a real form.
    ui::Form* f = fabrica ? (*fabrica)() : new TFrmEmConstrucao(nullptr, a.classe, a.titulo);
    // The tag is set first so that the preparation and the hook can already read which function
    // the form was opened for. A negative tag keeps the value the form gave itself.
    if (a.tag >= 0) f->SetTag(a.tag);
    // The order from here to the showing is part of the contract: the caller's preparation, then
    // the row's adjustment, then the global hook. Each may override the one before, and all act on
    // a form that this function has not yet shown.
    if (a.prepara) a.prepara(*f);
    Ajusta(*f, a.ajuste);
    if (AoAbrir()) AoAbrir()(*f, a);
    // For a modal form this function is the owner, so neither the form nor its closing handler may
    // free it while ShowModal is still on the stack.
    if (a.modo == Modo::Modal) {
        // Freed here once its loop ends: a form that frees itself on closing (the grid
        // register base, the minibar report) only hides, or it would go twice; one
        // that releases itself some other way is not deleted again.
        auto proprio = f->OnClose;
        f->OnClose = [proprio](ui::Component& c, ui::CloseAction& acao) {
            // The form's handler runs first and may alter the action, so the translation below has
            // to see its final choice. Any action other than Free passes through unchanged.
            if (proprio) proprio(c, acao);
            if (acao == ui::CloseAction::Free) acao = ui::CloseAction::Hide;
        };
        // The flag is shared between this call and the handler stored in the form, so it outlives
        // whichever of the two goes first. Reading a member of the form to learn whether it still
        // exists would touch freed memory.
        auto vivo = std::make_shared<bool>(true);
        // The capture copies the previous OnDestroy before the assignment replaces it, so the new
        // handler calls the old one and not itself.
        f->OnDestroy = [vivo, proprio = f->OnDestroy](ui::Component& c) {
            *vivo = false;
            if (proprio) proprio(c);
        };
        // Blocks until the user closes the form. The form may already be gone when the call
        // returns, so from here on only the flag may be consulted before the pointer is used.
        f->ShowModal();
        // Deleting fires the destroy handler again only through this path, and it just writes to
        // the shared flag, which this function still holds.
        if (*vivo) delete f;
        return nullptr;
    }
    // Shown without blocking: it lives until closed, then frees itself.
    auto proprio = f->OnClose;
    // The mirror image of the modal case: nobody waits for this form, so a close that would merely
    // hide it is turned into a free. Otherwise each opening from the menu would leave a hidden
    // form in memory. A form whose handler chooses another action keeps that choice.
    f->OnClose = [proprio](ui::Component& c, ui::CloseAction& acao) {
        if (proprio) proprio(c, acao);
        if (acao == ui::CloseAction::Hide) acao = ui::CloseAction::Free;
    };
    f->Show();
    // Useful for adjusting the form right after it appears; a caller that needs it later must
    // track its destruction by itself.
    return f;
}

// Shorthand for opening a class from code, with the access checks of AbreForm still applied. The
// result is dropped because a modal opening returns null in any case, so the caller cannot learn
// here whether the form was shown or refused. The tag also affects access: for a lookup class a
// concrete tag means that CodigoDeAcesso supplies no code, while kQualquerTag makes it look one
// up.
void AbreModal(const std::string& classe, int tag) { AbreForm(Abertura(classe, Modo::Modal, tag)); }

}  // namespace backoffice
