/*
 * Runs the hotel side of the till: check-in, reservations, guest data, past stays, settings and
 * the closing of a room's account. Each window is opened by a static method that builds the form
 * on the stack, sets its key fields, shows it modally and, where there is a result, copies it out
 * before the form is destroyed. The forms keep the records behind their grids in vectors, where
 * grid row n stands for element n - 1 because row 0 holds the titles. Database work goes through
 * the service objects, while messages, questions and previews go through replaceable callbacks.
 * The closing window also relies on TDMHotel, which turns the closing figures into a prepared
 * report.
 */
#include "pos/forms/hotel.h"
#include "pos/forms/atalhos.h"
#include "pos/forms/controles.h"
#include "pos/forms/mesas_comum.h"
#include "pos/core/contexto_janelas.h"

#include <common/control_builder.h>
#include <common/dialog.h>
#include <platform/db/lookup.h>
#include <platform/db/memdataset.h>
#include <platform/report/engine.h>
#include <platform/report/preview/previewform.h>
#include <platform/report/template.h>
#include <platform/sys/datetime.h>
#include <platform/sys/format.h>
#include <platform/sys/paths.h>
#include <platform/ui/messages.h>
#include <platform/util/text.h>

#include <algorithm>
#include <cmath>

namespace pos {

using namespace mesas_ui;

namespace pdb = platform::db;
using mesas::TDateTime;

namespace {

ui::DateTimePicker* Data(ui::Component* dono, const char* nome, int x, int y, ui::DateTimeKind k = ui::DateTimeKind::Date) {
    auto* d = Novo<ui::DateTimePicker>(dono, nome, x, y, 110, 26);
    d->SetKind(k);
    return d;
}

// A date of zero means that none was recorded and gives an empty cell. In the format, "nn" stands
// for minutes, as "mm" is already the month.
std::string Quando(TDateTime d) { return d == 0 ? "" : sys::FormatDateTime("dd/mm/yyyy hh:nn", d); }

// Texts for the stored reservation status, shared by the grid and the printed list. Status 0 is
// also the one that the cancel button tests for; an unknown code gives an empty text rather than
// an error.
std::string TextoStatus(int s) {
    switch (s) {
    case 0: return "RESERVADO";
    case 1: return "FINALIZADA";
    case 2: return "CANCELADA";
    default: return "";
    }
}

// "hh:mm" of the settings as a time of day; `padrao` when unreadable.
TDateTime Hora(const std::string& hhmm, TDateTime padrao) {
    // Both numbers must be read and be in range. "14:30" gives half past two in the afternoon,
    // while "14", "25:00" and an empty text give `padrao`. Text after the minutes is ignored, so
    // "14:30:15" is read as "14:30".
    int h = 0, m = 0;
    if (std::sscanf(hhmm.c_str(), "%d:%d", &h, &m) == 2 && h >= 0 && h < 24 && m >= 0 && m < 60) return sys::EncodeTime(h, m, 0);
    return padrao;
}

// Trims and then pads with zeros on the left to six characters: "12" becomes "000012" and a blank
// text "000000". Six characters or more are kept whole, never cut.
std::string Seis(const std::string& s) {
    const std::string t = util::Trim(s);
    return t.size() < 6 ? std::string(6 - t.size(), '0') + t : t;
}

// Default for the forms' Aviso member. Since the member is a callback, the dialog can be replaced
// without touching the form's logic.
auto AvisoPadrao() {
    return [](const std::string& t, const std::string& titulo, const std::string& icone) { common::MensagemDialogo(t, titulo, icone); };
}
// Default for the Pergunta members: only an explicit Yes returns true, so another outcome of the
// box counts as a refusal.
auto PerguntaPadrao() {
    return [](const std::string& t, const std::string& titulo) {
        return ui::MessageBox(t, titulo, ui::MB_YESNO | ui::MB_ICONQUESTION) == ui::IDYES;
    };
}

}  // namespace

// ---- check-in ----

TfrmVerificaQuarto::TfrmVerificaQuarto(ui::Component* owner, mesas::TServicoHotel& hotel, const std::string& horaSai)
    : TForm(owner), h_(hotel), horaSai_(horaSai) {
    controles::Janela(*this, "frmVerificaQuarto", "Verifica Disponibilidade", 760, 400);
    common::CriaRotulo(this, this, "(F2)Previsão de saida", 10, 8);
    edtSaida = Data(this, "edtSaida", 10, 26);
    common::CriaRotulo(this, this, "(F3)Localizar Reserva", 140, 8);
    edtLocaliza = Novo<common::TEdit>(this, "edtLocaliza", 140, 26, 300, 26);
    edtLocaliza->SetCharCase(ui::CharCase::UpperCase);
    grdReservas = Novo<ui::StringGrid>(this, "grdReservas", 10, 62, 740, 270);
    Titulos(*grdReservas, {"Reserva", "Nome da Reserva", "Adultos", "Crianças", "Bebês", "Entrada", "Saida", "Adiantamento"});
    grdReservas->SetColWidths(1, 200);
    btnConfirma = Botao(this, "btnConfirma", "(F5) Confirmar", 500, 345, 120, 40);
    btnCancela = Botao(this, "btnCancela", "(Esc) Cancelar", 630, 345, 120, 40);
    Pergunta = PerguntaPadrao();
    Aviso = AvisoPadrao();
    btnConfirma->OnClick = [this](ui::Component&) { btnConfirmaClick(); };
    btnCancela->OnClick = [this](ui::Component&) { btnCancelaClick(); };
    // Both filters rerun the search on each change. The date matters beyond the list, because the
    // search is also where DataPrev is recalculated.
    edtSaida->OnChange = [this](ui::Component&) { BuscaReservasQuarto(); };
    edtLocaliza->OnChange = [this](ui::Component&) { BuscaReservasQuarto(); };
    Atalhos(*this, {{ui::VK_ESCAPE, [this] { btnCancelaClick(); }},
                    {ui::VK_F2, [this] { edtSaida->SetFocus(); }},
                    {ui::VK_F3, [this] {
                         edtLocaliza->SetFocus();
                         edtLocaliza->SelectAll();
                     }},
                    {ui::VK_F5, [this] { btnConfirmaClick(); }}});
    OnShow = [this](ui::Component&) { FormShow(); };
}

// Quarto must already be set when the window is shown, because the search is made for that room.
void TfrmVerificaQuarto::FormShow() {
    // The stay is proposed as one night. The date has to be in place before the search below,
    // which derives DataPrev from it.
    edtSaida->SetDate(sys::Date() + 1);
    if (edtSaida->CanFocus()) edtSaida->SetFocus();
    BuscaReservasQuarto();
}

void TfrmVerificaQuarto::BuscaReservasQuarto() {
    // Only the day is taken from the picker and the hour comes from the settings, with noon when
    // that text is unreadable. For example, a picker value of 45000.8 with "12:00" becomes
    // 45000.5, which is noon of the same day.
    DataPrev = std::floor(edtSaida->Date()) + Hora(horaSai_, sys::EncodeTime(12, 0, 0));
    try {
        linhas_ = h_.ReservasDoQuarto(Quarto, DataPrev, edtLocaliza->Text());
    } catch (const std::exception&) {
        linhas_.clear();  // the list is a help: a failed search shows none
    }
    // One row more than the records, for the titles; an empty result leaves the title row alone.
    grdReservas->SetRowCount(static_cast<int>(linhas_.size()) + 1);
    for (std::size_t i = 0; i < linhas_.size(); ++i) {
        const auto& l = linhas_[i];
        const int r = static_cast<int>(i) + 1;
        const std::string c[] = {Quando(l.dtReserva), l.nome, std::to_string(l.adultos), std::to_string(l.criancas),
                                 std::to_string(l.bebes), Quando(l.entrada), Quando(l.saida), Dinheiro(l.adiantamento)};
        // The bound must match both the array above and the eight titles set in the constructor; a
        // new column has to be added in the three places.
        for (int k = 0; k < 8; ++k) grdReservas->SetCells(k, r, c[k]);
    }
    if (!linhas_.empty()) grdReservas->SetRow(1);
    // The button stays enabled with an empty list too, because a guest can check in without a
    // reservation.
    btnConfirma->SetEnabled(true);
}

// Accepts the check-in with or without a reservation. The room must have something to bill first,
// then the user confirms taking up the selected reservation, and only then does the window close
// with OK. An early return leaves the window open with nothing changed.
void TfrmVerificaQuarto::btnConfirmaClick() {
    const int r = grdReservas->Row();
    // The row is checked against the vector because the title row, or a row of an empty list, has
    // no reservation behind it.
    const bool comReserva = !linhas_.empty() && r >= 1 && static_cast<std::size_t>(r) <= linhas_.size();
    // The stay is sold as its daily-rate product: without one it could not be billed.
    if (!(comReserva && linhas_[static_cast<std::size_t>(r) - 1].codProd > 0)) {
        // Reached when there is no reservation or when it names no product of its own. Zero stands
        // for "no product", and a lookup that fails is treated the same way, so the check-in is
        // refused rather than let through unbilled.
        int produto = 0;
        try {
            produto = h_.ProdutoDiaria(Quarto);
        } catch (const std::exception&) {
            produto = 0;
        }
        if (produto <= 0) {
            if (Aviso) Aviso(mesas::ErroQuartoSemDiaria(Seis(Quarto)), "Verifica Disponibilidade", "ERRO");
            return;
        }
    }
    if (comReserva) {
        const auto& l = linhas_[static_cast<std::size_t>(r) - 1];
        // Declining keeps the window open, so another reservation can be picked. A Pergunta that
        // was not set counts as a refusal.
        if (!Pergunta || !Pergunta("Tem certeza que deseja dar baixa na reserva de  \n" + l.hospede, "Reservas")) return;
        // The reservation is taken up with the account's opening, in one unit of work.
        CodReserva = l.cod;
        NomeReserva = l.nome;
    }
    SetModalResult(ui::mrOk);
}

void TfrmVerificaQuarto::btnCancelaClick() { SetModalResult(ui::mrCancel); }

// Opens the check-in window for one room. The reservation's code and name are handed back only
// after a confirmation, and are 0 and empty otherwise. The two dates are copied in either case, so
// the caller has to look at Result before using them.
TfrmVerificaQuartoRet TfrmVerificaQuarto::VerificaQuarto(mesas::TServicoHotel& hotel, const std::string& horaSai,
                                                         const std::string& vQuarto) {
    TfrmVerificaQuarto f(nullptr, hotel, horaSai);
    // The number is padded before the window opens, since the search on show already uses it.
    f.Quarto = Seis(vQuarto);
    TfrmVerificaQuartoRet r;
    r.Result = f.ShowModal() == ui::mrOk;
    r.DT_PREV = f.DataPrev;
    r.DT_ENT = f.DataEntrada;
    r.CodReserva = r.Result ? f.CodReserva : 0;
    r.NomeReserva = r.Result ? f.NomeReserva : "";
    return r;
}

// ---- reservations ----

TfrmReservas::TfrmReservas(ui::Component* owner, mesas::TServicoMesas& mesas, mesas::TServicoHotel& hotel)
    : TForm(owner), m_(mesas), h_(hotel) {
    controles::Janela(*this, "frmReservas", "Reservas", 900, 520);
    cxPageControl1 = Novo<ui::PageControl>(this, "cxPageControl1", 0, 0, 900, 520);
    cxTabSheet1 = new ui::TabSheet(*cxPageControl1);
    cxTabSheet1->SetName("cxTabSheet1");
    cxTabSheet1->SetCaption("Consulta / Cancelamentos");
    cxTabSheet2 = new ui::TabSheet(*cxPageControl1);
    cxTabSheet2->SetName("cxTabSheet2");
    cxTabSheet2->SetCaption("Nova Reserva");
    auto* t1 = cxTabSheet1;
    auto* t2 = cxTabSheet2;
    common::CriaRotulo(this, t1, "(F3) Localizar", 10, 8);
    edtLocaliza = common::Cria<common::TEdit>(this, t1, "edtLocaliza", 10, 26, 300, 26);
    edtLocaliza->SetCharCase(ui::CharCase::UpperCase);
    cxCheckReservados = common::Cria<ui::CheckBox>(this, t1, "cxCheckReservados", 330, 28, 180, 24);
    cxCheckReservados->SetCaption("Somente Reservados");
    // Set before the handlers are attached further down, so building the form does not start a
    // query.
    cxCheckReservados->SetChecked(true);
    cxReservas = common::Cria<ui::StringGrid>(this, t1, "cxReservas", 10, 62, 870, 360);
    Titulos(*cxReservas, {"Cod.", "Dt.Reserva", "Quarto", "Nome da Reserva", "Quarto Personalizado", "Adultos", "Crianças", "Bebês",
                            "Entrada", "Saida", "Adiantamento", "Status"});
    cxReservas->SetColWidths(3, 180);
    btnCancela = common::Cria<ui::Button>(this, t1, "btnCancela", 10, 432, 150, 40);
    btnCancela->SetCaption("Cancela reserva");
    cxButton1 = common::Cria<ui::Button>(this, t1, "cxButton1", 170, 432, 150, 40);
    cxButton1->SetCaption("Imprimir Reservas");

    common::CriaRotulo(this, t2, "Previsão de entrada", 10, 8);
    edtEntrada = common::Cria<ui::DateTimePicker>(this, t2, "edtEntrada", 10, 26, 110, 26);
    edtHoraEntrada = common::Cria<ui::DateTimePicker>(this, t2, "edtHoraEntrada", 125, 26, 90, 26);
    edtHoraEntrada->SetKind(ui::DateTimeKind::Time);
    common::CriaRotulo(this, t2, "Previsão de Saida", 230, 8);
    edtSaida = common::Cria<ui::DateTimePicker>(this, t2, "edtSaida", 230, 26, 110, 26);
    edtHoraSaida = common::Cria<ui::DateTimePicker>(this, t2, "edtHoraSaida", 345, 26, 90, 26);
    edtHoraSaida->SetKind(ui::DateTimeKind::Time);
    common::CriaRotulo(this, t2, "Nome da Reserva", 10, 60);
    edtNome = common::Cria<common::TEdit>(this, t2, "edtNome", 10, 78, 425, 26);
    edtNome->SetCharCase(ui::CharCase::UpperCase);
    edtNome->SetMaxLength(100);
    // Creates a label with its edit box 18 pixels below it, and returns the edit box for the
    // caller to keep.
    auto campo = [&](const char* nome, const char* rotulo, int x, int y, int w) {
        common::CriaRotulo(this, t2, rotulo, x, y);
        return common::Cria<common::TEdit>(this, t2, nome, x, y + 18, w, 26);
    };
    edtAdultos = campo("edtAdultos", "Adultos", 10, 112, 70);
    edtCriancas = campo("edtCriancas", "Crianças", 90, 112, 70);
    edtBebes = campo("edtBebes", "Bebês", 170, 112, 70);
    edtAdiantamento = campo("edtAdiantamento", "Valor do Adiantamento", 10, 164, 150);
    edtValorQuarto = campo("edtValorQuarto", "Valor da diária Personalizada", 170, 164, 170);
    common::CriaRotulo(this, t2, "Quarto Personalizado da Reserva", 10, 216);
    cbProduto = common::Cria<ui::ComboBox>(this, t2, "cbProduto", 10, 234, 330, 26);
    cbProduto->SetStyle(ui::ComboStyle::DropDownList);
    btnVerifica = common::Cria<ui::Button>(this, t2, "btnVerifica", 10, 276, 150, 50);
    btnVerifica->SetCaption("Verificar\nDisponibilidade");
    btnGravaReserva = common::Cria<ui::Button>(this, t2, "btnGravaReserva", 170, 276, 150, 50);
    btnGravaReserva->SetCaption("Confirmar\nReserva");
    grdQuartos = common::Cria<ui::StringGrid>(this, t2, "grdQuartos", 450, 26, 430, 400);
    Titulos(*grdQuartos, {"Quarto", "Descrição do Quarto", "Valor da diária"});
    grdQuartos->SetColWidths(1, 200);
    lblQuarto = common::CriaRotulo(this, t2, "Quarto Selecionado:", 450, 436, 430);

    Aviso = AvisoPadrao();
    Pergunta = PerguntaPadrao();
    // The preview is a replaceable callback, so the report can be produced without opening a
    // window.
    Visualiza = [](const platform::report::PreparedReport& p) {
        platform::report::PreviewOptions o;
        o.maximized = true;
        platform::report::showPreview(p, o);
    };
    edtLocaliza->OnChange = [this](ui::Component&) { AtualizaReservas(); };
    cxCheckReservados->OnClick = [this](ui::Component&) { AtualizaReservas(); };
    cxReservas->OnSelectCell = [this](ui::Component&, int, int, bool&) { HabilitaCancela(); };
    btnCancela->OnClick = [this](ui::Component&) { btnCancelaClick(); };
    cxButton1->OnClick = [this](ui::Component&) { cxButton1Click(); };
    btnVerifica->OnClick = [this](ui::Component&) { AtualizaDisponibilidade(); };
    btnGravaReserva->OnClick = [this](ui::Component&) { btnGravaReservaClick(); };
    grdQuartos->OnSelectCell = [this](ui::Component&, int, int r, bool&) {
        // While the grid is being refilled its selection events are ignored; otherwise a row move
        // made by the code could overwrite the user's chosen room.
        if (recarregando_) return;
        // Row 1 stands for quartos_[0]. A row without a room behind it passes 0, which means that
        // no room is chosen.
        EscolheQuarto(r >= 1 && static_cast<std::size_t>(r) <= quartos_.size() ? quartos_[static_cast<std::size_t>(r) - 1].cod : 0);
    };
    // Going back to the first page reloads the reservations, so one just booked shows up. Entering
    // the other page starts a blank reservation and drops what had been typed there.
    cxPageControl1->OnChange = [this](ui::Component&) {
        if (cxPageControl1->ActivePageIndex() == 0) AtualizaReservas();
        else LimparDadosReserva();
    };
    Atalhos(*this, {{ui::VK_ESCAPE, [this] { Close(); }},
                    {ui::VK_F3, [this] {
                         cxPageControl1->SetActivePageIndex(0);
                         edtLocaliza->SetFocus();
                     }}});
    OnShow = [this](ui::Component&) { FormShow(); };
}

// The page handler is detached first, because taking down the pages could otherwise call it on a
// form that is going away. The components are then destroyed here, while the vectors and callbacks
// that their handlers use still exist; members are destroyed only after this body ends.
TfrmReservas::~TfrmReservas() {
    cxPageControl1->OnChange = nullptr;
    DestroyComponents();
}

// The list is loaded explicitly, so it does not depend on the page change raising its event.
void TfrmReservas::FormShow() {
    cxPageControl1->SetActivePageIndex(0);
    AtualizaReservas();
}

// Reloads the grid with the current filters, and also the products of the booking page, so both
// pages work on fresh data after a refresh.
void TfrmReservas::AtualizaReservas() {
    reservas_ = h_.Reservas(edtLocaliza->Text(), cxCheckReservados->Checked());
    cxReservas->SetRowCount(static_cast<int>(reservas_.size()) + 1);
    for (std::size_t i = 0; i < reservas_.size(); ++i) {
        const auto& l = reservas_[i];
        const std::string c[] = {std::to_string(l.cod), Quando(l.dtReserva), l.descricao, l.nome, l.nomeProduto,
                                 std::to_string(l.adultos), std::to_string(l.criancas), std::to_string(l.bebes),
                                 Quando(l.entrada), Quando(l.saida), Dinheiro(l.adiantamento), TextoStatus(l.status)};
        // Twelve columns, in the order of the titles in the constructor; the array above must keep
        // the same order and length.
        for (int k = 0; k < 12; ++k) cxReservas->SetCells(k, static_cast<int>(i) + 1, c[k]);
    }
    if (!reservas_.empty()) cxReservas->SetRow(1);
    produtos_ = h_.ProdutosQuarto();
    cbProduto->Items().Clear();
    // The blank entry at index 0 lets the user choose no product. It shifts the rest by one, so
    // entry p of the box is produtos_[p - 1] when the reservation is saved.
    cbProduto->Items().Add("");
    for (const auto& p : produtos_) cbProduto->Items().Add(p.second);
    // Run last, as it depends on both the new rows and the row selected above.
    HabilitaCancela();
}

// Only a reservation with status 0 can be cancelled; the title row and an empty list disable the
// button as well.
void TfrmReservas::HabilitaCancela() {
    const int r = cxReservas->Row();
    btnCancela->SetEnabled(r >= 1 && static_cast<std::size_t>(r) <= reservas_.size() &&
                           reservas_[static_cast<std::size_t>(r) - 1].status == 0);
}

void TfrmReservas::btnCancelaClick() {
    const int r = cxReservas->Row();
    // Repeats the button's condition, so the bounds and the status hold here even if the handler
    // is called in another way.
    if (r < 1 || static_cast<std::size_t>(r) > reservas_.size() || reservas_[static_cast<std::size_t>(r) - 1].status != 0) return;
    // This refers to an element inside reservas_, so it must not be used after the reload at the
    // end replaces the vector.
    const auto& l = reservas_[static_cast<std::size_t>(r) - 1];
    if (!Pergunta("Tem certeza que deseja cancelar a reserva de \n" + l.nome + "?", "Cancelamento de reserva")) return;
    try {
        h_.CancelaReserva(l.cod);
    } catch (const std::exception& e) {
        Aviso(std::string("Erro ao cancelar a reserva: ") + e.what(), "Cancelamento de reserva", "ERRO");
    }
    // Done after a failure too, so the grid shows what is stored and not what was attempted.
    AtualizaReservas();
}

// Prints the reservations already loaded in the grid, with the filters then in force, and does not
// query them again. The records are copied into an in-memory table whose field names are the ones
// offered to the report template.
void TfrmReservas::cxButton1Click() {
    const std::string modelo = sys::IncludeTrailingPathDelimiter(Pasta) + "Report/RelReservas.rpt";
    if (!sys::FileExists(modelo)) {
        Aviso("Arquivo RelReservas.rpt não encontrado!", "Reservas", "ERRO");
        return;
    }
    auto rel = platform::report::loadTemplate(modelo);
    pdb::MemDataSet ds;
    // The fields have to be defined before CreateDataSet, which builds the table from them.
    for (const char* c : {"DESCRICAO", "NOME_RESERVA", "HOSPEDES", "STATUS_TEXTO", "NOME_PRO"}) ds.AddFieldDef(c, pdb::DataType::String, 200);
    for (const char* c : {"DT_RESERVA", "DT_ENTRADA", "DT_SAIDA"}) ds.AddFieldDef(c, pdb::DataType::DateTime);
    ds.AddFieldDef("ADIANTAMENTO", pdb::DataType::Currency);
    ds.CreateDataSet();
    for (const auto& l : reservas_) {
        ds.Append();
        ds.FieldByName("DESCRICAO").SetAsString(l.descricao);
        ds.FieldByName("NOME_RESERVA").SetAsString(l.nome);
        // The three counts share one column as adults/children/babies: two adults, one child and
        // no baby print as "2/1/0".
        ds.FieldByName("HOSPEDES").SetAsString(std::to_string(l.adultos) + "/" + std::to_string(l.criancas) + "/" + std::to_string(l.bebes));
        ds.FieldByName("STATUS_TEXTO").SetAsString(TextoStatus(l.status));
        ds.FieldByName("NOME_PRO").SetAsString(l.nomeProduto);
        ds.FieldByName("DT_RESERVA").SetAsDateTime(l.dtReserva);
        ds.FieldByName("DT_ENTRADA").SetAsDateTime(l.entrada);
        ds.FieldByName("DT_SAIDA").SetAsDateTime(l.saida);
        ds.FieldByName("ADIANTAMENTO").SetAsCurrency(l.adiantamento);
        ds.Post();
    }
    // Appending leaves the cursor on the last record, so it is moved back to the first for the
    // report.
    ds.First();
    rel.bindDataSet("Q", ds);
    rel.setVariable("RAZAO_EMP", pdb::QueryString(m_.Db(), "SELECT RAZAO_EMP FROM EMPRESA WHERE COD_EMP = :EMP",
                                                  {{"EMP", m_.Ctx().CodEmp}}));
    // The report has to be prepared while ds, a local variable, is still alive.
    const auto pronto = platform::report::prepare(rel);
    if (Visualiza) Visualiza(pronto);
}

// Returns the booking page to its defaults: arrival now, departure tomorrow at the same time, one
// adult and no amounts. It runs when the page is entered and after a booking attempt, whether or
// not that succeeded.
void TfrmReservas::LimparDadosReserva() {
    const TDateTime agora = sys::Now();
    edtEntrada->SetDate(std::floor(agora));
    // The fraction of a date value is its time of day: 45000.25 leaves 0.25, which is six in the
    // morning.
    edtHoraEntrada->SetTime(agora - std::floor(agora));
    edtSaida->SetDate(std::floor(agora) + 1);
    edtHoraSaida->SetTime(agora - std::floor(agora));
    edtNome->SetText("");
    edtAdultos->SetText("1");
    edtCriancas->SetText("0");
    edtBebes->SetText("0");
    edtAdiantamento->SetText("0,00");
    edtValorQuarto->SetText("0,00");
    cbProduto->SetItemIndex(-1);
    // Must be cleared before the search. With no earlier choice the first free room becomes the
    // default, and no warning appears about a room that is no longer free.
    escolhido_ = 0;
    AtualizaDisponibilidade();
    if (edtEntrada->CanFocus()) edtEntrada->SetFocus();
}

// Searches the rooms free in the period typed and puts the user's choice back in the new list,
// which may have other rooms or another order. The choice is followed by room code, since the row
// number may change between searches.
void TfrmReservas::AtualizaDisponibilidade() {
    // Joins the day of one picker with the time of the other. A date picker at 45000.9 and a time
    // picker at 45003.25 give 45000.25, so the unused part of each has no effect.
    const TDateTime de = std::floor(edtEntrada->Date()) + (edtHoraEntrada->Time() - std::floor(edtHoraEntrada->Time()));
    const TDateTime ate = std::floor(edtSaida->Date()) + (edtHoraSaida->Time() - std::floor(edtHoraSaida->Time()));
    // The room the user chose stays chosen; one no longer free leaves none
    // chosen rather than another room (the first is only the default of a new reservation).
    const int antes = escolhido_;
    // Refilling the grid and moving its row may raise selection events. The flag keeps them from
    // reaching EscolheQuarto until the list is complete.
    recarregando_ = true;
    quartos_ = h_.QuartosDisponiveis(de, ate);
    grdQuartos->SetRowCount(static_cast<int>(quartos_.size()) + 1);
    // Zero means that the earlier room was not found; it cannot be confused with a result because
    // row 0 holds the titles.
    int linha = 0;
    for (std::size_t i = 0; i < quartos_.size(); ++i) {
        grdQuartos->SetCells(0, static_cast<int>(i) + 1, quartos_[i].descricao);
        grdQuartos->SetCells(1, static_cast<int>(i) + 1, quartos_[i].nomePro);
        grdQuartos->SetCells(2, static_cast<int>(i) + 1, Dinheiro(quartos_[i].valorPro));
        if (quartos_[i].cod == antes) linha = static_cast<int>(i) + 1;
    }
    if (antes == 0 && !quartos_.empty()) linha = 1;
    if (linha > 0) grdQuartos->SetRow(linha);
    recarregando_ = false;
    // The events were held back during the refill, so the choice and its label are set here. For
    // linha 3 the room is quartos_[2]; for 0 the choice is cleared.
    EscolheQuarto(linha > 0 ? quartos_[static_cast<std::size_t>(linha) - 1].cod : 0);
    // Only losing a room already chosen is reported. A new reservation with no free room just
    // shows an empty list.
    if (antes != 0 && linha == 0 && Aviso)
        Aviso("O quarto escolhido não está disponível no período: escolha outro quarto.", "Reservas", "INFO");
}

// Records the choice and shows it on the label. The code is looked up in the current list, so one
// that is not there, or has no description, ends up as 0, meaning none.
void TfrmReservas::EscolheQuarto(int cod) {
    escolhido_ = cod;
    std::string descricao;
    for (const auto& q : quartos_)
        if (q.cod == cod) descricao = q.descricao;
    if (descricao.empty()) escolhido_ = 0;
    lblQuarto->SetCaption("Quarto Selecionado: " + descricao);
}

// Books the chosen room with the data on the page. After a refusal or a failure the page is
// cleared just as after a success, so the user starts again with a fresh list of free rooms.
void TfrmReservas::btnGravaReservaClick() {
    if (escolhido_ == 0) {
        Aviso("Nenhum quarto selecionado: escolha o quarto da reserva.", "Reservas", "INFO");
        return;
    }
    mesas::TServicoMesas::Reserva res;
    // Built in the same way as in the availability search, so unchanged fields give the same
    // period that was searched.
    res.entrada = std::floor(edtEntrada->Date()) + (edtHoraEntrada->Time() - std::floor(edtHoraEntrada->Time()));
    res.saida = std::floor(edtSaida->Date()) + (edtHoraSaida->Time() - std::floor(edtHoraSaida->Time()));
    res.nome = util::Trim(edtNome->Text());
    res.adultos = mesas_ui::Inteiro(edtAdultos->Text());
    res.criancas = mesas_ui::Inteiro(edtCriancas->Text());
    res.bebes = mesas_ui::Inteiro(edtBebes->Text());
    res.adiantamento = mesas_ui::Valor(edtAdiantamento->Text());
    res.valorQuarto = mesas_ui::Valor(edtValorQuarto->Text());
    const int p = cbProduto->ItemIndex();
    // Undoes the shift of the blank entry: index 1 is produtos_[0]. With the blank entry or no
    // selection, codProd keeps its default.
    if (p >= 1 && static_cast<std::size_t>(p) <= produtos_.size()) res.codProd = produtos_[static_cast<std::size_t>(p) - 1].first;
    res.quarto = escolhido_;
    try {
        // Booked again under the room's lock: a room taken meanwhile is refused.
        m_.Reserva_(res);
    } catch (const mesas::ErroMesas& e) {
        // The reason the booking was refused (taken, cannot be billed) goes with the message.
        LimparDadosReserva();
        Aviso(std::string("Houve um erro ao gravar reserva!\n") + e.what(), "Reservas", "ERRO");
        return;
    } catch (const std::exception&) {
        LimparDadosReserva();
        Aviso("Houve um erro ao gravar reserva!", "Reservas", "ERRO");
        return;
    }
    LimparDadosReserva();
    Aviso("Reserva Gravada com sucesso!", "Reservas", "INFO");
}

// Pasta has to be handed over before the window opens, because the print button builds the path of
// its template from it.
void TfrmReservas::ShowReservas(mesas::TServicoMesas& mesas, mesas::TServicoHotel& hotel) {
    TfrmReservas f(nullptr, mesas, hotel);
    f.Pasta = mesas.Pasta;
    f.ShowModal();
}

// ---- guests ----

TfrmDadosHospedesAcompanhates::TfrmDadosHospedesAcompanhates(ui::Component* owner, mesas::TServicoHotel& hotel)
    : TForm(owner), h_(hotel) {
    controles::Janela(*this, "frmDadosHospedesAcompanhates", "Dados Hospedes/Acompanhantes", 460, 330);
    common::CriaRotulo(this, this, "Adultos", 10, 8);
    edtAdultos = Novo<common::TEdit>(this, "edtAdultos", 10, 26, 70, 26);
    common::CriaRotulo(this, this, "Crianças", 90, 8);
    edtCriancas = Novo<common::TEdit>(this, "edtCriancas", 90, 26, 70, 26);
    common::CriaRotulo(this, this, "Bebês", 170, 8);
    edtBebes = Novo<common::TEdit>(this, "edtBebes", 170, 26, 70, 26);
    common::CriaRotulo(this, this, "Nomes Acompanhates", 10, 60);
    memoAcompanhantes = Novo<ui::Memo>(this, "memoAcompanhantes", 10, 78, 440, 190);
    btnGravaReserva = Botao(this, "btnGravaReserva", "Confirmar", 330, 280, 120, 40);
    Aviso = AvisoPadrao();
    btnGravaReserva->OnClick = [this](ui::Component&) { btnGravaReservaClick(); };
    Atalhos(*this, {{ui::VK_ESCAPE, [this] { Close(); }}});
    OnShow = [this](ui::Component&) { FormShow(); };
}

// Loads the counts and companion names of the account in CodigoConta, which MostrarDados sets
// before showing the window.
void TfrmDadosHospedesAcompanhates::FormShow() {
    const auto h = h_.LeHospedes(CodigoConta);
    edtAdultos->SetText(std::to_string(h.adultos));
    edtCriancas->SetText(std::to_string(h.criancas));
    edtBebes->SetText(std::to_string(h.bebes));
    memoAcompanhantes->SetText(h.acompanhantes);
}

// Saves the four fields together. If the service refuses them, its message is shown and the window
// stays open with the typed values, so they can be corrected.
void TfrmDadosHospedesAcompanhates::btnGravaReservaClick() {
    mesas::TServicoHotel::Hospedes h;
    h.adultos = mesas_ui::Inteiro(edtAdultos->Text(), -1);
    h.criancas = mesas_ui::Inteiro(edtCriancas->Text(), -1);
    h.bebes = mesas_ui::Inteiro(edtBebes->Text(), -1);
    h.acompanhantes = memoAcompanhantes->Text();
    try {
        h_.GravaHospedes(CodigoConta, h);
    } catch (const std::exception& e) {
        Aviso(e.what(), "Hospedes", "ERRO");
        return;
    }
    SetModalResult(ui::mrOk);
}

void TfrmDadosHospedesAcompanhates::MostrarDados(mesas::TServicoHotel& hotel, int Cod) {
    TfrmDadosHospedesAcompanhates f(nullptr, hotel);
    f.CodigoConta = Cod;
    f.ShowModal();
}

// ---- past stays ----

TfrmConsEstadiasCliente::TfrmConsEstadiasCliente(ui::Component* owner, mesas::TServicoHotel& hotel)
    : TFrmConsNovo(owner, LayoutDescrito{}), h_(hotel) {
    // Returns a layout piece that creates the picker only when the layout is mounted. `d` is a
    // reference to the form's member pointer, not to a local, so the delayed creation can still
    // store the new picker there.
    auto data = [this](ui::DateTimePicker*& d, const char* nome, int x) -> common::PecaConsulta {
        return {[this, &d, nome, x](common::TForm&, ui::Control*) -> ui::Control* {
            return d = Data(this, nome, x, 26);
        }};
    };
    MontaLayout({.nome = "frmConsEstadiasCliente", .titulo = "Estadias do Cliente", .largura = 820, .altura = 420,
                 .posicao = ui::Position::ScreenCenter, .teclasPrimeiro = true,
                 .pecas = {PecaRotulo("Data Inicial", 10, 8), data(edtDataIni, "edtDataIni", 10),
                           PecaRotulo("Data Final", 130, 8), data(edtDataFim, "edtDataFim", 130),
                           PecaGradeTexto(grdEstadias, "grdEstadias", {10, 62, 800, 350},
                                          {"Quarto", "DT. ENTRADA", "HR. ENTRADA", "DT. SAIDA", "HR. SAIDA", "VALOR",
                                           "DIÁRIAS", "ADUALTOS", "CRIANÇAS", "BEBÊS"})},
                 .formShow = true});
    // The handlers can be attached only now, because the pickers do not exist until MontaLayout
    // has run.
    edtDataIni->OnChange = [this](ui::Component&) { AtualizaInformacoes(); };
    edtDataFim->OnChange = [this](ui::Component&) { AtualizaInformacoes(); };
    Atalhos(*this, {{ui::VK_ESCAPE, [this] { Close(); }}});
}

// The period starts as 1 January of the current year up to today, and the list is loaded at once.
// CodCliente must be set before this point.
void TfrmConsEstadiasCliente::FormShow() {
    int a = 0, m = 0, d = 0;
    sys::DecodeDate(sys::Date(), a, m, d);
    edtDataIni->SetDate(sys::EncodeDate(a, 1, 1));
    edtDataFim->SetDate(sys::Date());
    AtualizaInformacoes();
}

void TfrmConsEstadiasCliente::AtualizaInformacoes() {
    // Day and time come in separate values and go to separate columns; a zero in either is taken
    // as not recorded and leaves its cell empty.
    auto dia = [](TDateTime t) { return t == 0 ? std::string() : sys::FormatDateTime("dd/mm/yyyy", t); };
    auto hora = [](TDateTime t) { return t == 0 ? std::string() : sys::FormatDateTime("hh:nn:ss", t); };
    std::vector<common::LinhaConsulta> linhas;
    for (const auto& l : h_.Estadias(CodCliente, edtDataIni->Date(), edtDataFim->Date()))
        linhas.push_back({{l.quarto, dia(l.entrada), hora(l.horaEntrada), dia(l.saida), hora(l.horaSaida), Dinheiro(l.total),
                           std::to_string(l.diarias), std::to_string(l.adultos), std::to_string(l.criancas),
                           std::to_string(l.bebes)}});
    // Listed only: no row becomes current, nothing is chosen.
    PoeItens(*grdEstadias, linhas);
}

// The client code is assigned before the modal call because the first search runs as the window is
// shown.
void TfrmConsEstadiasCliente::ShowEstadias(mesas::TServicoHotel& hotel, int CodCli) {
    TfrmConsEstadiasCliente f(nullptr, hotel);
    f.CodCliente = CodCli;
    f.ShowModal();
}

// ---- settings ----

TfrmConfigHotel::TfrmConfigHotel(ui::Component* owner, mesas::TServicoHotel& hotel) : TForm(owner), h_(hotel) {
    controles::Janela(*this, "frmConfigHotel", "Configuração Hotel", 620, 460);
    common::CriaRotulo(this, this, "Configurações Gerais", 10, 8);
    common::CriaRotulo(this, this, "Horário de Entrada", 10, 30);
    edtHoraEntra = Data(this, "edtHoraEntra", 10, 48, ui::DateTimeKind::Time);
    common::CriaRotulo(this, this, "Horário de Saida", 140, 30);
    edtHoraSai = Data(this, "edtHoraSai", 140, 48, ui::DateTimeKind::Time);
    grdQuartos = Novo<ui::StringGrid>(this, "grdQuartos", 10, 86, 600, 280);
    Titulos(*grdQuartos, {"Quarto", "Produto", "Frigobar"});
    grdQuartos->SetColWidths(1, 300);
    grdQuartos->SetColWidths(2, 180);
    common::CriaRotulo(this, this, "Nome do Produto", 10, 372);
    cbProduto = Novo<ui::ComboBox>(this, "cbProduto", 10, 390, 290, 26);
    cbProduto->SetStyle(ui::ComboStyle::DropDownList);
    common::CriaRotulo(this, this, "Frigobar", 310, 372);
    cbFrigobar = Novo<ui::ComboBox>(this, "cbFrigobar", 310, 390, 180, 26);
    cbFrigobar->SetStyle(ui::ComboStyle::DropDownList);
    cxButton2 = Botao(this, "cxButton2", "Confirmar", 370, 422, 115, 32);
    cxButton1 = Botao(this, "cxButton1", "Cancelar", 495, 422, 115, 32);
    Aviso = AvisoPadrao();
    // A choice of the user (a combo box reports it as a change, not a click).
    cbProduto->OnChange = [this](ui::Component&) { AlteraQuartoAtual(); };
    // Both boxes share one handler, which reads the two selections together and updates the
    // current room from them.
    cbFrigobar->OnChange = [this](ui::Component&) { AlteraQuartoAtual(); };
    grdQuartos->OnSelectCell = [this](ui::Component&, int, int, bool&) { MostraQuartoAtual(); };
    cxButton2->OnClick = [this](ui::Component&) { cxButton2Click(); };
    cxButton1->OnClick = [this](ui::Component&) { cxButton1Click(); };
    Atalhos(*this, {{ui::VK_ESCAPE, [this] { cxButton1Click(); }}});
    OnShow = [this](ui::Component&) { FormShow(); };
}

// Loads the lists and the settings before anything is displayed, since the grid and the boxes turn
// codes into names through those lists.
void TfrmConfigHotel::FormShow() {
    produtos_ = h_.ProdutosQuarto();
    frigobares_ = h_.Frigobares();
    // Two copies are kept: antes_ stays as it was read, while atual_ takes the user's edits. Both
    // go to the service on confirmation, so it can compare them.
    antes_ = atual_ = h_.LeConfig();
    edtHoraEntra->SetTime(antes_.horaEntra);
    edtHoraSai->SetTime(antes_.horaSai);
    // Rebuilding the boxes may report changes; with the flag set, AlteraQuartoAtual ignores them
    // and does not clear a room's product.
    mostrando_ = true;
    cbProduto->Items().Clear();
    // The blank first entry means "none" and shifts the list by one, which the index conversions
    // in the methods below take into account.
    cbProduto->Items().Add("");
    for (const auto& p : produtos_) cbProduto->Items().Add(p.second);
    cbFrigobar->Items().Clear();
    cbFrigobar->Items().Add("");
    for (const auto& f : frigobares_) cbFrigobar->Items().Add(f.second);
    mostrando_ = false;
    MostraGrade();
    if (!atual_.quartos.empty()) grdQuartos->SetRow(1);
    // Called explicitly, so the boxes match the first room even if selecting the row raised no
    // event.
    MostraQuartoAtual();
}

void TfrmConfigHotel::MostraGrade() {
    // Turns a code into its name. A code absent from the list is shown as its number, so code 57
    // appears as "57" instead of vanishing, while 0 gives an empty cell.
    auto nome = [](const std::vector<std::pair<int, std::string>>& l, int cod) {
        for (const auto& [c, n] : l)
            if (c == cod) return n;
        return cod > 0 ? std::to_string(cod) : std::string();
    };
    grdQuartos->SetRowCount(static_cast<int>(atual_.quartos.size()) + 1);
    for (std::size_t i = 0; i < atual_.quartos.size(); ++i) {
        const auto& q = atual_.quartos[i];
        grdQuartos->SetCells(0, static_cast<int>(i) + 1, q.descricao);
        grdQuartos->SetCells(1, static_cast<int>(i) + 1, nome(produtos_, q.codPro));
        grdQuartos->SetCells(2, static_cast<int>(i) + 1, nome(frigobares_, q.idFrigobar));
    }
}

// Brings the boxes in line with the selected room. It is the reverse of AlteraQuartoAtual, which
// takes the boxes' values back to the room.
void TfrmConfigHotel::MostraQuartoAtual() {
    const int r = grdQuartos->Row();
    if (r < 1 || static_cast<std::size_t>(r) > atual_.quartos.size()) return;
    const auto& q = atual_.quartos[static_cast<std::size_t>(r) - 1];
    // Gives the position in the box, one past the position in the list: the first product is entry
    // 1. A code that is not found selects the blank entry 0.
    auto indice = [](const std::vector<std::pair<int, std::string>>& l, int cod) {
        for (std::size_t i = 0; i < l.size(); ++i)
            if (l[i].first == cod) return static_cast<int>(i) + 1;
        return 0;
    };
    // Selecting entries from code must not count as an edit by the user.
    mostrando_ = true;
    cbProduto->SetItemIndex(indice(produtos_, q.codPro));
    cbFrigobar->SetItemIndex(indice(frigobares_, q.idFrigobar));
    mostrando_ = false;
}

void TfrmConfigHotel::AlteraQuartoAtual() {
    // Leaves the room alone when the change comes from the code filling the boxes.
    if (mostrando_) return;
    const int r = grdQuartos->Row();
    if (r < 1 || static_cast<std::size_t>(r) > atual_.quartos.size()) return;
    // A reference into atual_, so the edit stays in memory until the user confirms.
    auto& q = atual_.quartos[static_cast<std::size_t>(r) - 1];
    const int p = cbProduto->ItemIndex(), f = cbFrigobar->ItemIndex();
    // Entry 1 is produtos_[0], and the blank entry or no selection stores 0, which removes the
    // product. The minibar below follows the same rule.
    q.codPro = p >= 1 && static_cast<std::size_t>(p) <= produtos_.size() ? produtos_[static_cast<std::size_t>(p) - 1].first : 0;
    q.idFrigobar = f >= 1 && static_cast<std::size_t>(f) <= frigobares_.size() ? frigobares_[static_cast<std::size_t>(f) - 1].first : 0;
    MostraGrade();
}

// The hours are read from the pickers only now, whereas the rooms were updated in atual_ as they
// were edited. If saving fails, the window stays open with the edits intact.
void TfrmConfigHotel::cxButton2Click() {
    atual_.horaEntra = edtHoraEntra->Time();
    atual_.horaSai = edtHoraSai->Time();
    try {
        // Hours and rooms go together: all written, or none.
        h_.GravaConfig(antes_, atual_);
    } catch (const std::exception& e) {
        Aviso(std::string("Erro ao gravar a configuração: ") + e.what(), "Configuração Hotel", "ERRO");
        return;
    }
    SetModalResult(ui::mrOk);
}

// Closes without writing; the edits in atual_ are dropped with the form.
void TfrmConfigHotel::cxButton1Click() { SetModalResult(ui::mrCancel); }

void TfrmConfigHotel::ShowConfig(mesas::TServicoHotel& hotel) {
    TfrmConfigHotel f(nullptr, hotel);
    f.ShowModal();
}

}  // namespace pos

