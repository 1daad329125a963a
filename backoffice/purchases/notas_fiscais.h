#pragma once
// Invoices without windows: the invoice made from a sale or another
// movement, the billing of a note into duplicates and receivables, the
// exits-book record of a note and the stock-checked line of another exit.
// Each action is one transaction: it commits whole or leaves nothing.
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <backoffice/purchases/codigos.h>
#include <backoffice/purchases/nota_calculo.h>
#include <platform/db/database.h>
#include <platform/db/transaction.h>

namespace backoffice::purchases {

using platform::sys::TDateTime;

// A refusal or failure with the message the form shows.
class ErroNota : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Runs `trabalho` in a transaction of its own, committed when it returns; any
// failure rolls it back and becomes ErroNota(erro) (an ErroNota of the work
// itself passes unchanged).
void EmTransacao(platform::db::Database& banco, const char* erro,
                 const std::function<void(platform::db::Transaction&)>& trabalho);

// Where an invoice's data comes from (the data form's Tag).
enum class OrigemNota { Venda = 0, OutraSaida = 1, OutraEntrada = 2 };

// One line of the opener's item grid.
struct ItemMovimento {
    int codPro = 0;
    std::string unidade;
    std::string cst;
    int codGrp = 0;
    int codCfo = 0;
    Currency quant;
    Currency unit;
    Currency aliq;
    Currency reducaoIcms;  // read as the effective rate
    Currency aliqIpi;
    Currency aliqPis;
    Currency aliqCofins;
    bool subTributaria = false;
    // The product's codes, as the note's NF-e declares them (empty: the product has none).
    std::string cstIpi, csosn, cstPis, cstCofins;
};

struct DadosMovimento {
    OrigemNota origem = OrigemNota::OutraSaida;
    int codEmp = 0;
    int codParte = 0;      // customer (sale, other exit) or supplier (other entry)
    int codMovimento = 0;  // COD_VEN or COD_OUTRA
    TDateTime emissao = 0;
    TDateTime saida = 0;
    TDateTime horaSaida = 0;
    std::string codTransp;  // as typed
    std::string freteConta = "1";
    int codTpv = 0;
    int quantidade = 1;
    std::string especie, marca, numero;
    Currency pesoBruto, pesoLiquido;
    Currency desconto;        // the sale closing's discount (sales only)
    Currency totalMovimento;  // the sale's net total or the movement's total
    std::string informacoes;
    int tipoEmp = 0;  // EMPRESA.TIPO_EMP: 1 real profit
    int caixa = 0;    // the station's cash register
    std::vector<ItemMovimento> itens;
    int codProAtual = 0;  // the product of the sale form's current item
    std::vector<std::string> servicos;  // a sale's service lines, listed apart from the items
    std::string chaveDevolvida;  // a return's: the access key of the note whose goods come back
};

// A CFOP of a return of goods (devolução: x201-x209, x410, x411, x503, x504,
// x553, x660-x662, x918, x919).
bool CfopDeDevolucao(int cfop);
// An other entry whose every line is a return: its note is a return (type 7),
// sent with the purpose of a return and the note it returns referenced.
bool DevolucaoDeEntrada(const DadosMovimento& dados);
// The note type of a return's entry: "7 return (entry)".
inline constexpr int kNotaDevolucaoEntrada = 7;
inline constexpr const char* kMsgChaveDevolvida = "Digite a chave de acesso da NF-e devolvida (44 dígitos)";

struct NotaGerada {
    int codNf = 0;
    int numero = 0;
    std::string modelo;
    std::string serie;
    int codRegistro = 0;  // the book record, 0 when none
    bool dentroEstado = false;
};

// The invoice of a movement: header, items, taxes and totals summed from the
// items, the book record with its lines, the links back to the movement and,
// for a sale, the instalments, all in one transaction.
NotaGerada GeraNotaMovimento(platform::db::Database& banco, const DadosMovimento& dados);

// The lines of another entry or exit as the invoice data form reads them.
std::vector<ItemMovimento> ItensOutroMovimento(platform::db::Database& banco, OrigemNota origem, int codOutra);

// "Gerar" of the billing tab: the note's previous duplicates and receivables
// go, the new split is written, in one transaction. Refused for a note with
// no value.
// The form gives the total and freight it shows, and is told of a sale type
// that could not be read (the split then goes on with an empty plan).
struct FaturaNaTela {
    std::optional<platform::sys::Currency> total;
    std::optional<platform::sys::Currency> frete;
    std::function<void(const std::string&)> aviso;
};
std::vector<Parcela> GeraFaturaNota(platform::db::Database& banco, int codNf, int codEmp, int caixa,
                                    const FaturaNaTela& tela = {});

// One duplicate of a note as its billing tab lists it.
struct FaturaNota {
    int parcela = 0;
    platform::sys::TDateTime vencimento;
    platform::sys::Currency valor;
};
std::vector<FaturaNota> FaturasDaNota(platform::db::Database& banco, int codNf);
// The due-date column: a duplicate due on or before the issue date reads
// "A VISTA" when it is the whole note and "ENTRADA" otherwise.
std::string VencimentoDaFatura(const FaturaNota& f, platform::sys::TDateTime emissao, platform::sys::Currency totalNota);
// A CFOP the fiscal printer registers (REGISTRADO_ECF "S"): its note is not billed here.
bool CfopRegistradoEcf(platform::db::Database& banco, int cfop);
// One duplicate of the note and its receivable, or all of them ("Erro ao excluir as faturas").
void ExcluiParcelaNota(platform::db::Database& banco, int codNf, int parcela);
void ExcluiFaturasNota(platform::db::Database& banco, int codNf);
// A duplicate's due date and value, and its receivable's with them ("Erro ao gravar").
void AlteraParcelaNota(platform::db::Database& banco, int codNf, int parcela, platform::sys::TDateTime vencimento,
                       platform::sys::Currency valor);

// The items of a note as the calculation reads them, in ORDEM order.
std::vector<ItemCalculo> ItensParaCalculo(platform::db::Transaction& t, int codNf, std::vector<int>* ordens = nullptr);
// The calculated values of those items without the ICMS base and amount their NF-e does
// not declare (a CFOP of the Simples and a CSOSN other than 900): the value goes to
// "outras"; which items they were.
std::vector<bool> SemIcmsNaoDeclarado(platform::db::Transaction& t, int codNf, std::vector<ValoresItem>& valores);

// The receivables document text of a note.
std::string DocumentoNota(int codNf);

// Exits-book record: balanced when its lines add up to its total.
bool RegistroEquilibrado(platform::db::Database& banco, int codigo);
// The refusals of the exits book while a record does not balance.
void ConfereFechamentoRegistro(platform::db::Database& banco, int codigo);  // "Verifique os valores digitados"
void ConfereNovoRegistro(platform::db::Database& banco, int codigo);        // "Verifique os Valores Digitados"

// A line of another exit, written after the stock check under a lock on the
// product's stock row, with its stock booked, in one transaction.
struct LinhaOutraSaida {
    int codOutra = 0;
    int codPro = 0;
    int codEmp = 0;
    int local = 0;
    Currency quant;
    Currency valor;
    int cfop = 0;
    int codGrp = 0;
    std::string cst;
    Currency aliqIcms, reducaoIcms, ipi, custo;
};
int IncluiItemOutraSaida(platform::db::Database& banco, const LinhaOutraSaida& linha);

// A line of another entry: the type's CFOP by the product's tax type (its
// ICMS group of the side that applies: in the state or out of it), the
// line's ICMS rate read again from its group, the line and +quantity on the
// stock, in one transaction.
struct LinhaOutraEntrada {
    int codOutra = 0;
    int codPro = 0;
    int codEmp = 0;
    int codEs = 0;  // the entry type
    int local = 0;
    bool dentroEstado = true;
    Currency quant;
    Currency valor;
    int codGrp = 0;
    std::string cst;
    Currency reducaoIcms, ipi;
};
struct ItemGravado {
    int ordem = 0;
    int cfop = 0;
    Currency aliqIcms;
};
ItemGravado IncluiItemOutraEntrada(platform::db::Database& banco, const LinhaOutraEntrada& linha);

// Deletes a line of another entry or exit and takes its stock back, in one
// transaction ("Erro ao Excluir o Item").
void ExcluiItemOutroMovimento(platform::db::Database& banco, OrigemNota origem, int codOutra, int ordem);

// The consult of other movements refuses one already invoiced.
void ConfereMovimentoSemNota(platform::db::Database& banco, OrigemNota origem, int codOutra);

// "Finalizar " of the invoice form: items recomputed and stored, the header
// totals and volume data, the coupon lines of a coupon-sale note and, with
// gerar_sintegra "S", its exits-book record, all in one transaction. An
// existing record is kept unless `refazerRegistro` answers yes. Refused for a
// sent note and for one without items or value.
struct DadosFinalizacao {
    Currency frete, seguro, outrasDespesas, desconto;
    std::optional<int> quantidadeVolumes;  // none when the field is empty: stored as 1
    std::string especie, marca, numero;
    Currency pesoBruto, pesoLiquido;
    std::string informacoes;
    std::string freteConta = "1";
};
struct NotaFinalizada {
    TotaisNota totais;
    std::string informacoes;
    int codRegistro = 0;
    bool registroExistente = false;
};
NotaFinalizada FinalizaNota(platform::db::Database& banco, int codNf, int codEmp, const DadosFinalizacao& dados,
                            const std::function<bool()>& refazerRegistro);

// The summary map of a cash register before the movement date, if any.
std::optional<ContadoresMapa> MapaAnterior(platform::db::Database& banco, int codEmp, int checkout,
                                           TDateTime dataMovimento);
// Deletes the maps of the cash register on the date with their totalisers,
// and the exits-book records made from them, in one transaction; the number
// of maps deleted.
int ExcluiMapas(platform::db::Database& banco, int codEmp, int checkout, TDateTime dataMovimento);

}  // namespace backoffice::purchases
