#pragma once
// The sales report without windows: point-of-sale sales, invoices and
// returns in one list with their totals per sale type, the per-row items and
// payments, the picking lists and the "|" text export of a period.
#include <backoffice/reports/relatorio.h>
#include <platform/db/database.h>
#include <platform/db/transaction.h>
#include <platform/sys/currency.h>
#include <platform/sys/datetime.h>

#include <string>
#include <utility>
#include <vector>

namespace backoffice::sales {

// The menu name of the report; every action asks its "C" right.
inline constexpr const char* kAcessoRelVendas = "R103";

struct OpcoesRelVendas {
    platform::sys::TDateTime inicio = 0, fim = 0;
    int codCli = 0, codTpv = 0, caixa = 0, codUsu = 0, vendedor = 0;
    int conta = 0;   // a table, tab or room number; 0 all
    int codEmp = 0;  // 0: every company of the signed-in user's
    int usuarioEmpresas = 0;  // the signed-in user, whose companies "every company" means
    bool nfce = false, notaFiscal = false, espelho = false;
};

// The ticked document kinds as the form leaves them: all three ticked is
// none ticked.
OpcoesRelVendas DocumentosDoRelVendas(OpcoesRelVendas o);

// The report's statements: VENDAS (the list ordered by date and code), FORMAS
// (FORMA, VALOR: the totals of the same rows, groups above zero), ITENS and
// FORMASVENDAS (every row's items and payments, keyed by COD_VEN and TIPO).
struct RelVendas {
    reports::ConsultaRelatorio vendas{""}, formas{""}, itens{""}, formasVendas{""};
};
RelVendas MontaRelVendas(const OpcoesRelVendas& o);

// DOCUMENTO: "NFCE, Nota Fiscal, Espelho da Nota" for what is ticked, or "Todos".
std::string DocumentoRelVendas(const OpcoesRelVendas& o);
// SUBTOTAL: the sales other than "CANCELADA" and "DEVOLUCAO", minus "DEVOLUCAO".
platform::sys::Currency SubtotalRelVendas(const std::vector<std::pair<std::string, platform::sys::Currency>>& formas);
// TOTAIS of the simple report (its label `Totais`): one line per kind of
// sale, "A VISTA: 100,50" (",#0.00"), then "SUBTOTAL: R$ 185,50".
// "Total:" under the list: the listed rows (their FORMA and TOTAL_VEN) but the cancelled ones,
// which are listed as cancelled and count in no total.
platform::sys::Currency TotalListadoRelVendas(const std::vector<std::pair<std::string, platform::sys::Currency>>& linhas);
std::string TotaisRelVendas(const std::vector<std::pair<std::string, platform::sys::Currency>>& formas);
// "R$ 0.00" of the report's variables: "R$ 1234,50".
std::string ReaisRelVendas(platform::sys::Currency v);
// MODULO and the module captions by REST_TIPO: "Comanda", "Quarto" or "Mesa".
std::string ModuloRelVendas(const std::string& restTipo);

// The combos' items (code, "code padded - name"), after "00 - TODOS".
struct ItemComboRelVendas {
    int codigo = 0;
    std::string texto;
};
enum class ComboRelVendas { TipoVenda, Caixa, Operador, Vendedor, Modulo };
std::vector<ItemComboRelVendas> ItensComboRelVendas(platform::db::Transaction& tr, ComboRelVendas qual, int codEmp);
// REST_TIPO of the company's settings, trimmed ("" when none).
std::string RestTipoRelVendas(platform::db::Transaction& tr, int codEmp);

// Picking lists: per product COD_PRO, DESC_CUPOM and QUANT of the items of
// the company's sales (cancelled ones counted), by customer city (a LIKE
// pattern, "%" for all), by region, or of chosen sales (no period).
enum class TipoRomaneio { Cidade, Regiao, Vendas };
struct OpcoesRomaneio {
    TipoRomaneio tipo = TipoRomaneio::Cidade;
    platform::sys::TDateTime inicio = 0, fim = 0;
    int codEmp = 0;
    std::string cidade = "%";
    int regiao = 0;
    std::vector<int> vendas;
};
reports::ConsultaRelatorio MontaRomaneio(const OpcoesRomaneio& o);

// "Gerar TXT": every sale of the company in the period (cancelled ones too)
// to <pasta>/Vendas_dd_mm_yyyy.txt and its items to <pasta>/Itens_dd_mm_yyyy.txt
// (today's date; existing files replaced), values joined by "|" as the
// columns display them. Returns the two paths; none when there is no sale.
struct ExportacaoRelVendas {
    std::string vendas, itens;
    int quantidade = 0;
};
ExportacaoRelVendas ExportaVendasTexto(platform::db::Database& db, int codEmp, platform::sys::TDateTime inicio,
                                       platform::sys::TDateTime fim, const std::string& pasta,
                                       platform::sys::TDateTime hoje);

}  // namespace backoffice::sales