namespace pos {

// ---- the hotel data module and the closing report ----

TDMHotel*& DMHotel() {
    static TDMHotel* d = nullptr;
    return d;
}

TDMHotel::TDMHotel(ContextoJanelas& dm) : dm_(dm) {
    Visualiza = [](const platform::report::PreparedReport& p) {
        platform::report::PreviewOptions o;
        o.maximized = true;
        platform::report::showPreview(p, o);
    };
}

// Clears the shared pointer only if it points to this object, so destroying one module does not
// disconnect another registered in its place.
TDMHotel::~TDMHotel() {
    if (DMHotel() == this) DMHotel() = nullptr;
}

// Builds a new service on each call, so it works with the company, till and user of the session at
// that moment.
mesas::TServicoHotel TDMHotel::Servico() {
    return mesas::TServicoHotel(dm_.IBDatabaseServer(), {dm_.sessao.CodEmp, dm_.sessao.CodCaixa, dm_.sessao.CodUsu});
}

// Turns the closing figures into a printable report without reading the account or calculating
// anything. Four in-memory tables are filled from `r`, bound to the template by name and rendered.
// The field and table names are the contract with the template, so renaming one here requires the
// same change there.
platform::report::PreparedReport TDMHotel::PreparaFechamento(const mesas::TServicoHotel::RelatorioFechamento& r) {
    const std::string modelo = sys::IncludeTrailingPathDelimiter(dm_.Pasta) + "Report/FechamentoHotel.rpt";
    // A missing template is raised as an exception, not shown as a message, so each caller decides
    // how to report it.
    if (!sys::FileExists(modelo)) throw mesas::ErroMesas("Arquivo FechamentoHotel.rpt não encontrado!");
    auto rel = platform::report::loadTemplate(modelo);
    auto texto = [](pdb::MemDataSet& ds, std::initializer_list<const char*> campos) {
        for (const char* c : campos) ds.AddFieldDef(c, pdb::DataType::String, 200);
    };
    auto dinheiro = [](pdb::MemDataSet& ds, std::initializer_list<const char*> campos) {
        for (const char* c : campos) ds.AddFieldDef(c, pdb::DataType::Currency);
    };
    pdb::MemDataSet empresa, dados, itens, totais;
    texto(empresa, {"FANTASIA_EMP", "RAZAO_EMP", "ENDERECO", "BAI_EMP", "CID_EMP", "EST_EMP", "CEP_EMP", "CNPJ_EMP"});
    empresa.CreateDataSet();
    empresa.Append();
    // Pairs each field with a pointer to its text in `r`, which avoids copying; `r` outlives the
    // loop that reads them.
    const std::pair<const char*, const std::string*> campos[] = {{"FANTASIA_EMP", &r.fantasia}, {"RAZAO_EMP", &r.razao},
                                                                 {"ENDERECO", &r.endereco},     {"BAI_EMP", &r.bairro},
                                                                 {"CID_EMP", &r.cidade},        {"EST_EMP", &r.estado},
                                                                 {"CEP_EMP", &r.cep},           {"CNPJ_EMP", &r.cnpj}};
    for (const auto& [c, v] : campos) empresa.FieldByName(c).SetAsString(*v);
    empresa.Post();

    // The stay takes a single record. Its fields of the various types are all defined before
    // CreateDataSet, as in the other tables.
    texto(dados, {"DESCRICAO", "NOME_PRO", "HORARIO", "NOME_CLI", "CNPJ_CLI", "ENTRADA_ANTES", "SAIDA_DEPOIS"});
    dados.AddFieldDef("CODIGO", pdb::DataType::Integer);
    dados.AddFieldDef("DIAS", pdb::DataType::Integer);
    dados.AddFieldDef("DIARIAS_CORTESIA", pdb::DataType::Integer);
    dados.AddFieldDef("ENTRADA", pdb::DataType::DateTime);
    dados.AddFieldDef("SAIDA", pdb::DataType::DateTime);
    dinheiro(dados, {"VALOR_DIARIA"});
    dados.CreateDataSet();
    dados.Append();
    dados.FieldByName("CODIGO").SetAsInteger(r.conta);
    dados.FieldByName("DESCRICAO").SetAsString(r.quarto);
    dados.FieldByName("NOME_PRO").SetAsString(r.nomePro);
    dados.FieldByName("HORARIO").SetAsString(r.horario);
    dados.FieldByName("NOME_CLI").SetAsString(r.nomeCli);
    dados.FieldByName("CNPJ_CLI").SetAsString(r.cnpjCli);
    // A stay of one date adds no daily rate either way: printed as such, not blank.
    dados.FieldByName("ENTRADA_ANTES").SetAsString(r.entradaAntes.empty() ? "NÃO" : r.entradaAntes);
    dados.FieldByName("SAIDA_DEPOIS").SetAsString(r.saidaDepois.empty() ? "NÃO" : r.saidaDepois);
    dados.FieldByName("DIAS").SetAsInteger(r.dias);
    dados.FieldByName("DIARIAS_CORTESIA").SetAsInteger(r.cortesia);
    dados.FieldByName("ENTRADA").SetAsDateTime(r.entrada);
    dados.FieldByName("SAIDA").SetAsDateTime(r.saida);
    dados.FieldByName("VALOR_DIARIA").SetAsCurrency(r.valorDiaria);
    dados.Post();

    itens.AddFieldDef("ORDEM", pdb::DataType::Integer);
    texto(itens, {"DESC_CUPOM"});
    dinheiro(itens, {"QUANT", "VALOR", "TOTAL"});
    itens.CreateDataSet();
    // One record for each consumed item, in the order received; an account without consumption
    // leaves the table empty.
    for (const auto& i : r.itens) {
        itens.Append();
        itens.FieldByName("ORDEM").SetAsInteger(i.ordem);
        itens.FieldByName("DESC_CUPOM").SetAsString(i.descricao);
        itens.FieldByName("QUANT").SetAsCurrency(i.quant);
        itens.FieldByName("VALOR").SetAsCurrency(i.valor);
        itens.FieldByName("TOTAL").SetAsCurrency(i.total);
        itens.Post();
    }

    dinheiro(totais, {"TOTAL_CONSUMO", "TOTAL_DIARIAS", "SUBTOTAL", "ADIANTAMENTOS", "DESCONTO", "TOTAL_PAGAR"});
    totais.CreateDataSet();
    totais.Append();
    totais.FieldByName("TOTAL_CONSUMO").SetAsCurrency(r.totalConsumo);
    totais.FieldByName("TOTAL_DIARIAS").SetAsCurrency(r.totalDiarias);
    totais.FieldByName("SUBTOTAL").SetAsCurrency(r.subTotal);
    totais.FieldByName("ADIANTAMENTOS").SetAsCurrency(r.adiantamentos);
    totais.FieldByName("DESCONTO").SetAsCurrency(r.desconto);
    totais.FieldByName("TOTAL_PAGAR").SetAsCurrency(r.totalPagar);
    totais.Post();

    // The cursors go back to the first record, because filling leaves each table on its last one.
    for (auto* ds : {&empresa, &dados, &itens, &totais}) ds->First();
    rel.bindDataSet("EMPRESA", empresa);
    rel.bindDataSet("DADOS", dados);
    rel.bindDataSet("ITENS", itens);
    rel.bindDataSet("TOTAIS", totais);
    // Rendering happens here, while the four local tables that the report is bound to still exist.
    return platform::report::prepare(rel);
}

void TDMHotel::Registra(const std::string& texto) {
    try {
        dm_.TextoLog(texto);
    } catch (const std::exception&) {
        // A log that cannot be written does not stop the closing.
    }
}

// Previews the closing from the figures read by account code, and not from an open closing window.
// Failures, such as a missing template, are passed on to the caller.
void TDMHotel::ImprimeFechamentoHotel(int Codigo) {
    auto h = Servico();
    const auto pronto = PreparaFechamento(h.DadosRelatorioFechamento(Codigo));
    if (Visualiza) Visualiza(pronto);
}

// Uses the same stored figures as the first printing but prefers the direct printing callback. If
// Imprime is not set it falls back to the preview, and with neither set nothing is output.
void TDMHotel::ReimprimeFechamentoHotel(int Codigo) {
    auto h = Servico();
    const auto pronto = PreparaFechamento(h.DadosRelatorioFechamento(Codigo));
    if (Imprime) Imprime(pronto);
    else if (Visualiza) Visualiza(pronto);
}

// ---- the room closing ----

TfrmFechamentoHotel::TfrmFechamentoHotel(ui::Component* owner, mesas::TServicoMesas& mesas, TDMHotel& hotel)
    : TForm(owner), m_(mesas), hotel_(hotel) {
    controles::Janela(*this, "frmFechamentoHotel", "Fechamento do Quarto de Hotel", 560, 420);
    auto rotulo = [this](const char* nome, const std::string& t, int x, int y, int w = 260, int tam = 10, bool negrito = false) {
        return mesas_ui::Rotulo(this, nome, t, x, y, w, 22, tam, negrito);
    };
    lblQuarto = rotulo("lblQuarto", "", 10, 10, 540, 12, true);
    lblEntrada = rotulo("lblEntrada", "", 10, 40);
    lblSaida = rotulo("lblSaida", "", 280, 40);
    lblDias = rotulo("lblDias", "", 10, 66);
    common::CriaRotulo(this, this, "Diárias Cortesia", 10, 96);
    edtCortesia = Novo<common::TEdit>(this, "edtCortesia", 10, 114, 80, 26);
    common::CriaRotulo(this, this, "Desconto", 140, 96);
    edtDesconto = Novo<common::TEdit>(this, "edtDesconto", 140, 114, 110, 26);
    // The courtesy box takes digits only, since it holds a count of days.
    common::SoDigitos(*edtCortesia);
    lblConsumo = rotulo("lblConsumo", "", 10, 156);
    lblDiariasCobradas = rotulo("lblDiariasCobradas", "", 10, 182);
    lblTotalDiarias = rotulo("lblTotalDiarias", "", 10, 208);
    lblSubtotal = rotulo("lblSubtotal", "", 10, 234);
    lblAdiantamento = rotulo("lblAdiantamento", "", 10, 260);
    lblTotalPagar = rotulo("lblTotalPagar", "", 10, 290, 400, 14, true);
    btnImprimir = Botao(this, "btnImprimir", "[F5]\nImprimir", 160, 350, 120, 40);
    btnFinalizar = Botao(this, "btnFinalizar", "[F6]\nFinalizar", 290, 350, 120, 40);
    btnSair = Botao(this, "btnSair", "[ESC]\nSair", 420, 350, 120, 40);
    Aviso = AvisoPadrao();
    // The recalculation is skipped while lido_ is false, which is how the code writes to this box
    // without triggering itself.
    edtCortesia->OnChange = [this](ui::Component&) {
        if (lido_) AtualizaInformacoes();
    };
    // The discount is handled on leaving the box or on Enter, not on each key, because accepting
    // it writes to the database.
    edtDesconto->OnExit = [this](ui::Component&) { Atualizadesconto(); };
    edtDesconto->OnKeyPress = [this](ui::Component&, char32_t& c) {
        if (c == U'\r') {
            // Zeroing the character consumes the Enter key, so the control does not process it
            // further.
            c = 0;
            Atualizadesconto();
        }
    };
    btnImprimir->OnClick = [this](ui::Component&) { btnImprimirClick(); };
    btnFinalizar->OnClick = [this](ui::Component&) { btnFinalizarClick(); };
    btnSair->OnClick = [this](ui::Component&) { btnSairClick(); };
    // The Esc key only closes: a discount already stored stays for the next closing.
    Atalhos(*this, {{ui::VK_ESCAPE, [this] { SetModalResult(ui::mrCancel); }},
                    {ui::VK_F5, [this] { btnImprimirClick(); }},
                    {ui::VK_F6, [this] { btnFinalizarClick(); }}});
    OnShow = [this](ui::Component&) { FormShow(); };
}

// Clearing lido_ makes the next calculation load the stored courtesy and discount instead of
// taking what is in the boxes.
void TfrmFechamentoHotel::FormShow() {
    lido_ = false;
    AtualizaInformacoes();
    if (edtCortesia->CanFocus()) edtCortesia->SetFocus();
}

// Rereads the account, recalculates the stay up to the present moment, refreshes the labels and
// stores the day counts. The figures are kept in members because printing and finalizing reuse
// them. If the account cannot be read it returns early, and the previous figures stay.
void TfrmFechamentoHotel::AtualizaInformacoes() {
    auto r = [](Currency c) { return "R$ " + Dinheiro(c); };
    try {
        dados_ = m_.DadosFechamentoQuarto(Conta);
    } catch (const std::exception& e) {
        Aviso(e.what(), "Fechamento do Quarto de Hotel", "ERRO");
        return;
    }
    // The exit moment is taken again on each calculation, so a window left open can come to charge
    // another day. It is kept so that the label and the report show the moment used for the count.
    saida_ = sys::Now();
    diarias_ = mesas::CalculaDiarias(dados_.entrada, saida_, dados_.horaEntra, dados_.horaSai);
    Dias = diarias_.dias;
    if (!lido_) {
        // The stored courtesy and discount come back when the window opens again.
        lido_ = true;
        Desconto = dados_.desconto;
        edtDesconto->SetText(Dinheiro(Desconto));
        // The stored courtesy may exceed the present count of days: 5 stored for a stay of 3
        // becomes 3.
        const int c = std::clamp(dados_.cortesia, 0, Dias);
        // The box is written only when its value differs, which avoids a needless change event.
        if (mesas_ui::Inteiro(edtCortesia->Text(), -1) != c) {
            lido_ = false;  // no recalculation from this change
            edtCortesia->SetText(std::to_string(c));
            lido_ = true;
        }
    }
    // Courtesy days are 0..days: more is taken as all of them.
    DiariasCortesia = std::clamp(mesas_ui::Inteiro(edtCortesia->Text()), 0, Dias);
    // Uses the limited courtesy and not the raw text, so the courtesy days cannot exceed the days
    // of the stay.
    const mesas::FechamentoHotel f =
        mesas::CalculaFechamento(Dias, DiariasCortesia, dados_.valorDiaria, dados_.consumo, dados_.adiantamentos, Desconto);
    DiariasCobradas = f.diariasCobradas;
    TotalProdutos = dados_.consumo;
    TotalDiarias = f.totalDiarias;
    // The daily total shown already has the discount taken off: 300.00 with a discount of 50.00
    // shows 250.00. TotalDiarias keeps the full amount, and without daily charges nothing is
    // subtracted.
    vTotalDiarias = TotalDiarias > Currency() && Desconto > Currency() ? TotalDiarias - Desconto : TotalDiarias;
    SubTotal = f.subTotal;
    TotalPagar = f.totalPagar;
    lblQuarto->SetCaption("Quarto " + Quarto + "  " + dados_.nomeProQuarto + "  R$ " + Dinheiro(dados_.valorDiaria));
    lblEntrada->SetCaption("Entrada: " + Quando(dados_.entrada));
    lblSaida->SetCaption("Saida: " + Quando(saida_));
    lblDias->SetCaption("Diárias: " + std::to_string(Dias) + "  Ent. antes: " + diarias_.entradaAntes +
                        "  S. depois: " + diarias_.saidaDepois);
    lblConsumo->SetCaption("Consumo: " + r(TotalProdutos));
    lblDiariasCobradas->SetCaption("Diárias Cobradas: " + std::to_string(DiariasCobradas));
    lblTotalDiarias->SetCaption("Total Diárias: " + r(vTotalDiarias));
    lblSubtotal->SetCaption("Subtotal: " + r(SubTotal));
    lblAdiantamento->SetCaption("(-)Adiant.: " + r(dados_.adiantamentos));
    lblTotalPagar->SetCaption("Total à Pagar: " + r(TotalPagar));
    try {
        // The counts are stored at each recalculation, not just at the end, so a window opened
        // later finds the courtesy typed here.
        mesas::TServicoHotel(m_.Db(), m_.Ctx()).GravaDiarias(Conta, Dias, DiariasCortesia);
    } catch (const std::exception& e) {
        // Not shown: finalizing writes the counts again with the closing.
        hotel_.Registra(std::string("Fechamento do quarto ") + Quarto + ": diárias não gravadas: " + e.what());
    }
}

// Validates, stores and applies the typed discount. A negative or unsaved value puts the last
// accepted one back in the box, so the box, Desconto and the database stay in agreement.
void TfrmFechamentoHotel::Atualizadesconto() {
    const Currency d = mesas_ui::Valor(edtDesconto->Text());
    if (d < Currency()) {
        Aviso("Desconto inválido", "Fechamento do Quarto de Hotel", "INFO");
        edtDesconto->SetText(Dinheiro(Desconto));
        return;
    }
    // Leaving the box, printing and finalizing all come through here, so an unchanged value
    // returns without writing or recalculating.
    if (d == Desconto) return;
    try {
        // Written before the member changes: if this fails, Desconto still holds the amount last
        // accepted.
        mesas::TServicoHotel(m_.Db(), m_.Ctx()).GravaDesconto(Conta, d);
    } catch (const std::exception& e) {
        Aviso(std::string("Erro ao gravar o desconto: ") + e.what(), "Fechamento do Quarto de Hotel", "ERRO");
        edtDesconto->SetText(Dinheiro(Desconto));
        return;
    }
    Desconto = d;
    edtDesconto->SetText(Dinheiro(d));
    // The totals depend on the discount, so they are recalculated once it has been accepted.
    AtualizaInformacoes();
}

void TfrmFechamentoHotel::btnImprimirClick() {
    // F5 can be pressed with the cursor still in the discount box, before its exit event, so the
    // typed value is taken in first.
    Atualizadesconto();
    try {
        auto h = mesas::TServicoHotel(m_.Db(), m_.Ctx());
        // The company, guest and item data come from the database, and the amounts are then
        // replaced below by those in the window. Otherwise the paper could show a later exit time
        // or another count of days than the screen.
        auto r = h.DadosRelatorioFechamento(Conta);
        // What the window shows, at its exit moment.
        r.saida = saida_;
        r.entradaAntes = diarias_.entradaAntes;
        r.saidaDepois = diarias_.saidaDepois;
        r.dias = Dias;
        r.cortesia = DiariasCortesia;
        r.valorDiaria = dados_.valorDiaria;
        r.totalDiarias = vTotalDiarias;
        r.subTotal = SubTotal;
        // The discount is printed only when there are daily charges, the same condition under
        // which it is taken off the daily total.
        r.desconto = TotalDiarias > Currency() ? Desconto : Currency();
        r.adiantamentos = dados_.adiantamentos;
        r.totalPagar = TotalPagar;
        const auto pronto = hotel_.PreparaFechamento(r);
        // Only displays the report; printing does not finalize the account.
        if (hotel_.Visualiza) hotel_.Visualiza(pronto);
    } catch (const std::exception& e) {
        Aviso(e.what(), "Fechamento do Quarto de Hotel", "ERRO");
    }
}

// Closes the account with fresh figures. On failure the message is shown and the window stays
// open, so finalizing can be tried again.
void TfrmFechamentoHotel::btnFinalizarClick() {
    // As with printing, F6 may arrive before the discount box loses focus. The recalculation that
    // follows then moves the exit to the present moment, even when the discount did not change.
    Atualizadesconto();
    AtualizaInformacoes();
    try {
        const auto f = m_.FinalizaFechamento(dados_, Dias, DiariasCortesia, Desconto);
        // The value returned to the caller comes from the figures that were finalized, net of the
        // discount: 400.00 less 30.00 gives 370.00. A stay without daily charges keeps its total
        // as it is.
        vTotalDiarias = f.totalDiarias > Currency() ? f.totalDiarias - Desconto : f.totalDiarias;
    } catch (const std::exception& e) {
        Aviso(std::string("Erro ao finalizar o fechamento: ") + e.what(), "Fechamento do Quarto de Hotel", "ERRO");
        return;
    }
    SetModalResult(ui::mrOk);
}

// "[ESC] Sair": left without the discount typed, and without a daily total.
void TfrmFechamentoHotel::btnSairClick() {
    // Unlike the Esc key, the button removes the stored discount before closing.
    ZeraDesconto();
    vTotalDiarias = Currency();
    SetModalResult(ui::mrCancel);
}

// Writes only when there is a discount to remove. The member is zeroed after the write, so if that
// fails it still matches the amount stored; the user is told and the window closes anyway.
void TfrmFechamentoHotel::ZeraDesconto() {
    try {
        if (Desconto != Currency()) mesas::TServicoHotel(m_.Db(), m_.Ctx()).GravaDesconto(Conta, Currency());
        Desconto = Currency();
    } catch (const std::exception& e) {
        Aviso(std::string("Erro ao gravar o desconto: ") + e.what(), "Fechamento do Quarto de Hotel", "ERRO");
    }
}

// Opens the closing window for an account and reports whether it was finalized. The total of daily
// charges is returned only in that case; otherwise it is zero, whatever the window was showing.
TfrmFechamentoHotelRet TfrmFechamentoHotel::FechaQuartoHotel(mesas::TServicoMesas& mesas, TDMHotel& hotel, int conta,
                                                             const std::string& vQuarto) {
    TfrmFechamentoHotel f(nullptr, mesas, hotel);
    // Both the room and the account must be set before the modal call, since showing the window
    // already reads the account and writes the room's number on the title label.
    f.Quarto = Seis(vQuarto);
    f.Conta = conta;
    TfrmFechamentoHotelRet r;
    r.Result = f.ShowModal() == ui::mrOk;
    r.vTotalDiaria = r.Result ? f.vTotalDiarias : Currency();
    return r;
}

}  // namespace pos
