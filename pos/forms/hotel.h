#pragma once
// The hotel windows of the table screen in HOTEL mode, over pos/mesas'
// TServicoHotel and TServicoMesas: reservations (Ctrl+R), the check-in's
// reservation choice when a room is opened, the guests of a stay (Ctrl+O and
// after the check-in), a customer's past stays and the settings (Ctrl+Q).
#include "pos/mesas/hotel.h"

#include <common/interposer.h>
#include <common/lookup_form.h>
#include <platform/ui/edits.h>
#include <platform/ui/extctrls.h>
#include <platform/ui/grids.h>
#include <platform/ui/stdctrls.h>

#include <functional>
#include <string>
#include <vector>

namespace platform::report {
struct PreparedReport;
}

namespace pos {

class ContextoJanelas;

// The hotel data module of the start-up: the closing report of a stay from
// Report/FechamentoHotel.rpt (the closing window previews the same one).
class TDMHotel {
public:
    explicit TDMHotel(ContextoJanelas& dm);
    ~TDMHotel();  // no longer the start-up's
    TDMHotel(const TDMHotel&) = delete;
    TDMHotel& operator=(const TDMHotel&) = delete;
    // Previews the closing report of the account `Codigo` as stored. A
    // missing template or account raises ErroMesas.
    void ImprimeFechamentoHotel(int Codigo);
    // The report from the stay's data (the window passes what it shows).
    platform::report::PreparedReport PreparaFechamento(const mesas::TServicoHotel::RelatorioFechamento& r);
    // The preview (maximised); tests keep the prepared report.
    std::function<void(const platform::report::PreparedReport&)> Visualiza;
    // The second copy of a closed room's closing, sent as the station prints
    // its documents (printer, print dialog or preview by its settings).
    void ReimprimeFechamentoHotel(int Codigo);
    // The station's document printing (the start-up's); without it, the preview.
    std::function<void(const platform::report::PreparedReport&)> Imprime;
    mesas::TServicoHotel Servico();
    // A failure the user is not told of, in the station's log.
    void Registra(const std::string& texto);

private:
    ContextoJanelas& dm_;
};
// The start-up's TDMHotel (null before it is created).
TDMHotel*& DMHotel();

// What the check-in answers: OK or not, the expected exit (the chosen date at
// the check-out hour) and the reservation chosen (0: a guest without one).
struct TfrmVerificaQuartoRet {
    bool Result = false;
    mesas::TDateTime DT_PREV = 0, DT_ENT = 0;
    int CodReserva = 0;
    std::string NomeReserva;
};

class TfrmVerificaQuarto : public common::TForm {
public:
    TfrmVerificaQuarto(platform::ui::Component* owner, mesas::TServicoHotel& hotel, const std::string& horaSai);
    // Shows the window for the room (padded to six digits) and answers.
    static TfrmVerificaQuartoRet VerificaQuarto(mesas::TServicoHotel& hotel, const std::string& horaSai, const std::string& vQuarto);

    std::string Quarto;
    mesas::TDateTime DataPrev = 0, DataEntrada = 0;
    int CodReserva = 0;
    std::string NomeReserva;
    platform::ui::DateTimePicker* edtSaida;
    common::TEdit* edtLocaliza;
    platform::ui::StringGrid* grdReservas;
    platform::ui::Button *btnConfirma, *btnCancela;

    void FormShow();
    void BuscaReservasQuarto();
    void btnConfirmaClick();
    void btnCancelaClick();
    std::function<bool(const std::string& texto, const std::string& titulo)> Pergunta;
    std::function<void(const std::string& texto, const std::string& titulo, const std::string& icone)> Aviso;

private:
    mesas::TServicoHotel& h_;
    std::string horaSai_;
    std::vector<mesas::TServicoHotel::LinhaReserva> linhas_;
};

class TfrmReservas : public common::TForm {
public:
    TfrmReservas(platform::ui::Component* owner, mesas::TServicoMesas& mesas, mesas::TServicoHotel& hotel);
    // The pages go before the lists they show: removing a page changes the
    // current one, which must not reload a list being destroyed.
    ~TfrmReservas() override;
    static void ShowReservas(mesas::TServicoMesas& mesas, mesas::TServicoHotel& hotel);

    platform::ui::PageControl* cxPageControl1;
    platform::ui::TabSheet *cxTabSheet1, *cxTabSheet2;
    // "Consulta / Cancelamentos"
    common::TEdit* edtLocaliza;
    platform::ui::CheckBox* cxCheckReservados;
    platform::ui::StringGrid* cxReservas;
    platform::ui::Button *btnCancela, *cxButton1;
    // "Nova Reserva"
    platform::ui::DateTimePicker *edtEntrada, *edtHoraEntrada, *edtSaida, *edtHoraSaida;
    common::TEdit *edtNome, *edtAdultos, *edtCriancas, *edtBebes, *edtAdiantamento, *edtValorQuarto;
    platform::ui::ComboBox* cbProduto;
    platform::ui::StringGrid* grdQuartos;
    platform::ui::Label* lblQuarto;
    platform::ui::Button *btnVerifica, *btnGravaReserva;

    void FormShow();
    void AtualizaReservas();
    void AtualizaDisponibilidade();
    void LimparDadosReserva();
    void btnCancelaClick();
    void cxButton1Click();
    void btnGravaReservaClick();

