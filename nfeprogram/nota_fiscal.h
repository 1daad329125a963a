#pragma once
// The invoice of the NF-e program's invoice form, without windows: defaults,
// reading a stored invoice, the product look-up with its tax profile, the
// save (header, items, references, the claim of its point-of-sale sales,
// item taxes, totals and fiscal book in one transaction), the delete (with
// items, references, instalments, receivables and book record, in one
// transaction) and the "Fatura" page's instalments and receivables. Rights
// are asked here (M019). Failures are ErroNotaFiscal with the form's text.
#include <nfeprogram/nota_fiscal_calculo.h>

#include <platform/db/database.h>
#include <platform/db/transaction.h>
#include <platform/sys/datetime.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace nfeprogram {

inline constexpr const char* kAcessoNotaFiscal = "M019";
// NOTA_FISCAL_CF.COD_NF of a sale not yet claimed by an invoice.
inline constexpr int kNotaFiscalCfPendente = 99999;

// A save of a note whose header is gone (deleted meanwhile): nothing is written.
inline constexpr const char* kMsgNotaExcluida = "Esta Nota Fiscal foi excluída: nada foi gravado.";

struct ErroNotaFiscal : std::runtime_error {
    // The header field the form focuses after the message.
    enum class Campo { Nenhum, CliFor, TipoVenda, Transportadora, Modelo };
    explicit ErroNotaFiscal(const std::string& m, Campo c = Campo::Nenhum) : std::runtime_error(m), campo(c) {}
    Campo campo;
};

struct PadroesNotaFiscal {
    std::string modelo, serie, especie, marca;
    int frete = 0;  // radio index
};

struct CabecalhoNotaFiscal {
    int codNf = 0;  // 0 until the first save
    int numero = 0;
    int tipo = 0;
    bool fornecedor = false;
    int codCliFor = 0;
    bool contribuinte = false;  // TIPO_CLIENTE "C"
    int codTpv = 0;
    int codTra = 0;
    std::string modelo, serie;
    platform::sys::TDateTime emissao = 0, saida = 0;
    std::string hora;  // "hh:mm"; empty or "  :  " for none
    int freteConta = 0;  // radio index, stored as index + 1
    std::string quantidade, especie, marca, numeroVolumes;
    Currency pesoBruto, pesoLiquido;
    std::string informacoes;
    Currency frete, seguro, outras;
};

struct TotaisNotaFiscal {
    Currency baseIcms, valorIcms, baseSub, valorSub, totalProdutos, ipi, pis, cofins, desconto, totalNota;
    std::string quantidadeVolumes;  // as stored
};

// A fiscal-printer coupon an invoice refers to: NOTA_FISCAL_REF's ECF and
// COO (no key), the NF-e's refECF group of model "2D".
struct CupomReferenciado {
    int ecf = 0;  // the printer's order number, 1 to 999
    int coo = 0;  // the coupon's COO, 1 to 999999
    bool operator==(const CupomReferenciado&) const = default;
};

// The coupons of an "Importar TXT" file: each line split at ";" only, field 3
// the ECF number and field 4 the coupon's; blank lines skipped. A line with
// fewer than four fields, or whose fields are no such numbers, refuses the
// whole file (ErroNotaFiscal naming the line).
std::vector<CupomReferenciado> LeCuponsReferenciados(const std::string& texto);
std::vector<CupomReferenciado> LeArquivoCuponsReferenciados(const std::string& caminho);
// Appends to `lista` the coupons it does not hold yet; the number added.
int AcrescentaCupons(std::vector<CupomReferenciado>& lista, const std::vector<CupomReferenciado>& novos);

struct NotaFiscalDigitada {
    CabecalhoNotaFiscal cabecalho;
    std::vector<ItemNotaFiscal> itens;
    std::vector<std::string> referencias;  // access keys
    std::vector<CupomReferenciado> cupons;  // stored after the keys
    // The token the sales-into-an-NF-e step wrote its NOTA_FISCAL_CF rows
    // with; empty when the invoice is not made from point-of-sale sales.
    std::string tokenVendas;
};

struct NotaFiscalGravada {
    int codNf = 0;
    int numero = 0;
    TotaisNotaFiscal totais;
};

// The stored invoice's instalment as the "Fatura" page shows it.
struct ParcelaNotaFiscal {
    int parcela = 0;
    platform::sys::TDateTime vencimento = 0;
    Currency valor;
};

struct ConfigFaturaNota {
    bool contasNota = true;  // [ConfiguracaoLocal] CONTAS_NOTA other than "N"
    int caixa = 0;           // the station's cash register
};

// A token for the point-of-sale sales one invoice form links (random, hex).
std::string NovoTokenVendas();
// What the sales-into-an-NF-e step writes for each chosen sale.
void VinculaVendaCupom(platform::db::Database& db, const std::string& token, int codVen, int coo,
                       const std::string& data, const std::string& ecf);

class NotaFiscalService {
public:
    NotaFiscalService(platform::db::Database& db, int codEmp);

    PadroesNotaFiscal LePadroes();
    std::optional<NotaFiscalDigitada> Le(int codNf);
    TotaisNotaFiscal Totais(int codNf);
    bool Enviada(int codNf);

    // Names for the header's code fields; empty when unknown.
    std::string NomeCliFor(bool fornecedor, int codigo);
    std::string NomeTipoVenda(int codigo);
    std::string NomeTransportadora(int codigo);
    bool MesmoEstado(bool fornecedor, int codigo);
    // The registered document model of a typed code ("" when none).
    std::string ModeloDocumento(const std::string& codigo);
    std::string CfopCupom(bool mesmoEstado);

    // The product of a code (fewer than 8 characters) or bar code into the
    // item, after the profile of the recipient. False when there is none.
    bool BuscaProduto(ItemNotaFiscal& item, const std::string& codigo, const CabecalhoNotaFiscal& cab,
                      bool copiaNfce);

    // Saves and finishes the invoice; cabecalho.codNf and numero are set on
    // success. Nothing is stored when it throws.
    NotaFiscalGravada Grava(NotaFiscalDigitada& nota);
    void Exclui(int codNf);
    // One stored reference of the invoice removed, in one transaction; a sent
    // invoice is refused ("NF-e ja foi enviada não pode ser alterada!").
    void ExcluiReferencia(int codNf, const std::string& chave);
    void ExcluiReferencia(int codNf, const CupomReferenciado& cupom);

    // "Fatura" page.
    std::vector<ParcelaNotaFiscal> Faturas(int codNf);
    // The CFOP of the invoice's last item is registered on a coupon.
    bool RegistradoEcf(int codNf);
    // Replaces the instalments and receivables; false (nothing done) under
    // the ECF test.
    bool GeraFaturas(int codNf, const ConfigFaturaNota& cfg);
    bool ExcluiParcela(int codNf, int parcela);
    bool ExcluiFaturas(int codNf);
    bool AlteraParcela(int codNf, int parcela, platform::sys::TDateTime vencimento, Currency valor);
    // A sale (not a return) whose sale type pays in instalments, outside the
    // ECF test, with none generated yet: it must not go out as paid in cash.
    bool FaltamParcelas(int codNf);

private:
    // The instalments and the receivables ("NF " + code) of an invoice.
    void ApagaFaturas(platform::db::Transaction& tr, int codNf);

    platform::db::Database& db_;
    int codEmp_;
};

}  // namespace nfeprogram
