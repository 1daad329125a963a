#pragma once
// The sale in progress: the process-wide state of the sale screen that
// checkout, the customer and release forms, the tables screen and the fiscal
// procedures read and write. One sale is open at a time.
#include <platform/sys/currency.h>
#include <platform/sys/datetime.h>

#include <memory>
#include <string>
#include <vector>

namespace pos {

using platform::sys::Currency;

// A payment line of an imported sale.
struct TFormasC {
    std::string Forma;
    Currency Valor;
    std::string Tipo;
};

class TListaFormas {
public:
    int Add(std::unique_ptr<TFormasC> f) {
        itens_.push_back(std::move(f));
        return static_cast<int>(itens_.size()) - 1;
    }
    TFormasC& Objects(int i) { return *itens_.at(static_cast<std::size_t>(i)); }
    int Count() const { return static_cast<int>(itens_.size()); }
    void Clear() { itens_.clear(); }
    // Valor of the last line whose Tipo is exactly `tipo`; 0 when none.
    Currency BuscaValor(const std::string& tipo) const {
        Currency v;
        for (const auto& f : itens_)
            if (f->Tipo == tipo) v = f->Valor;
        return v;
    }

private:
    std::vector<std::unique_ptr<TFormasC>> itens_;
};

struct TParcelas {
    int Parcela = 0;
    std::string Tipo;
    Currency Valor;
    platform::sys::TDateTime Vencimento{}, DataPagamento{};
    Currency ValorPago;
    std::string Num;
};

class TListaParcelas {
public:
    int Add(std::unique_ptr<TParcelas> p) {
        itens_.push_back(std::move(p));
        return static_cast<int>(itens_.size()) - 1;
    }
    TParcelas& Objects(int i) { return *itens_.at(static_cast<std::size_t>(i)); }
    int Count() const { return static_cast<int>(itens_.size()); }
    void Clear() { itens_.clear(); }

private:
    std::vector<std::unique_ptr<TParcelas>> itens_;
};

// A row of PagamentosEfetuados: one payment index of the open coupon.
struct TPagamentoEfetuado {
    int ID = 0, COO = 0, CCF = 0;
    Currency VALOR;
    std::string INDICE, DESCRICAO, SAIUECF;
    int CODFORMA = 0;
    std::string TEF_BANDEIRA, TEF_AUT;
    // Made from a row of the checkout's grid, which keeps showing it: a retry
    // sends only what the row holds beyond what the printer already has.
    bool DaGrade = false;
};

// The consumer of the coupon; "999.999.999-99" (kSemDocumento) means no document.
inline constexpr const char* kSemDocumento = "999.999.999-99";
struct TDadosConsumidor {
    std::string Nome, Endereco, Documento = kSemDocumento;
};

struct EstadoVenda {
    int CodVenda = 0, CodPreVenda = 0, CodOrcamento = 0, CodOrdemServico = 0;
    int CodContaCliente = 0, CodMesasAdicionais = 0;
    long long SequenciaPreVenda = 0, SequenciaOrcamento = 0, SequenciaOrdemServico = 0;
    int CooVenda = 0, CcfVenda = 0;
    int CooConta = 0, CerConta = 0, CaixaConta = 0;
    int CodCliente = 0, CodClientePadrao = 0, CodTipoVenda = 0;
    int AtrasoMaximo = 0, DiasCarencia = 0;
    int CodFormaPagamento = 0;
    Currency TotalVenda, TotalPagoVenda, TotalDescontosVenda, TaxaEntrega, DescontoConvenio, DescontoPreVenda;
    Currency DescontoMaximo, SaldoCliente, ValorMaximoVenda, JurosAtraso;
    bool PermiteDescontoItem = false, PermiteDescontoTotal = false, PermiteAlterarParcelas = false;
    bool ControlarLimite = false, VendaLiberada = false, PesoLiberado = false;
    bool ImprimirComprovanteECF = false;
    bool PedirPreco = false, PedirQuantidade = false;
    bool PagamentosRegistrados = false;
    // The delivery fee was sold on the fiscal printer's coupon ("TX"), so the
    // printer's subtotal, TotalVenda, holds it.
    bool TaxaNoCupom = false;
    std::string NomeUsuario, FotoEmpresa, RecadoAtual;
    std::unique_ptr<TListaFormas> ListaFormas;
    std::unique_ptr<TListaParcelas> ListaParcelas;
    Currency DescontoImportado;
    // The room closing's discount handed by the table screen with a room account (checkout's vDescontoFechaHotel).
    Currency DescontoHotel;
    bool AdiantamentosLancados = false;

    // Payments made on the open coupon (written by the payment procedures,
    // read by checkout and the NFC-e).
    std::vector<TPagamentoEfetuado> PagamentosEfetuados;
    TDadosConsumidor DadosConsumidor;

    // Checkout values read by the NFC-e of a first issue (filled by checkout):
    // the sale discount (EdtValorDesconto) and the change (EdtTroco).
    Currency DescontoVenda, TrocoVenda;
    bool PressF3 = false, PressF5 = false;
    // Set while no sale is in progress; the screen cannot close while clear.
    bool SemVendaEmAndamento = true;
    int VendedorAtual = 0;  // the data module's current seller
    int NumeroNF = 0;       // manual invoice number
    bool TelaVendasAberta = false;

    // No sale, pre-sale, budget, service order nor account in progress.
    bool NenhumDocumentoAberto() const {
        return CodVenda == 0 && CodPreVenda == 0 && CodOrcamento == 0 && CodOrdemServico == 0 &&
               CodContaCliente == 0;
    }
};

// The one sale of the process.
EstadoVenda& Venda();

}  // namespace pos
