#pragma once
// The point of sale's fiscal-printer facade: each wrapper runs one printer
// operation, shows the printer's refusal and answers an error flag (0
// success, 1 failure), and writes the records the PAF-ECF rules ask for
// beside some operations. With no fiscal printer (ModeloECF 99) the
// readings, the Z, the drawer and the printer's data are skipped; the other
// operations reach the component, which refuses when it is not active.
// Callers write to the database only after success.
#include "pos/core/dm.h"

#include <devices/ecf/component/ecf.h>

#include <functional>
#include <string>
#include <vector>

namespace pos {

using platform::sys::Currency;

// The sale row of a pre-sale converted at closing, written by the sale's
// fiscal procedures (connected by the start-up; empty hooks write nothing).
struct TVendaPreVenda {
    // The code of the sale row opened, below 1 when none.
    std::function<int(int coo, int ccf, int codCliente, int codVendedor, int codTipoVenda)> AbreVenda;
    // False when the item row was not written.
    std::function<bool(int codVenda, int codProduto, int ordem, int codVendedor, int cancelado, Currency quantidade,
                       Currency valor, Currency desconto)>
        RegistraItem;
    std::function<void(int codVenda, const std::string& nome, const std::string& cpfCnpj, Currency total)> AtualizaTotal;
    // The sale's stock given back before it is marked cancelled, in the data
    // module's transaction (the sale's stock procedures).
    std::function<void(int codVenda)> EstornaEstoque;
};

// The reading document of an X reading or a Z reduction as the printer
// prints it (40 columns): header, counters, totals, totals by rate, payment
// forms and non-fiscal receipts, and for a Z the reduction's number (the
// data's CRZ + 1: the data are read just before the reduction).
std::vector<std::string> DocumentoLeitura(const devices::ecf::TOrviECFDadosRZ& z, bool reducaoZ,
                                          const std::string& cnpj = {}, const std::string& ie = {});

class TFiscalECF {
public:
    TFiscalECF(ContextoJanelas& dm, devices::ecf::TOrviECF& ecf) : dm_(dm), ecf_(ecf) {}

    devices::ecf::TOrviECF& ECF() { return ecf_; }
    bool SemImpressora() const { return dm_.sessao.ModeloECF >= 99; }
    // The station's virtual printer: it prints no paper.
    bool ImpressoraVirtual() const { return ecf_.Modelo() == devices::ecf::TOrviECFModelo::ecfECFVirtual; }
    // A sale whose NFC-e was cancelled after its coupon closed: on the virtual printer,
    // while the sale's day is its day, the day's totals lose that coupon (the X and the Z
    // show it among the cancellations, as the sales do). False when nothing was changed.
    bool CancelaCupomDaNFCe(int codVen);
    // The lines of the managerial report opened last, as printed (whole once it is closed).
    std::vector<std::string> RelatorioGerencial;

    // Customer of the sale, set by the sale screen; "999.999.999-99" is nobody.
    std::string DocumentoCliente, NomeCliente, EnderecoCliente;
    bool ConsumidorNoCupom = false;
    // The model code whose printer reports the COO one ahead (station setting).
    int ModeloCOOAdiantado = 2;
    TVendaPreVenda VendaPreVenda;
    // Runs after each item command, with ModeloECF, whether it succeeded or not.
    std::function<void(int modelo)> PosComandoECF;

    void CortaPapelECF();
    int SangriaECF(Currency valor);
    int SuprimentoECF(Currency valor);
    // The X reading, the change fund as a supply when above zero (recorded),
    // the day's first COO and grand total in MAPARESUMO.INI of the PAF folder.
    // 1 when the printer is not active or the X reading fails.
    int AberturaDoDiaECF(Currency suprimento);
    int LeituraXECF();
    int ReducaoZECF();
    int CancelaCupomECF();
    int VendeItemECF(const std::string& codigo, const std::string& descricao, const std::string& aliquota,
                     const std::string& unidade, Currency quantidade, Currency valorUnitario, Currency desconto);
    int CancelaItemECF(int item);
    int AbreCupomECF(const std::string& endereco, const std::string& nome, const std::string& documento);
    int AbreRelatorioGerencialECF(const std::string& indice);
    int LinhaRelatorioGerencialECF(const std::string& linha);
    int FechaRelatorioGerencialECF();
    int FechaCupomVinculadoECF() { return FechaRelatorioGerencialECF(); }
    int RelatorioGerencialECF(const std::vector<std::string>& linhas, int indice);
    // The discount (negative) or surcharge to apply at the subtotal.
    Currency DescontoSubtotal;
    // Takes the sale's discount (kept by the checkout) as the subtotal's
    // discount; always 0.
    int TotalizaCupomECF(Currency descontoVenda) {
        DescontoSubtotal = -descontoVenda;
        return 0;
    }
    int SubtotalizaCupomECF(Currency descontoAcrescimo);
    int EfetuaFormaPagamentoECF(int coo, int ccf, Currency valor, const std::string& indice, std::string descricao);
    int FechaCupomFiscal(const std::string& observacao);
    void AbreGavetaECF();
    void MudaHorarioVeraoECF();
    std::string RetornoAliquotasECF();
    std::string VerificaHorarioVeraoECF();
    std::string NomeVersaoPAF() const { return SemImpressora() ? "" : "MVNFCe 2.0"; }
    int ECFAtiva(int valor) { return ecf_.Ativo() ? 1 : valor; }
    // True when the grand total agrees with the auxiliary file; mode 1 passes.
    bool VerificaGTECF(int modo);
    bool VerificaGTECF2(int modo) { return VerificaGTECF(modo); }

