#pragma once
// The manual invoice without windows: its header saved through
// SP_INSERT_NOTA_FISCAL or updated, deleted, its items written one by one,
// the CFOP first-digit rule and the totals the form shows. Each write is one
// transaction; failures are ErroNota with the form's message.
#include <backoffice/purchases/notas_fiscais.h>

#include <optional>
#include <string>
#include <vector>

namespace backoffice::purchases {

// The access code of the manual invoice: the header's insert ("I"), update
// ("A") and delete ("E") are refused without its right
// ("Você não tem permissão para efetuar esta operação.").
inline constexpr const char* kAcessoNota = "M019";

// The note types of the form, by item index.
enum TipoNota { NotaVendas = 0, NotaVendasCupom = 1, NotaTransferencia = 2, NotaDevolucao = 3, NotaOutrasSaidas = 4,
                NotaEntradas = 5 };

struct CabecalhoNota {
    int codNf = 0;  // 0 while inserting
    int codEmp = 0;
    int tipo = NotaVendas;
    bool fornecedor = false;  // addressee kind FORNECEDOR
    std::string codCliFor, codTra, codTpv;  // as typed
    std::string tipoCliente = "F";          // "C" contributor, "F" final consumer
    std::string modelo, serie;
    TDateTime emissao = 0, saida = 0;
    std::optional<TDateTime> hora;  // empty field: null
    std::string freteConta = "1";
    std::string quantidade, especie, marca, numero;
    Currency pesoBruto, pesoLiquido;
};

struct NumeroNota {
    int codNf = 0;
    int numero = 0;
};

// "Gravar": insert through SP_INSERT_NOTA_FISCAL or update by COD_NF.
// Refuses model "2"; a database failure or a non-numeric code is
// "Erro ao Gravar a Nota Fiscal".
NumeroNota GravaCabecalhoNota(platform::db::Database& banco, const CabecalhoNota& c);
// Deletes the header row ("Erro ao Excluir a Nota Fiscal").
void ExcluiNotaFiscal(platform::db::Database& banco, int codNf);
// A note counts as sent once its access key is set.
bool NotaEnviada(platform::db::Database& banco, int codNf);
// Whether the company's state equals the addressee's (both trimmed).
bool DestinatarioNoEstado(platform::db::Database& banco, int codEmp, bool fornecedor, int codigo);
// The trimmed INF_COMPL_NF of the product's sale CFOP for final consumers,
// in state or out of it; "" without one.
std::string InformacoesDoCfopVenda(platform::db::Database& banco, int codPro, bool dentroEstado);

// The CFOP's first digit for the note type and the addressee's state;
// the refusal's message, or nothing.
std::optional<std::string> RecusaCfop(int tipoNota, bool dentroEstado, const std::string& cfop);

struct ItemNota {
    int ordem = 0;
    std::string codPro;  // empty: null
    std::string cst, csosn, cstPis, cstCofins, cstIpi, unidade, classificacao;
    std::string codGrp, codCfo;  // as typed
    Currency quant, unit, aliq, aliqIpi, reducaoIcms, vrAgregado, aliquotaForaEstado, aliqPis, aliqCofins;
    bool subTributaria = false;
};
// What a product typed on an item brings, by the addressee's state, the
// customer type and the note type: the coupon CFOP on a coupon-sale note,
// the row of ALIQUOTA_PRODUTO_ESTADO for an out-of-state contributor.
struct PropostaItemNota {
    int codPro = 0;
    std::string nome, unidade, classificacao, cst, csosn, cstPis, cstCofins, cstIpi, nomeGrp;
    Currency valor, aliq, aliqIpi, reducao, aliqPis, aliqCofins, vrAgregado;
    int codGrp = 0;
    std::string cfop;  // "" when the type proposes none
    bool subTributaria = false;
    std::optional<Currency> aliqDestino;  // set only by ALIQUOTA_PRODUTO_ESTADO
};
struct ContextoItemNota {
    int codEmp = 0;
    int tipoNota = NotaVendas;
    bool dentroEstado = true;
    bool contribuinte = false;
    std::string ufDestinatario;
    int codCliente = 0;  // the addressee when it is a customer: its special prices apply
};
// The product by code (fewer than 8 characters) or bar code; none when not found.
std::optional<PropostaItemNota> PropostaItem(platform::db::Database& banco, const std::string& codigo,
                                             const ContextoItemNota& c);

// "&Grava": the item refusals in the form's order, then the insert or the
// update by ORDEM ("Erro ao gravar o item").
void GravaItemNota(platform::db::Database& banco, int codNf, int codEmp, const ItemNota& item, bool inserindo);
void ExcluiItemNota(platform::db::Database& banco, int codNf, int ordem);  // "Erro ao Excluir o Item"

// The company's invoice defaults (PARAMETROS), trimmed; empty without a row.
struct PadroesNota {
    std::string modelo, serie, especie, marca;
    int frete = 0;  // TIPO_FRETE_NF, the index of "Frete por Conta"
};
PadroesNota LePadroesNota(platform::db::Database& banco, int codEmp);

// A stored note as the form shows it (the lookup's Tag 1): the header as it
// was saved, with the names of its codes and the charges. Texts trimmed
// (the complementary information as stored).
struct NotaLida {
    CabecalhoNota cabecalho;  // codCliFor: the customer, or the supplier when no customer is set
    std::string numeroNota, nomeCliFor, nomeTra, nomeTpv, informacoes;
    std::string hora;  // "hh:nn", "" when not set
    Currency frete, seguro, outras, desconto;
};
std::optional<NotaLida> LeNotaFiscal(platform::db::Database& banco, int codNf);
// The addressee's state (EST_FOR or ESTRES_CLI), trimmed; "" when none.
std::string UfDestinatario(platform::db::Database& banco, bool fornecedor, int codigo);

// The item grid of the form: the note's items with product, group, CFOP and
// line total, in ORDEM order.
void AbreItensNota(platform::db::Query& grade, int codNf);

// The invoice lookup: the company's notes of one code, or issued in a period,
// by issue date and code.
struct NotaConsultada {
    int codNf = 0;
    std::string numero, serie, modelo, nome, cancelada;  // trimmed
    TDateTime emissao = 0;
    double total = 0;
};
std::vector<NotaConsultada> ConsultaNotasFiscais(platform::db::Database& banco, int codEmp, std::optional<int> codNf,
                                                 TDateTime inicio, TDateTime fim);

// A point-of-sale sale a coupon-sale note can take.
struct VendaCupom {
    int codVen = 0, codEmp = 0, caixa = 0;
    TDateTime data = 0;
    int coo = 0;
    std::string cliente;
};
// The company's valid sales of the period not yet turned into a note.
std::vector<VendaCupom> VendasCupomPendentes(platform::db::Database& banco, int codEmp, TDateTime inicio,
                                             TDateTime fim);
// The sale's live items as the note's items after the last order (taxes as
// the note proposes them: the coupon CFOP), its NOTA_FISCAL_CF row and its
// IMPORTADO_NFE "S", in one transaction. Refusals: no note ("Nota fiscal não
// está aberta"), a sale of another company ("Você está logado na empresa ...").
void ImportaVendaCupom(platform::db::Database& banco, int codNf, int codEmp, const ContextoItemNota& ctx,
                       const VendaCupom& venda);
// What the invoice data form takes from a closed sale of the back office:
// customer, sale type, date, the closing's discount and net total, and each
// live goods line as the note's item with the product's tax codes of the
// side that applies (in the state or out of it); a service line is not an
// item but a text line of `dados.servicos`. The taxes themselves are computed by
// GeraNotaMovimento, as for the other movements. Refusals (ErroNota): a sale
// not found ("Venda não encontrada"), one of another company ("Venda de
// outra empresa"), one still open ("Venda não finalizada"), one already
// invoiced ("Venda já possui nota fiscal"), one without goods ("Nenhum Item
// Lançado").
struct VendaParaNota {
    DadosMovimento dados;
    bool dentroEstado = false;
};
VendaParaNota MovimentoDaVenda(platform::db::Database& banco, int codEmp, int codVen);
// The service lines of a sale's note saved as "SERVIÇOS_NF_<number>.txt" in
// the company's PASTA_TXT_SERV (a Windows path mapped under the data
// folder); the file written, "" when there is nothing to write or no folder.
std::string GravaServicosNota(platform::db::Database& banco, int codEmp, int numero,
                              const std::vector<std::string>& linhas);

// The next item order of the note (BuscaOrdem).
int ProximaOrdemItem(platform::db::Database& banco, int codNf);
// The tab "Totais" after the items (BuscaItens), with the typed charges.
TotaisNota TotaisDaNota(platform::db::Database& banco, int codNf, const Acrescimos& acrescimos);

// With PARAMETROS.SOMAR_QTD_ITENS_NF "S", the volumes quantity the items
// make (their quantities summed); 0 otherwise or for a note without items.
platform::sys::Currency QuantidadeDosItens(platform::db::Database& banco, int codEmp, int codNf);
// With PARAMETROS.SOMAR_POR_CST_NF "S", the complementary information as one
// line per CST and rate of the items ("CST 000   " + total, + its ICMS when
// taxed, each padded to 10); nullopt when the company does not sum by CST.
std::optional<std::string> InformacoesPorCst(platform::db::Database& banco, int codEmp, int codNf);

// The pre-printed form of a note through the dot-matrix printer on `porta`:
// the header, one line per item and the totals; NOTA_IMPRESSA := "S" once
// printed. A note not found prints nothing and answers false.
bool ImprimeNotaMatricial(platform::db::Database& banco, int codNf, const std::string& porta);

// "Enviar Email": the authorised note's XML (the month folder of sent notes,
// else the log folder, else the year folders of the sent notes' folder as the
// components keep them), its PDF ("<key>.pdf", else the DANFE's "<key>-nfe.pdf")
// and the addressee's e-mail; refusals "NFe não
// transmitida", "NFe sem chave de acesso", "NFe sem protocolo", "XML da NFe
// não encontrada", "PDF da NFe não encontrada".
struct PastasNota {
    std::string transmitidas, salvar, pdf;
};
struct EmailNota {
    int codNf = 0;
    std::string para, xml, pdf;
};
EmailNota PreparaEmailNota(platform::db::Database& banco, int codNf, const PastasNota& pastas);

}  // namespace backoffice::purchases