    std::function<void(const std::string& texto, const std::string& titulo, const std::string& icone)> Aviso;
    std::function<bool(const std::string& texto, const std::string& titulo)> Pergunta;
    // The report's preview (maximised); tests keep the prepared report.
    std::function<void(const platform::report::PreparedReport&)> Visualiza;
    // The program folder (Report/ below it).
    std::string Pasta;

    // The room the reservation books (its code, 0: none chosen).
    int QuartoEscolhido() const { return escolhido_; }

private:
    void HabilitaCancela();
    void EscolheQuarto(int cod);
    int escolhido_ = 0;
    bool recarregando_ = false;
    mesas::TServicoMesas& m_;
    mesas::TServicoHotel& h_;
    std::vector<mesas::TServicoHotel::LinhaReserva> reservas_;
    std::vector<mesas::TServicoHotel::QuartoLivre> quartos_;
    std::vector<std::pair<int, std::string>> produtos_;
};

class TfrmDadosHospedesAcompanhates : public common::TForm {
public:
    TfrmDadosHospedesAcompanhates(platform::ui::Component* owner, mesas::TServicoHotel& hotel);
    static void MostrarDados(mesas::TServicoHotel& hotel, int Cod);

    int CodigoConta = 0;
    common::TEdit *edtAdultos, *edtCriancas, *edtBebes;
    platform::ui::Memo* memoAcompanhantes;
    platform::ui::Button* btnGravaReserva;

    void FormShow();
    void btnGravaReservaClick();
    std::function<void(const std::string& texto, const std::string& titulo, const std::string& icone)> Aviso;

private:
    mesas::TServicoHotel& h_;
};

// The customer's stays of a period: its own layout over the lookup base, the
// stays listed under the titles as the dates change.
class TfrmConsEstadiasCliente : public common::TFrmConsNovo {
public:
    TfrmConsEstadiasCliente(platform::ui::Component* owner, mesas::TServicoHotel& hotel);
    static void ShowEstadias(mesas::TServicoHotel& hotel, int CodCli);

    int CodCliente = 0;
    platform::ui::DateTimePicker *edtDataIni, *edtDataFim;
    platform::ui::StringGrid* grdEstadias;

    void FormShow();
    void AtualizaInformacoes();

private:
    mesas::TServicoHotel& h_;
};

class TfrmConfigHotel : public common::TForm {
public:
    TfrmConfigHotel(platform::ui::Component* owner, mesas::TServicoHotel& hotel);
    static void ShowConfig(mesas::TServicoHotel& hotel);

    platform::ui::DateTimePicker *edtHoraEntra, *edtHoraSai;
    platform::ui::StringGrid* grdQuartos;
    platform::ui::ComboBox *cbProduto, *cbFrigobar;
    platform::ui::Button *cxButton2, *cxButton1;

    void FormShow();
    // The chosen product or minibar goes into the current room row.
    void AlteraQuartoAtual();
    void MostraQuartoAtual();
    void cxButton2Click();
    void cxButton1Click();
    std::function<void(const std::string& texto, const std::string& titulo, const std::string& icone)> Aviso;

private:
    void MostraGrade();
    mesas::TServicoHotel& h_;
    mesas::TServicoHotel::Config antes_, atual_;
    std::vector<std::pair<int, std::string>> produtos_, frigobares_;
    bool mostrando_ = false;
};

// The room closing: daily rates from the entry, now and the company's hours,
// courtesy days (0..days) and a discount, the consumption and the advances.
struct TfrmFechamentoHotelRet {
    bool Result = false;
    mesas::Currency vTotalDiaria;  // the daily total after the discount
};

class TfrmFechamentoHotel : public common::TForm {
public:
    TfrmFechamentoHotel(platform::ui::Component* owner, mesas::TServicoMesas& mesas, TDMHotel& hotel);
    // For the account of the room `vQuarto` (padded to six digits); true when finalized.
    static TfrmFechamentoHotelRet FechaQuartoHotel(mesas::TServicoMesas& mesas, TDMHotel& hotel, int conta,
                                                   const std::string& vQuarto);

    std::string Quarto;
    int Conta = 0;
    platform::ui::Label *lblQuarto, *lblEntrada, *lblSaida, *lblDias, *lblConsumo, *lblDiariasCobradas, *lblTotalDiarias,
        *lblSubtotal, *lblAdiantamento, *lblTotalPagar;
    common::TEdit *edtCortesia, *edtDesconto;
    platform::ui::Button *btnImprimir, *btnFinalizar, *btnSair;

    void FormShow();
    void AtualizaInformacoes();
    void Atualizadesconto();
    void btnImprimirClick();
    void btnFinalizarClick();
    void btnSairClick();
    std::function<void(const std::string& texto, const std::string& titulo, const std::string& icone)> Aviso;

    // As computed by the last recalculation.
    int Dias = 1, DiariasCortesia = 0, DiariasCobradas = 0;
    mesas::Currency TotalProdutos, TotalDiarias, vTotalDiarias, SubTotal, Desconto, TotalPagar;

private:
    void ZeraDesconto();
    mesas::TServicoMesas& m_;
    TDMHotel& hotel_;
    mesas::TServicoMesas::DadosFechamento dados_;
    mesas::Diarias diarias_;
    mesas::TDateTime saida_ = 0;
    bool lido_ = false;
};

}  // namespace pos