    // Data of the printer.
    std::string NumeroCupomECF();
    std::string NumeroCCFECF();
    std::string NumeroGNFECF();
    std::string NumeroGRGECF();
    std::string NumeroCDCECF();
    Currency SubTotalECF();
    std::string GrandeTotalECF();
    std::string DataHoraImpressoraECF();        // "ddmmyyhhmmss"; "" without a printer
    platform::sys::TDateTime DataImpressoraECF();
    std::string DataMovimentoECF();             // "ddmmyy"; "" without a printer
    platform::sys::TDateTime DataHoraECF();     // the station's clock when the printer answers nothing
    devices::ecf::TOrviECFEstado EstadoECF();
    // The printer's COO as a number, 0 when it is none.
    int COOAtual();

    // Records beside the printer operations.
    void GravaOutrosDocumentosECF(const std::string& tipo);
    void GravaMeioPagamentoECF(const std::string& meio, const std::string& tipoDocumento, int coo,
                               platform::sys::TDateTime data, int gnf, int ccf, Currency valor);
    void GravaSuprimentoECF(Currency valor);
    // TOTS.INI of the PAF folder before a Z: totals and the rates keyed from "00".
    void GravaTotalizadoresIni();
    // After a Z: the printer's Z data with the day's first COO, recorded.
    void GravaReducaoZAutomatica();

    // Handlers of the printer's events: the documents the PAF-ECF rules
    // record and the paper cut after a non-fiscal document or report.
    bool Cortar = false;
    std::function<void(const std::string&)> StatusFechamento;  // the closing form's status bar, when open
    void ECFAntesReducaoZ();
    // The reading document of the last Z, read just before it (after the day's last sale).
    std::vector<std::string> DocumentoReducaoZ;
    // The X reading's document from the printer's state now.
    std::vector<std::string> DocumentoLeituraX();
    void ECFDepoisAbreCupomVinculado() { GravaOutrosDocumentosECF("CC"); }
    void ECFDepoisAbreNaoFiscal() { Cortar = true; }
    void ECFDepoisAbreRelatorioGerencial() {
        GravaOutrosDocumentosECF("RG");
        Cortar = true;
    }
    void ECFDepoisCancelaNaoFiscal() { GravaOutrosDocumentosECF("NC"); }
    void ECFDepoisFechaNaoFiscal() { CortaSePedido(); }
    void ECFDepoisFechaRelatorio() { CortaSePedido(); }
    // Low paper: told unless the card-payment client holds the keyboard.
    void ECFMsgPoucoPapel();
    // Connects the handlers above to the component's events (and the
    // driver's low-paper notice); the events without a handler stay empty.
    void LigaEventos();

    // Fiscal-memory readings (complete or simplified) by dates or Z counters;
    // skipped without a printer.
    int LeituraMemoriaFiscalDataECF(bool completa, platform::sys::TDateTime inicio, platform::sys::TDateTime fim);
    int LeituraMemoriaFiscalReducaoECF(int crzInicial, int crzFinal, bool completa);
    // Their mirrors and the MFD mirror written to files of the PAF folder
    // (signed by the component), with the file's name shown; skipped without
    // a printer.
    int EspelhoMemoriaFiscalDataECF(bool completa, platform::sys::TDateTime inicio, platform::sys::TDateTime fim);
    int EspelhoMemoriaFiscalReducaoECF(int crzInicial, int crzFinal, bool completa);
    int EspelhoMFDDataECF(platform::sys::TDateTime inicio, platform::sys::TDateTime fim);
    int EspelhoMFDCOOECF(int cooInicial, int cooFinal);
    // Programs a rate (ISS "S", else "T") once the user confirms, and a
    // management report at a position (1, nothing shown, on a printer whose
    // reports cannot be programmed).
    int ProgramaAliquotaECF(bool iss, Currency aliquota);
    int ProgramaRelatorioGerencialECF(const std::string& posicao, std::string descricao);
    // The counter of the printer's first management report ("" when unread,
    // also, quietly, on a printer that keeps no counters of them).
    std::string ContadorRelatorioGerencialECF();
    static std::string RetiraPontoVirgula(std::string_view texto) { return ContextoJanelas::RetiraPonto(texto); }

    // Unblocks a printer blocked by the day's Z, only on the virtual printer
    // in training mode; then runs the Z or X the printer asks for.
    void VerificaEcfBloqueada(bool treinamento);

    // Signs a text file with the component's EAD signature (the line is
    // appended to the file); false when it could not be signed.
    bool AssinaturaDigital(const std::string& arquivo) { return ecf_.AssinaArquivoComEAD(arquivo); }

    // The PAF-ECF folder (setting; MAPARESUMO.INI and TOTS.INI live there).
    std::string PastaPAF() const;

private:
    void CortaSePedido();
    bool semGaveta_ = false;
    template <class F> int Executa(bool pulaSem, F&& f);
    int Espelho(const std::string& arquivo, const std::function<void(devices::ecf::TOrviECF&, const std::string&)>& f);
    void Mostra(const std::string& texto);
    int NumeroOuZero(const std::string& texto) const;

    ContextoJanelas& dm_;
    devices::ecf::TOrviECF& ecf_;
};

}  // namespace pos
