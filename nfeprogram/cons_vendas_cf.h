#pragma once
// Point-of-sale sales into an NF-e without windows: the sales consult of
// TFrmConsVendasCF (by code, period, customer, COO, CCF, invoice or NFC-e
// number), the link of a chosen sale to the invoice form's token and the
// copies of its items as invoice items (final-consumer profile; CFOP 5929
// for a sale with an NFC-e, else the company's coupon CFOP).
#include <nfeprogram/nota_fiscal_calculo.h>

#include <platform/db/database.h>
#include <platform/sys/currency.h>
#include <platform/sys/datetime.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace nfeprogram {

// The search kinds in ComboCons order.
enum class ModoConsVendasCF { Codigo = 0, Data, Cliente, Coo, Ccf, NotaFiscal, Nfce };
const std::vector<std::string>& TiposConsVendasCF();

struct FiltroConsVendasCF {
    ModoConsVendasCF modo = ModoConsVendasCF::Data;
    std::string numero;  // code, COO, CCF, invoice or NFC-e number as typed
    std::string codCli;  // CLIENTE
    platform::sys::TDateTime inicio = 0, fim = 0;
    bool todasEmpresas = false;  // the companies of codUsu
    int codEmp = 1;
    int codUsu = 0;  // the signed-in user: a sale by code is also one of theirs
};

// "Digite o código da Venda" ... when the kind's box is empty; "" otherwise.
std::string ConsVendasCFSemChave(const FiltroConsVendasCF& f);

// One row of the in-memory copy (`QConsVendasM`) with its tick.
struct VendaConsCF {
    int codVen = 0, codEmp = 0, codCai = 0, codCli = 0;
    platform::sys::TDateTime data = 0, hora = 0;
    std::string nomeCli, nomeTpv, nomeVend, nomeUsu, nomeCon, serieEcf;  // serieEcf: R01_NUMERO_SERIE
    platform::sys::Currency desconto, total;
    int coo = 0, ccf = 0, numeroNotaFiscal = 0, nfceNum = 0, nfceSerie = 0;
    bool cancelada = false, consignada = false, importada = false;
    bool temNfce = false;  // NFCE_NUM filled
    std::string chaveNfce;
    bool selecionado = false;
    // "NFCe" when the sale has an NFC-e number, else "ESPELHO".
    std::string TipoVenda() const { return temNfce ? "NFCe" : "ESPELHO"; }
};

// The sales with customer, sale type, agreement, user, seller and cash
// register (a sale missing any of them is not listed). "CÓDIGO" ignores the
// company; the others take the current one unless todasEmpresas. A number
// that does not convert raises. "DATA" and "CLIENTE" by date and code.
std::vector<VendaConsCF> BuscaVendasCF(platform::db::Database& db, const FiltroConsVendasCF& f);

// The NF-e's CFOP of a sale's items: 5929 for a sale with an NFC-e, else the
// coupon CFOP of the state (same state, compared trimmed) or of outside it.
std::string CfopDaVendaCF(bool nfce, bool mesmoEstado, const std::string& cfopEstado, const std::string& cfopFora);

// The items of one sale as invoice items, numbered from `ordem` (advanced
// past them), after the final-consumer profile of the customer's state.
// Cancelled items are left out. Raises on a read that fails.
std::vector<ItemNotaFiscal> ItensDaVendaCF(platform::db::Database& db, int codEmp, int codCli, const VendaConsCF& v,
                                           int& ordem);

// "Gerar NF-e" for the ticked sales in list order: each sale linked to the
// invoice form's token (NOTA_FISCAL_CF with 99999, committed per sale) and
// its NFC-e key added once to `chaves`; its items appended to `itens`. A
// sale whose link or items fail is reported in `erros` with the form's text
// and the others go on. Asks the invoice's save right (M019 "I") first:
// refused, it raises ErroNotaFiscal and links nothing.
struct ResultadoVendasCF {
    std::vector<ItemNotaFiscal> itens;
    std::vector<std::string> erros;
};
ResultadoVendasCF GeraItensVendasCF(platform::db::Database& db, int codEmp, int codCli, const std::string& token,
                                    const std::vector<VendaConsCF>& vendas, std::vector<std::string>& chaves);

}  // namespace nfeprogram
