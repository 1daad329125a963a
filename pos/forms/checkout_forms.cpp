/*
 * Builds the windows that close a sale: customer credit and instalments, cheques, cards, change,
 * split payment, other currencies, lookups and the card-payment prompts. Each constructor lays out
 * its controls and wires the events; the rules sit in checkout services, which the handlers call
 * and whose results they show. Code fields are CampoCodigo objects built from a definition that
 * says how to search, what to do when found and which lookup to open. Lookups return their choice
 * through a receiver found by form name and tag. Venda() is the sale state that several windows
 * read and write, and lists are shown in the order of the vector behind them, as handlers turn a
 * grid row into an index.
 */
#include "pos/forms/checkout_forms.h"

#include "pos/checkout/pagamento.h"
#include "pos/forms/escala.h"

#include <common/control_builder.h>
#include <common/dialog.h>
#include <platform/sys/format.h>
#include <platform/sys/paths.h>
#include <platform/util/text.h>

#include <cctype>
#include <cmath>
#include <initializer_list>

namespace pos::fechamento {

namespace ui = platform::ui;
namespace sys = platform::sys;
namespace util = platform::util;
using common::Cria;

namespace {

// The label gets an empty name; a caller that needs to name one does so afterwards, as TfrmMoedas
// does.
ui::Label* Rotulo(ui::Form* f, const std::string& texto, int x, int y, int w = 120) {
    auto* l = Cria<ui::Label>(f, f, "", x, y, w);
    l->SetCaption(texto);
    return l;
}

// Blank or non-numeric text counts as 0: " 12 " gives 12, "12a" gives 0. Callers therefore can't
// tell an empty field from a typed 0.
int Numero(const ui::Edit* e) { return sys::StrToIntDef(util::Trim(e->Text()), 0); }

using Campos = std::vector<std::pair<std::string, ui::Edit*>>;

// Read-only fields under their captions, two columns, from the top `y`.
Campos CamposSoLeitura(ui::Form* f, const std::vector<std::pair<std::string, std::string>>& valores, int y) {
    Campos r;
    for (std::size_t i = 0; i < valores.size(); ++i) {
        const int x = 12 + static_cast<int>(i % 2) * 300, linha = y + static_cast<int>(i / 2) * 30;
        Rotulo(f, valores[i].first + ":", x, linha + 2, 110);
        auto* e = Cria<ui::Edit>(f, f, "", x + 112, linha, 176);
        e->SetReadOnly(true);
        e->SetText(valores[i].second);
        // The caption is kept without its colon; it is the key that Valor searches for.
        r.emplace_back(valores[i].first, e);
    }
    return r;
}

// The background picture of a card-payment window, when there is one.
void Fundo(ui::Image* imagem, const std::string& arquivo) {
    // A blank path or a missing file is a normal setup and leaves the window without a picture.
    if (arquivo.empty() || !sys::FileExists(arquivo)) return;
    try {
        imagem->LoadFromFile(arquivo);
    } catch (const std::exception&) {
        // A picture that does not load leaves the plain background.
    }
}

// The point of sale's own notice for a code field's message.
std::function<void(const std::string&)> Aviso(TDM& dm) {
    // dm is held by reference and its handler is tested at the time of the message, so one
    // assigned after the field was built is still used. With no handler the text is dropped.
    return [&dm](const std::string& texto) {
        if (dm.Aviso) dm.Aviso(texto, "MVPDV - Aviso", "INFO");
    };
}

// A code looked up by a service that shows its own refusals: the name it
// gives, none when it refused.
common::BuscaDeCodigo PeloNome(std::function<std::string(int)> nome) {
    // Adapts a lookup by number to the field's lookup by text. Non-numeric text is searched as 0,
    // and an empty name counts as not found, so a record whose name is blank is refused as well.
    return [nome = std::move(nome)](const std::string& c) -> std::optional<common::CodigoAchado> {
        std::string n = nome(sys::StrToIntDef(c, 0));
        if (n.empty()) return std::nullopt;
        return common::CodigoAchado{"", std::move(n)};
    };
}

// The customer lookup with `tag`, handing its choice back to the field.
common::DefinicaoCampoCodigo ConsultaCliente(TDM& dm, int tag) {
    // Fills in just the lookup window and the notice; the search by typed code is left to the
    // caller. The tag goes both to the definition and to the window, as TFrmConsCli finds its
    // receiver by it.
    common::DefinicaoCampoCodigo d;
    d.consulta = "FrmConsCli";
    d.tag = tag;
    d.criaConsulta = [&dm, tag] { return new TFrmConsCli(nullptr, dm, tag); };
    d.mostra = Aviso(dm);
    return d;
}

// Gives the first field with that caption. An unknown caption yields "", the same as an empty
// field.
std::string Valor(const Campos& campos, const std::string& titulo) {
    for (const auto& [t, e] : campos)
        if (t == titulo) return e->Text();
    return "";
}

}  // namespace

// --- POS card data ---------------------------------------------------------

TfrmDadosPOS::TfrmDadosPOS(ui::Component* owner) : TForm(owner) {
    SetName("frmDadosPOS");
    SetCaption("Informar Dados Cartão POS");
    SetPosition(ui::Position::ScreenCenter);
    SetClientSize(360, 170);
    lblForma = Rotulo(this, "", 12, 10, 330);
    lblValor = Rotulo(this, "", 12, 34, 330);
    Rotulo(this, "Bandeira:", 12, 64);
    cbBandeira = Cria<ui::ComboBox>(this, this, "cbBandeira", 130, 62, 210);
    cbBandeira->SetStyle(ui::ComboStyle::DropDownList);
    // Items are added in service order; the index selected is later applied to BandeirasPOS()
    // again, so the two must not diverge.
    for (const std::string& b : checkout::BandeirasPOS()) cbBandeira->Items().Add(b);
    Rotulo(this, "Autorização:", 12, 96);
    edtCodigo = Cria<ui::Edit>(this, this, "edtCodigo", 130, 94, 210);
    Sim = Cria<ui::Button>(this, this, "Sim", 230, 128, 110, 30);
    Sim->SetCaption("&Confirmar");
    Sim->SetModalResult(ui::mrOk);
    TeclasDeNavegacao(true, true);
    // The reset is done on showing, so the window opens on the first brand with an empty
    // authorisation code.
    OnShow = [this](ui::Component&) {
        cbBandeira->SetItemIndex(0);
        edtCodigo->Clear();
        cbBandeira->SetFocus();
    };
    Criado();
}

// Builds the window on the stack and blocks until it closes. The value and payment form are just
// displayed; the two string references carry the result.
void TfrmDadosPOS::ShowDadosCartaoPOS(ui::Component* owner, std::string& bandeira, std::string& codigo, double valor,
                                      const std::string& forma) {
    TfrmDadosPOS f(owner);
    f.lblForma->SetCaption(forma);
    f.lblValor->SetCaption(sys::FormatFloat("R$ ,0.00", valor));
    if (f.ShowModal() == ui::mrOk) {
        const int i = f.cbBandeira->ItemIndex();
        // With no row selected (index -1) an empty brand name is converted, which keeps the list
        // from being indexed out of range.
        bandeira = checkout::CodigoBandeiraPOS(i >= 0 ? checkout::BandeirasPOS()[static_cast<std::size_t>(i)] : "");
        codigo = f.edtCodigo->Text();
    } else {
        // A closed window still gives the caller a usable pair, so the payment can go on without a
        // brand having been chosen.
        bandeira = "99";
        codigo.clear();
    }
}

// --- supervisor release ----------------------------------------------------

TFrmSenhaLiberaVenda::TFrmSenhaLiberaVenda(ui::Component* owner, checkout::TLiberacao tipo, const std::string& status)
    : TForm(owner) {
    SetName("FrmSenhaLiberaVenda");
    // Any kind other than Venda and Desconto takes the scale-weight caption, so a new TLiberacao
    // value needs its own branch here.
    SetCaption(tipo == checkout::TLiberacao::Venda     ? "Liberar Venda"
               : tipo == checkout::TLiberacao::Desconto ? "Liberar Desconto"
                                                       : "Liberar Peso Balança");
    SetPosition(ui::Position::ScreenCenter);
    SetClientSize(340, 150);
    Rotulo(this, "Supervisor:", 12, 14);
    EdtUsuario = Cria<ui::Edit>(this, this, "EdtUsuario", 130, 12, 190);
    // The supervisor's name is forced to capitals while typing; the password is left as typed.
    EdtUsuario->SetCharCase(ui::CharCase::UpperCase);
    Rotulo(this, "Senha:", 12, 46);
    EdtSenha = Cria<ui::Edit>(this, this, "EdtSenha", 130, 44, 190);
    EdtSenha->SetPasswordChar('*');
    auto* ok = Cria<ui::Button>(this, this, "BtnOk", 210, 80, 110, 30);
    ok->SetCaption("&OK");
    ok->SetModalResult(ui::mrOk);
    ok->SetDefault(true);
    Status = Rotulo(this, status, 12, 122, 310);
    TeclasDeNavegacao(false, true);
    Criado();
}

// Collects a name and password without checking them: that is the caller's job, as PedeLiberacao
// does with Libera. On cancel it returns false and leaves both strings untouched.
bool TFrmSenhaLiberaVenda::Pede(ui::Component* owner, checkout::TLiberacao tipo, const std::string& status,
                                std::string& usuario, std::string& senha) {
    TFrmSenhaLiberaVenda f(owner, tipo, status);
    if (f.ShowModal() != ui::mrOk) return false;
    usuario = f.EdtUsuario->Text();
    senha = f.EdtSenha->Text();
    return true;
}

// --- instalments -----------------------------------------------------------

TFrmDadosCliente::TFrmDadosCliente(ui::Component* owner, TDM& dm) : TForm(owner), Dados(dm), dm_(dm) {
    // The two code fields load Dados, OK confirms and lists the instalments, "&sair" accepts and
    // closes, "&Cancelar" undoes. The caller sets Dados.Tag, calls Mostra and then ShowModal; when
    // the service allows it, the timer goes through the same steps without the cashier.
    SetName("FrmDadosCliente");
    SetCaption("Informações do Cliente");
    SetPosition(ui::Position::ScreenCenter);
    SetClientSize(620, 420);
    Rotulo(this, "Tipo de Venda:", 12, 14);
    EdtCodTPV = Cria<ui::Edit>(this, this, "EdtCodTPV", 130, 12, 60);
    EdtNomeTPV = Cria<ui::Edit>(this, this, "EdtNomeTPV", 200, 12, 400);
    Rotulo(this, "Cliente:", 12, 46);
    EdtCodCli = Cria<ui::Edit>(this, this, "EdtCodCli", 130, 44, 60);
    EdtNomeCli = Cria<ui::Edit>(this, this, "EdtNomeCli", 200, 44, 400);
    Rotulo(this, "Autorizado:", 12, 78);
    EdtAutorizado = Cria<ui::Edit>(this, this, "EdtAutorizado", 130, 76, 470);
    LCredito = Rotulo(this, "", 12, 110, 300);
    Rotulo(this, "Limite:", 12, 138, 60);
    EdtLimite = Cria<ui::CurrencyEdit>(this, this, "EdtLimite", 70, 136, 120);
    Rotulo(this, "Débito:", 210, 138, 60);
    EdtDev = Cria<ui::CurrencyEdit>(this, this, "EdtDev", 270, 136, 120);
    Rotulo(this, "Saldo:", 410, 138, 60);
    EdtSaldo = Cria<ui::CurrencyEdit>(this, this, "EdtSaldo", 470, 136, 130);
    for (auto* e : {EdtLimite, EdtDev, EdtSaldo}) e->SetReadOnly(true);
    GridParcelas = Cria<ui::StringGrid>(this, this, "GridParcelas", 12, 170, 588, 190);
    GridParcelas->SetColCount(4);
    BtnOk = Cria<ui::Button>(this, this, "BtnOk", 260, 374, 110, 32);
    BtnOk->SetCaption("&OK");
    BtnCancelar = Cria<ui::Button>(this, this, "BtnCancelar", 375, 374, 110, 32);
    BtnCancelar->SetCaption("&Cancelar");
    BtnSair = Cria<ui::Button>(this, this, "BtnSair", 490, 374, 110, 32);
    BtnSair->SetCaption("&sair");
    BtnAlterar = Cria<ui::Button>(this, this, "BtnAlterar", 12, 374, 110, 32);
    BtnAlterar->SetCaption("&Alterar");
    BtnExclui = Cria<ui::Button>(this, this, "BtnExclui", 127, 374, 110, 32);
    BtnExclui->SetCaption("&Exclui");
    // p points into Grade, which CarregaParcelas replaces, so it must not be used after the
    // reload. The grid is read again however the dialog ended.
    BtnAlterar->OnClick = [this, &dm](ui::Component&) {
        const checkout::TParcelaReceber* p = ParcelaSelecionada();
        if (!p) return;
        TFrmAlteraParcela f(this, dm, Dados, *p);
        f.ShowModal();
        CarregaParcelas();
    };
    // The two key parts are handed to the service before the reload, which makes p invalid.
    BtnExclui->OnClick = [this](ui::Component&) {
        const checkout::TParcelaReceber* p = ParcelaSelecionada();
        if (!p) return;
        Dados.ExcluiParcela(p->COD_CTR, p->SEQUENCIA_CTR);
        CarregaParcelas();
    };
    {
        // The sale type's look-up shows its own refusals; an empty code is asked for here.
        common::DefinicaoCampoCodigo d;
        d.busca = PeloNome([this](int c) { return Dados.BuscaTipoVenda(c) ? Dados.NomeTipoVenda : std::string(); });
        // Unlike the other code fields of this window, an empty sale type is answered with a
        // message.
        d.vazioSemMensagem = false;
        d.mensagemVazio = "Digite o código do do Tipo de Venda";
        d.mostra = Aviso(dm);
        campoTpv_ = std::make_unique<common::CampoCodigo>(*EdtCodTPV, *EdtNomeTPV, std::move(d));
    }
    {
        // The customer's look-up shows its refusals and the credit figures,
        // and may close the window (too many days overdue).
        common::DefinicaoCampoCodigo d = ConsultaCliente(dm, 0);
        // The figures are drawn before the result is looked at, so a refused customer's credit
        // shows too. Cancela follows when the service asks for the window to close; the empty name
        // then marks the code as not found.
        d.busca = PeloNome([this](int c) {
            const bool ok = Dados.BuscaCliente(c);
            MostraCredito();
            if (Dados.FechaJanela) Cancela();
            return ok ? Dados.Cliente.NOME_CLI : std::string();
        });
        campoCli_ = std::make_unique<common::CampoCodigo>(*EdtCodCli, *EdtNomeCli, std::move(d));
    }
    BtnOk->OnClick = [this](ui::Component&) { Ok(); };
    BtnCancelar->OnClick = [this](ui::Component&) { Cancela(); };
    // Marks the sale as accepted: Confirmado and mrOk go together here, while Cancela sets the
    // opposite pair. The timer closes the window by clicking this button, so both ways out share
    // these steps.
    BtnSair->OnClick = [this](ui::Component&) {
        Dados.Sair();
        Confirmado = true;
        SetModalResult(ui::mrOk);
    };
    tmrFechar = new ui::Timer(this);
    tmrFechar->SetInterval(500);
    // Starts switched off; Mostra turns it on when the service can confirm by itself.
    tmrFechar->SetEnabled(false);
    tmrFechar->OnTimer = [this](ui::Component&) {
        // Switched off first, making it a single shot: the steps below may open messages, and a
        // second tick during one would confirm again.
        tmrFechar->SetEnabled(false);
        // COD_CLI 0 means no customer has been loaded yet, since Mostra just puts the code in the
        // field. ConfirmaSozinho is asked again afterwards because its answer can change once the
        // customer is known.
        if (Dados.Cliente.COD_CLI == 0) campoCli_->Verifica();
        // A customer who needs a supervisor's release waits for the cashier.
        if (!Dados.ConfirmaSozinho()) return;
        // The logged-in user stands as the authoriser of a sale confirmed this way. It is written
        // to the field because Ok reads it from there.
        EdtAutorizado->SetText(dm_.sessao.NomeUsu);
        if (Ok()) BtnSair->Click();
    };
    TeclasDeNavegacao(true, false);
    Criado();
}

// Copies the credit text and figures from Dados.Cliente; nothing is computed here, so it has to
// run after BuscaCliente.
void TFrmDadosCliente::MostraCredito() {
    LCredito->SetCaption(Dados.Cliente.LCredito);
    EdtLimite->SetValue(Dados.Cliente.Limite.ToDouble());
    EdtDev->SetValue(Dados.Cliente.Divida.ToDouble());
    EdtSaldo->SetValue(Dados.Cliente.Saldo.ToDouble());
}

// Fills the window from the sale. Call it after setting Dados.Tag and before ShowModal: the tag
// decides on the edit buttons, and the timer is armed here.
void TFrmDadosCliente::Mostra() {
    const EstadoVenda& v = Venda();
    Confirmado = false;
    // A sale with no type yet (0) starts with type 1; a type of 3 is kept as it is.
    const int tpv = v.CodTipoVenda > 0 ? v.CodTipoVenda : 1;
    EdtCodTPV->SetText(std::to_string(tpv));
    if (Dados.BuscaTipoVenda(tpv)) EdtNomeTPV->SetText(Dados.NomeTipoVenda);
    if (v.CodCliente > 0) EdtCodCli->SetText(std::to_string(v.CodCliente));
    // Both conditions are needed: with Tag 0, as TFrmFormasPagamento sets it, the buttons stay
    // disabled even when the sale allows changes.
    const bool altera = Dados.Tag == 1 && v.PermiteAlterarParcelas;
    BtnAlterar->SetEnabled(altera);
    BtnExclui->SetEnabled(altera);
    tmrFechar->SetEnabled(Dados.ConfirmaSozinho());
}

// Shrinks the window to the customer part for callers that have no instalments to show. The hidden
// controls still exist, so Ok can go on filling the grid.
void TFrmDadosCliente::SemParcelas() {
    for (ui::Control* c : std::initializer_list<ui::Control*>{GridParcelas, BtnAlterar, BtnExclui}) c->SetVisible(false);
    const FatoresTela t = FatoresDaTela();
    const double s = (t.PW + t.PH) / 2;
    // The height scales 373 by the mean of the two screen factors, with 10 added below 90. Factors
    // of 100 and 100 give 373; 80 and 80 give 80 + 10 = 90, that is 335.7, rounded to 336.
    const int altura = static_cast<int>(std::lround((s >= 90 ? s : s + 10) * 373 / 100));
    // The buttons follow the customer's fields up.
    for (ui::Button* b : {BtnOk, BtnCancelar, BtnSair}) b->SetTop(176);
    SetHeight(altura);
}

bool TFrmDadosCliente::Ok() {
    // Copied before Confirma, which takes no arguments and works on what Dados holds.
    Dados.Autorizado = EdtAutorizado->Text();
    // The customer is searched for just when none is loaded. This covers an OK that comes before
    // the code field has done its own check.
    if (Dados.Cliente.COD_CLI == 0 && !Dados.BuscaCliente(Numero(EdtCodCli))) return false;
    if (!Dados.Confirma()) return false;
    // Confirming does not close the window: the instalments are listed for the cashier to see, and
    // the focus waits on the button that ends it.
    CarregaParcelas();
    BtnSair->SetFocus();
    return true;
}

// Reads the instalments again and redraws them under a heading row, so Grade[i] is at row i + 1:
// three instalments take four rows. Call it after any change to them, or ParcelaSelecionada will
// answer from old data.
void TFrmDadosCliente::CarregaParcelas() {
    Grade = Dados.BuscaParcelas();
    GridParcelas->SetColCount(5);
    GridParcelas->SetRowCount(static_cast<int>(Grade.size()) + 1);
    const char* titulos[] = {"Parcela", "Emissão", "Vencimento", "Valor", "Pago"};
    for (int c = 0; c < 5; ++c) GridParcelas->SetCells(c, 0, titulos[c]);
    for (std::size_t i = 0; i < Grade.size(); ++i) {
        const auto& p = Grade[i];
        const int r = static_cast<int>(i) + 1;
        GridParcelas->SetCells(0, r, std::to_string(p.PARCELA_CTR));
        GridParcelas->SetCells(1, r, sys::DateToStr(p.DATA_CTR));
        GridParcelas->SetCells(2, r, sys::DateToStr(p.VENCTO_CTR));
        GridParcelas->SetCells(3, r, sys::FormatCurr(",0.00", p.VALOR_CTR));
        // Paid instalments are marked "S"; the others get an empty cell, which also wipes a mark
        // left by an earlier load.
        GridParcelas->SetCells(4, r, p.Pago ? "S" : "");
    }
    // Skips the headings, so the edit buttons have an instalment to act on at once.
    if (!Grade.empty()) GridParcelas->SetRow(1);
}

// Undoes the heading offset: row 2 gives Grade[1], while row 0 or an empty list gives null. The
// pointer holds until the next CarregaParcelas.
const checkout::TParcelaReceber* TFrmDadosCliente::ParcelaSelecionada() const {
    const int r = GridParcelas->Row() - 1;
    return r >= 0 && r < static_cast<int>(Grade.size()) ? &Grade[static_cast<std::size_t>(r)] : nullptr;
}

// --- one instalment --------------------------------------------------------

TFrmAlteraParcela::TFrmAlteraParcela(ui::Component* owner, TDM& dm, checkout::TDadosCliente& dados,
                                     const checkout::TParcelaReceber& parcela)
    : TForm(owner), dm_(dm), dados_(dados), codCtr_(parcela.COD_CTR), sequencia_(parcela.SEQUENCIA_CTR) {
    // The contract and sequence are copied into members and the fields filled from the parcel
    // here; the reference to it is not kept, so the caller may reload its list afterwards.
    SetName("FrmAlteraParcela");
    SetCaption("Alterar Parcelas");
    SetPosition(ui::Position::ScreenCenter);
    SetClientSize(320, 160);
    Rotulo(this, "Emissão:", 12, 14);
    EdtEmissao = Cria<ui::MaskEdit>(this, this, "EdtEmissao", 130, 12, 100);
    Rotulo(this, "Vencimento:", 12, 46);
    EdtVencimento = Cria<ui::MaskEdit>(this, this, "EdtVencimento", 130, 44, 100);
    Rotulo(this, "Valor:", 12, 78);
    EdtValor = Cria<ui::CurrencyEdit>(this, this, "EdtValor", 130, 76, 100);
    for (ui::MaskEdit* e : {EdtEmissao, EdtVencimento}) {
        e->SetEditMask("99/99/9999;1;_");
        // e is captured by value because the loop variable changes; each field thus checks its own
        // text.
        e->OnExit = [this, e](ui::Component&) {
            sys::TDateTime d;
            const std::string t = e->Text();
            // A date left blank may still hold the mask's characters, so emptiness is judged by
            // the absence of digits. Blank passes here and is left to the check in Ok; a date that
            // does not exist, such as 31 February, brings the focus back.
            if (t.find_first_of("0123456789") == std::string::npos || sys::TryStrToDate(t, d)) return;
            if (dm_.Aviso) dm_.Aviso("Data Inválida", "MVPDV - Aviso", "INFO");
            e->SetFocus();
        };
    }
    EdtEmissao->SetText(sys::DateToStr(parcela.DATA_CTR));
    EdtVencimento->SetText(sys::DateToStr(parcela.VENCTO_CTR));
    EdtValor->SetValue(parcela.VALOR_CTR.ToDouble());
    BtnOk = Cria<ui::Button>(this, this, "BtnOk", 80, 116, 110, 30);
    BtnOk->SetCaption("&Ok");
    BtnOk->OnClick = [this](ui::Component&) { Ok(); };
    BtnSair = Cria<ui::Button>(this, this, "BtnSair", 196, 116, 110, 30);
    BtnSair->SetCaption("&Sair");
    BtnSair->SetModalResult(ui::mrCancel);
    TeclasDeNavegacao(true, true);
    OnShow = [this](ui::Component&) { EdtEmissao->SetFocus(); };
    Criado();
}

// Checks once to place the focus and then calls the save, which runs even after a refusal because
// it is what shows the message. The window closes when the save succeeds.
bool TFrmAlteraParcela::Ok() {
    const Currency valor = Currency::FromDouble(EdtValor->Value());
    const std::string emissao = EdtEmissao->Text(), vencimento = EdtVencimento->Text();
    const std::string recusa = checkout::VerificaAlteracaoParcela(valor, emissao, vencimento);
    if (!recusa.empty()) {
        // The field the refusal names takes the focus; the save shows the message.
        ui::Control* campo = EdtEmissao;
        // The zero value is tested first, then the text about the due date; any other refusal
        // points at the issue date. The comparison uses the exact message of
        // VerificaAlteracaoParcela, so the two texts must change together.
        if (valor == Currency()) campo = EdtValor;
        else if (recusa == "Digite a data de vencimento") campo = EdtVencimento;
        campo->SetFocus();
    }
    if (!dados_.AlteraParcela(codCtr_, sequencia_, emissao, vencimento, valor)) return false;
    SetModalResult(ui::mrOk);
    return true;
}

// Undoes the work in the service before closing. The customer lookup calls it too, when the
// service wants the window shut.
void TFrmDadosCliente::Cancela() {
    Dados.Cancela();
    Confirmado = false;
    SetModalResult(ui::mrCancel);
}

// --- cheques ---------------------------------------------------------------

TFrmLancCheques::TFrmLancCheques(ui::Component* owner, TDM& dm, int codVenda, Currency valor, int codCliente)
    : TForm(owner), Lanc(dm) {
    // The service saves and lists by this sale, so it is set before any handler can run.
    Lanc.CodVenda = codVenda;
    SetName("FrmLancCheques");
    SetCaption("Lançamento dos Cheques");
    SetPosition(ui::Position::ScreenCenter);
    SetClientSize(640, 440);
    struct Campo {
        // Points at the form's own member, so the loop below can store each new control where the
        // other methods expect it.
        ui::Edit** edit;
        const char *nome, *rotulo;
        int x, y, w;
    };
    const Campo campos[] = {
        {&EdtCodCliente, "EdtCodCliente", "Cliente:", 110, 12, 60},   {&EdtNomeCliente, "EdtNomeCliente", "", 180, 12, 440},
        {&EdtCodEmitente, "EdtCodEmitente", "Emitente:", 110, 42, 60}, {&EdtNomeEmitente, "EdtNomeEmitente", "", 180, 42, 440},
        {&EdtCodBanco, "EdtCodBanco", "Banco:", 110, 72, 60},          {&EdtNomeBanco, "EdtNomeBanco", "", 180, 72, 440},
        {&EdtAgencia, "EdtAgencia", "Agência:", 110, 102, 100},       {&EdtConta, "EdtConta", "Conta:", 300, 102, 120},
        {&EdtNumero, "EdtNumero", "Número:", 500, 102, 120},          {&EdtDias, "EdtDias", "Dias:", 110, 132, 60},
        {&EdtObs, "EdtObs", "Obs.:", 110, 162, 510},
    };
    for (const Campo& c : campos) {
        // Name fields have an empty caption and get no label. The others have it 90 pixels to the
        // left: a field at x 110 is labelled at 20.
        if (*c.rotulo) Rotulo(this, c.rotulo, c.x - 90, c.y + 2, 88);
        *c.edit = Cria<ui::Edit>(this, this, c.nome, c.x, c.y, c.w);
    }
    common::SoDigitos(*EdtDias);
    for (auto* e : {EdtAgencia, EdtConta, EdtNumero}) e->SetMaxLength(10);
    EdtObs->SetMaxLength(50);
    Rotulo(this, "Valor:", 300, 134, 60);
    EdtValor = Cria<ui::CurrencyEdit>(this, this, "EdtValor", 360, 132, 120);
    EdtValor->SetValue(valor.ToDouble());
    // Customer and issuer both start as the sale's customer, the usual case of someone paying with
    // their own cheque; the issuer can be changed separately.
    EdtCodCliente->SetText(std::to_string(codCliente));
    EdtCodEmitente->SetText(std::to_string(codCliente));
    Grid = Cria<ui::StringGrid>(this, this, "Grid", 12, 196, 616, 190);
    Grid->SetColCount(4);
    BtnOk = Cria<ui::Button>(this, this, "BtnOk", 400, 398, 110, 32);
    BtnOk->SetCaption("&OK");
    BtnSair = Cria<ui::Button>(this, this, "BtnSair", 518, 398, 110, 32);
    BtnSair->SetCaption("&Sair");
    // Closing gives mrOk because each OK records its cheque at once and nothing is pending here.
    BtnSair->SetModalResult(ui::mrOk);
    // The cheque service shows its own refusals; leaving for "&Sair" checks nothing.
    const auto campo = [this, &dm](ui::Edit* cod, ui::Edit* nome, int tag, std::function<std::string(int)> busca) {
        // Tag 0 means a field without a lookup window, as for the bank. Customer and issuer use
        // the same lookup with tags 4 and 5, so a choice reaches the field that asked for it.
        common::DefinicaoCampoCodigo d = tag ? ConsultaCliente(dm, tag) : common::DefinicaoCampoCodigo{};
        d.busca = PeloNome(std::move(busca));
        d.mostra = Aviso(dm);
        d.semVerificar = [this] { return ActiveControl() == BtnSair; };
        return std::make_unique<common::CampoCodigo>(*cod, *nome, std::move(d));
    };
    // The flag tells the service which of the two roles is being looked up: false for the
    // customer, true for the issuer.
    campoCliente_ = campo(EdtCodCliente, EdtNomeCliente, 4, [this](int c) { return Lanc.NomeCliente(c, false); });
    campoEmitente_ = campo(EdtCodEmitente, EdtNomeEmitente, 5, [this](int c) { return Lanc.NomeCliente(c, true); });
    campoBanco_ = campo(EdtCodBanco, EdtNomeBanco, 0, [this](int c) { return Lanc.NomeBanco(c); });
    BtnOk->OnClick = [this](ui::Component&) { Ok(); };
    TeclasDeNavegacao(true, true);
    Criado();
}

// Gathers the fields into one cheque, saves it and prepares the window for the next. Customer and
// issuer are left filled, as a series of cheques tends to share them.
bool TFrmLancCheques::Ok() {
    checkout::TCheque c;
    c.COD_CLI = Numero(EdtCodCliente);
    c.COD_EMITENTE = Numero(EdtCodEmitente);
    c.COD_BANCO = Numero(EdtCodBanco);
    c.AGENCIA_CHE = EdtAgencia->Text();
    c.CONTA_CHE = EdtConta->Text();
    c.NUMERO_CHE = EdtNumero->Text();
    c.OBS_CHE = EdtObs->Text();
    c.EMISSAO_CHE = sys::Date();
    // The due date comes from the number of days and today's date; a blank field counts as 0 days.
    c.VENCTO_CHE = checkout::TLancCheques::Vencimento(Numero(EdtDias), sys::Date());
    c.VALOR_CHE = Currency::FromDouble(EdtValor->Value());
    // The names shown travel with the codes, taken from the fields that the lookups filled.
    c.DESC_CLI = EdtNomeCliente->Text();
    c.DESC_EMI = EdtNomeEmitente->Text();
    c.DESC_BANCO = EdtNomeBanco->Text();
    // A positive result from Grava is what counts as saved, and the caller gets just that.
    const bool ok = Lanc.Grava(c) > 0;
    for (auto* e : {EdtCodBanco, EdtNomeBanco, EdtAgencia, EdtConta, EdtNumero, EdtDias, EdtObs}) e->Clear();
    EdtValor->SetValue(0);
    Recarrega();
    EdtDias->SetFocus();
    return ok;
}

// Lists the sale's cheques from row 0, with no headings of its own. The list is local, so nothing
// else may rely on a row number of this grid.
void TFrmLancCheques::Recarrega() {
    const auto cheques = Lanc.ChequesDaVenda();
    Grid->SetRowCount(static_cast<int>(cheques.size()));
    for (std::size_t i = 0; i < cheques.size(); ++i) {
        const int r = static_cast<int>(i);
        Grid->SetCells(0, r, std::to_string(cheques[i].COD_CHE));
        Grid->SetCells(1, r, cheques[i].NUMERO_CHE);
        Grid->SetCells(2, r, sys::FormatDateTime("dd/mm/yyyy", cheques[i].VENCTO_CHE));
        Grid->SetCells(3, r, sys::FormatCurr(",0.00", cheques[i].VALOR_CHE));
    }
}

// --- card receivables --------------------------------------------------------

TFrmConsAdmCartaoCredito::TFrmConsAdmCartaoCredito(ui::Component* owner, checkout::TDadosAdm& adm)
    : TForm(owner), adm_(adm) {
    SetName("FrmConsAdmCartaoCredito");
    SetCaption("Consulta Bandeiras de Cartão");
    SetPosition(ui::Position::ScreenCenter);
    SetClientSize(560, 380);
    ComboCons = Cria<ui::ComboBox>(this, this, "ComboCons", 12, 12, 130);
    ComboCons->SetStyle(ui::ComboStyle::DropDownList);
    // The order of these captions is the one Pesquisa decodes by index.
    for (const char* k : {"Palavra Chave", "Nome", "Código"}) ComboCons->Items().Add(k);
    ComboCons->SetItemIndex(0);
    EdtCons = Cria<ui::Edit>(this, this, "EdtCons", 150, 12, 290);
    auto* ok = Cria<ui::Button>(this, this, "BtnOk", 448, 10, 100, 26);
    ok->SetCaption("&OK");
    ok->OnClick = [this](ui::Component&) { Pesquisa(); };
    Grid = Cria<ui::StringGrid>(this, this, "Grid", 12, 44, 536, 280);
    Grid->SetColCount(3);
    Grid->SetColWidths(0, 70);
    Grid->SetColWidths(1, 330);
    Grid->SetColWidths(2, 120);
    BtnLocalizar = Cria<ui::Button>(this, this, "BtnLocalizar", 320, 336, 110, 32);
    BtnLocalizar->SetCaption("&Localizar");
    // Nothing can be chosen until a search has brought rows; Pesquisa switches this button on and
    // off.
    BtnLocalizar->SetEnabled(false);
    BtnLocalizar->OnClick = [this](ui::Component&) { Escolhe(); };
    auto* sair = Cria<ui::Button>(this, this, "BtnSair", 438, 336, 110, 32);
    sair->SetCaption("&Sair");
    sair->SetModalResult(ui::mrCancel);
    // Enter in the search text does the same as the OK button beside it.
    EdtCons->OnKeyDown = [this](ui::Component&, ui::Word& k, ui::ShiftState) {
        if (k == ui::VK_RETURN) Pesquisa();
    };
    Grid->OnDblClick = [this](ui::Component&) { Escolhe(); };
    TeclasDeNavegacao(false, true);
    Criado();
}

// Searches and redraws the grid from Linhas, row for row. A failed search is reported and leaves
// both the former rows and the grid in place, still matching.
void TFrmConsAdmCartaoCredito::Pesquisa() {
    const int i = ComboCons->ItemIndex();
    const std::string tipo = i == 1 ? "Nome" : i == 2 ? "Código" : "Palavra Chave";
    try {
        Linhas = adm_.PesquisaBandeiras(tipo, EdtCons->Text());
    } catch (const std::exception& e) {
        common::MensagemDialogo(std::string("Erro ao buscar as bandeiras\r") + e.what(), "MVPDV - Erro", "ERRO");
        return;
    }
    Grid->SetRowCount(static_cast<int>(Linhas.size()));
    for (std::size_t k = 0; k < Linhas.size(); ++k) {
        const int r = static_cast<int>(k);
        // Columns are code, description and type, in the widths set by the constructor; there are
        // no headings, so row k is Linhas[k].
        Grid->SetCells(0, r, std::to_string(Linhas[k].CODIGO));
        Grid->SetCells(1, r, Linhas[k].DESCRICAO);
        Grid->SetCells(2, r, Linhas[k].Tipo);
        // Brands no longer in use stand out in red.
        Grid->SetRowColor(r, Linhas[k].Ativo ? std::nullopt : std::optional<ui::TColor>(ui::clRed));
    }
    // An empty result disables the choice and leaves the focus in the search, ready for another
    // try. With rows, the first is selected so that it can be chosen straight away.
    BtnLocalizar->SetEnabled(!Linhas.empty());
    if (!Linhas.empty()) {
        Grid->SetRow(0);
        Grid->SetFocus();
    }
}

// Passes the selected brand to whoever opened the lookup and closes. A row out of range or a
// refused brand ends it early, with the window still open.
void TFrmConsAdmCartaoCredito::Escolhe() {
    const int r = Grid->Row();
    if (r < 0 || r >= static_cast<int>(Linhas.size())) return;
    const checkout::TBandeira& b = Linhas[static_cast<std::size_t>(r)];
    if (!adm_.EscolheBandeira(b)) return;  // "Bandeira desativada": the lookup stays
    // The tag tells apart fields that use the same lookup. With no receiver registered the window
    // closes all the same.
    if (const common::Receptor* rec = common::ReceptoresDe("FrmConsAdmCartaoCredito").Busca(Tag()))
        (*rec)(common::Escolha{std::to_string(b.CODIGO), b.DESCRICAO, {}});
    SetModalResult(ui::mrOk);
}

// Holds the card service by value and proposes the amount it is given. The code-field callbacks
// capture this form and its Adm, so they depend on the form being alive.
TFrmDadosAdm::TFrmDadosAdm(ui::Component* owner, TDM& dm, Currency valor) : TForm(owner), Adm(dm) {
    SetName("FrmDadosAdm");
    SetCaption("Cartão");
    SetPosition(ui::Position::ScreenCenter);
    SetClientSize(480, 220);
    Rotulo(this, "Bandeira:", 12, 14);
    EdtCodBandeira = Cria<ui::Edit>(this, this, "EdtCodBandeira", 130, 12, 60);
    EdtNomeBandeira = Cria<ui::Edit>(this, this, "EdtNomeBandeira", 200, 12, 260);
    Rotulo(this, "Tipo:", 12, 44);
    EdtTipo = Cria<ui::Edit>(this, this, "EdtTipo", 130, 42, 160);
    Rotulo(this, "Valor:", 12, 74);
    EdtValor = Cria<ui::CurrencyEdit>(this, this, "EdtValor", 130, 72, 160);
    EdtValor->SetValue(valor.ToDouble());
    Rotulo(this, "Parcelas:", 12, 104);
    EdtParcelamento = Cria<ui::Edit>(this, this, "EdtParcelamento", 130, 102, 60);
    EdtParcelamento->SetText("1");
    Rotulo(this, "Cliente:", 12, 134);
    EdtCodCli = Cria<ui::Edit>(this, this, "EdtCodCli", 130, 132, 60);
    EdtTipo->SetReadOnly(true);
    BtnOk = Cria<ui::Button>(this, this, "BtnOk", 240, 176, 110, 32);
    BtnOk->SetCaption("&OK");
    BtnSair = Cria<ui::Button>(this, this, "BtnSair", 358, 176, 110, 32);
    BtnSair->SetCaption("&Sair");
    // Leaving is mrOk: the rows were saved by each OK, and the closing step is done by OnClose.
    BtnSair->SetModalResult(ui::mrOk);
    {
        // The brand service shows its own refusals; the type goes with the name.
        common::DefinicaoCampoCodigo d;
        // The search loads Adm.Bandeira, then returns its description; the type shown by aoAchar
        // comes from that same record.
        d.busca = PeloNome([this](int c) { return Adm.BuscaBandeira(c) ? Adm.Bandeira.DESCRICAO : std::string(); });
        d.mostra = Aviso(dm);
        // On the way to "&Sair" the code is not checked, so an unfinished brand does not hold the
        // cashier in the window.
        d.semVerificar = [this] { return ActiveControl() == BtnSair; };
        d.aoAchar = [this](const common::CodigoAchado&) { EdtTipo->SetText(Adm.Bandeira.Tipo); };
        d.aoLimpar = [this] { EdtTipo->Clear(); };
        // F2: the brand lookup; the choice fills the brand and the value takes the focus.
        d.consulta = "FrmConsAdmCartaoCredito";
        d.tag = 9;
        d.criaConsulta = [this] {
            // Sharing Adm lets the lookup's choice act on the service that this form saves with.
            // The tag must match the definition's, as Escolhe looks for the receiver with it.
            auto* c = new TFrmConsAdmCartaoCredito(nullptr, Adm);
            c->SetTag(9);
            return c;
        };
        d.focoAposConsulta = EdtValor;
        campoBandeira_ = std::make_unique<common::CampoCodigo>(*EdtCodBandeira, *EdtNomeBandeira, std::move(d));
    }
    // The customer is only typed or chosen (the sale takes it on closing).
    campoCli_ = std::make_unique<common::CampoCodigo>(*EdtCodCli, ConsultaCliente(dm, 9));
    BtnOk->OnClick = [this](ui::Component&) { Ok(); };
    // Tied to closing and not to a button, so the customer code is handed over whichever way the
    // window is left. A blank code is passed as 0.
    OnClose = [this](ui::Component&, ui::CloseAction&) { Adm.Fecha(Numero(EdtCodCli)); };
    TeclasDeNavegacao(true, true);
    Criado();
}

// Verifies, refreshes the brand if needed and records the instalments. On false the typed data
// stays for correction.
bool TFrmDadosAdm::Ok() {
    const Currency valor = Currency::FromDouble(EdtValor->Value());
    const std::string erro = Adm.Verifica(EdtCodBandeira->Text(), EdtCodCli->Text(), valor, EdtParcelamento->Text());
    if (!erro.empty()) {
        common::MensagemDialogo(erro, "MVPDV - Aviso", "INFO");
        return false;
    }
    // The rows take the brand the code names now, never one looked up before it changed.
    if (Adm.Bandeira.CODIGO != campoBandeira_->Inteiro() && !campoBandeira_->Verifica()) return false;
    // Grava is given no brand: it works with the one in Adm, which is why the code and
    // Adm.Bandeira are matched just above.
    Adm.Grava(Numero(EdtCodCli), valor, Numero(EdtParcelamento));
    // The customer is not cleared, since the next card belongs to the same sale.
    for (auto* e : {EdtCodBandeira, EdtNomeBandeira, EdtTipo}) e->Clear();
    EdtValor->SetValue(0);
    EdtParcelamento->SetText("1");
    EdtCodBandeira->SetFocus();
    return true;
}

// --- change, split payment, other currencies --------------------------------

TfrmTroco::TfrmTroco(ui::Component* owner, double troco) : TForm(owner) {
    SetName("frmTroco");
    SetCaption("Troco");
    SetPosition(ui::Position::ScreenCenter);
    SetClientSize(360, 330);
    Mostra = Cria<ui::Label>(this, this, "Mostra", 12, 10, 336, 40);
    Mostra->SetCaption("R$ " + sys::FormatFloat("###,##0.00", troco));
    Notas = Cria<ui::Memo>(this, this, "Notas", 12, 56, 336, 230);
    Notas->SetReadOnly(true);
    checkout::TCalculaTroco ct;
    // The breakdown is computed once, in the constructor; the window shows a fixed amount and
    // never recalculates it.
    ct.CalcularTroco(troco);
    std::string texto;
    // One line for each denomination. Two notes of 50 read "X 2  R$ 50"; three coins of 10 read "X
    // 3  10 centavo(s)".
    for (const auto& l : ct.DBtroco)
        texto += "X " + std::to_string(l.QUANT) + "  " +
                 (l.TIPO == "N" ? "R$ " + std::to_string(l.VALOR) : std::to_string(l.VALOR) + " centavo(s)") + "\n";
    Notas->SetText(texto);
    Rotulo(this, "( ALT + M ) Menu Fiscal", 12, 296, 336);
    TeclasDeNavegacao(false, true);
    OnKeyPress = [this](ui::Component&, char32_t& k) {
        // 13 is Enter, so the cashier can dismiss the change with the key already in use.
        if (k == 13) Close();
    };
    Criado();
}

// Blocks until the window is closed; in a split payment the next person is therefore not asked
// before the change has been seen.
void TfrmTroco::Mostrar(ui::Component* owner, double troco) {
    TfrmTroco t(owner, troco);
    t.ShowModal();
}

// Works in two stages: first the number of people, then one amount after another until the
// division is complete. Amounts are paid into the caller's TFechaVenda as they come, so that
// object must outlive the window.
TfrmDivide::TfrmDivide(ui::Component* owner, checkout::TFechaVenda& fechamento, Currency total)
    : TForm(owner), fv_(fechamento), total_(total) {
    SetName("frmDivide");
    SetCaption("Divide Pagamentos");
    SetPosition(ui::Position::ScreenCenter);
    SetClientSize(340, 170);
    Rotulo(this, "Pessoas:", 12, 14);
    edtNumPessoas = Cria<ui::Edit>(this, this, "edtNumPessoas", 150, 12, 80);
    common::SoDigitos(*edtNumPessoas);
    edtNumPessoas->SetText("1");
    Rotulo(this, "Total por pessoa:", 12, 46, 130);
    edtTotal = Cria<ui::CurrencyEdit>(this, this, "edtTotal", 150, 44, 170);
    edtTotal->SetReadOnly(true);
    edtTotal->SetValue(total.ToDouble());
    lblPessoa = Rotulo(this, "Pessoa 1", 12, 78);
    edtRecebido = Cria<ui::CurrencyEdit>(this, this, "edtRecebido", 150, 76, 170);
    // Locked until Pessoas accepts a number, as Recebe needs a division already started.
    edtRecebido->SetEnabled(false);
    edtNumPessoas->OnKeyDown = [this](ui::Component&, ui::Word& k, ui::ShiftState) {
        if (k == ui::VK_RETURN) Pessoas();
    };
    edtRecebido->OnKeyDown = [this](ui::Component&, ui::Word& k, ui::ShiftState) {
        if (k == ui::VK_RETURN) Recebe();
    };
    TeclasDeNavegacao(false, true);
    Criado();
}

// Starts the division. A number that Inicia refuses goes back to 1 and the stage does not change;
// for example a blank field, read as 0, if the service rejects it.
void TfrmDivide::Pessoas() {
    if (!Divisao.Inicia(total_, Numero(edtNumPessoas))) {
        edtNumPessoas->SetText("1");
        return;
    }
    // Locked from here on: restarting the division after someone has paid would not match the cash
    // already recorded.
    edtNumPessoas->SetEnabled(false);
    edtTotal->SetValue(Divisao.TotalPessoa().ToDouble());
    edtRecebido->SetEnabled(true);
    edtRecebido->SetValue(0);
    edtRecebido->SetFocus();
}

// Takes one person's amount: the division judges it first, and just an accepted amount is paid.
// The order matters, because a refused value must not reach the sale.
void TfrmDivide::Recebe() {
    const Currency recebido = Currency::FromDouble(edtRecebido->Value());
    const auto r = Divisao.Recebe(recebido);
    if (!r.Aceito) {
        common::MensagemDialogo(r.Mensagem, "Divisão", "INFO");
        return;
    }
    // The full amount handed over is passed on, not the share; the change is shown separately
    // below.
    fv_.PagaEmDinheiro(recebido);
    if (r.Troco > Currency()) TfrmTroco::Mostrar(this, r.Troco.ToDouble());
    edtRecebido->SetValue(0);
    lblPessoa->SetCaption("Pessoa " + std::to_string(Divisao.NumPag() + 1));
    // The window closes by itself after the last person; otherwise the share is read again, since
    // it can differ from one person to the next.
    if (Divisao.Terminou()) Close();
    else if (!Divisao.Terminou()) edtTotal->SetValue(Divisao.TotalPessoa().ToDouble());
}

// Keeps one list of currencies, read once here. The combo, both label vectors and moedas_ use the
// same index, so they have to be filled in the same order.
TfrmMoedas::TfrmMoedas(ui::Component* owner, checkout::TFechaVenda& fechamento) : TForm(owner), fv_(fechamento) {
    SetName("pnlMoedas");
    SetCaption("Selecione a Moeda de Pagamento");
    SetPosition(ui::Position::ScreenCenter);
    SetClientSize(360, 170);
    cbbMoedas = Cria<ui::ComboBox>(this, this, "cbbMoedas", 12, 12, 336);
    cbbMoedas->SetStyle(ui::ComboStyle::DropDownList);
    lblFalta = Rotulo(this, "", 12, 44, 336);
    edtValor = Cria<ui::CurrencyEdit>(this, this, "edtValor", 12, 76, 200);
    auto* paga = Cria<ui::Button>(this, this, "btnPagamentoMoedas", 220, 74, 128, 28);
    paga->SetCaption("Efetua Pagamento");
    paga->OnClick = [this](ui::Component&) { Paga(); };
    moedas_ = fv_.Moedas();
    for (const auto& m : moedas_) cbbMoedas->Items().Add(m.DESCRICAO);
    int y = 112;
    for (const auto& m : moedas_) {
        std::string nome;
        // Component names can't hold spaces or symbols, so just letters and digits are kept: "US$
        // 2" becomes "US2".
        for (char c : m.DESCRICAO)
            if (std::isalnum(static_cast<unsigned char>(c))) nome += c;
        auto* d = Rotulo(this, m.DESCRICAO, 12, y, 200);
        d->SetName("lblDescMoeda" + nome);
        auto* v = Rotulo(this, "", 220, y, 128);
        v->SetName("lblValorMoeda" + nome);
        v->SetAlignment(ui::Alignment::RightJustify);
        lblDescMoeda.push_back(d);
        lblValorMoeda.push_back(v);
        // One line of 22 pixels per currency from 112 on. Three currencies sit at 112, 134 and 156
        // and leave y at 178, which makes the window 190 high.
        y += 22;
    }
    SetClientSize(360, y + 12);
    cbbMoedas->OnChange = [this](ui::Component&) { Atualiza(); };
    cbbMoedas->OnKeyDown = [this](ui::Component&, ui::Word& k, ui::ShiftState) {
        const int i = cbbMoedas->ItemIndex();
        // Enter on a currency proposes the whole amount still due in it, which the cashier may
        // lower for a part payment.
        if (k == ui::VK_RETURN && i >= 0)
            edtValor->SetValue(fv_.FaltaEmMoeda(moedas_[static_cast<std::size_t>(i)]).ToDouble());
    };
    TeclasDeNavegacao(false, true);
    OnShow = [this](ui::Component&) {
        // The selection comes before Atualiza, which would otherwise stop at index -1 and leave
        // the prefix and the amount due unset. With no currencies it stays unselected.
        if (!moedas_.empty()) cbbMoedas->SetItemIndex(0);
        edtValor->SetValue(0);
        Atualiza();
        cbbMoedas->SetFocus();
    };
    Criado();
}

// Recomputes the amount due in every currency, as a payment in one lowers them all, then updates
// the text of the selected one.
void TfrmMoedas::Atualiza() {
    for (std::size_t k = 0; k < moedas_.size(); ++k)
        lblValorMoeda[k]->SetCaption(sys::FormatCurr("0.00", fv_.FaltaEmMoeda(moedas_[k])));
    const int i = cbbMoedas->ItemIndex();
    if (i < 0) return;
    const auto& m = moedas_[static_cast<std::size_t>(i)];
    // The first three characters of the description serve as the prefix: "Dolar" shows as "Dol ".
    edtValor->SetDisplayPrefix(util::Copy(m.DESCRICAO, 1, 3) + " ");
    lblFalta->SetCaption(m.DESCRICAO + ": " + sys::FormatCurr("0.00", fv_.FaltaEmMoeda(m)));
}

// Pays the typed amount in the selected currency and refreshes the amounts due. The window stays
// open, so the rest can be paid in another currency.
void TfrmMoedas::Paga() {
    const int i = cbbMoedas->ItemIndex();
    if (i < 0) return;
    fv_.PagaEmMoeda(moedas_[static_cast<std::size_t>(i)], Currency::FromDouble(edtValor->Value()));
    edtValor->SetValue(0);
    Atualiza();
}

// --- customer lookup, coupon consumer, situation, payment forms -----------

TFrmConsCli::TFrmConsCli(ui::Component* owner, TDM& dm, int tag) : TForm(owner), Consulta(dm) {
    // The tag is given at construction because the service and the receiver lookup both use it; a
    // later change has to be made on Consulta.Tag.
    Consulta.Tag = tag;
    SetName("FrmConsCli");
    SetCaption("Consulta de Cliente");
    SetPosition(ui::Position::ScreenCenter);
    SetClientSize(640, 420);
    ComboCons = Cria<ui::ComboBox>(this, this, "ComboCons", 12, 12, 120);
    ComboCons->SetStyle(ui::ComboStyle::DropDownList);
    for (const char* k : {"Código", "Nome", "CPF/CNPJ"}) ComboCons->Items().Add(k);
    // Opens on "Nome", the same criterion Pesquisa falls back to.
    ComboCons->SetItemIndex(1);
    EdtCons = Cria<ui::Edit>(this, this, "EdtCons", 140, 12, 380);
    auto* ok = Cria<ui::Button>(this, this, "BtnOk", 528, 10, 100, 26);
    ok->SetCaption("&OK");
    ok->OnClick = [this](ui::Component&) { Pesquisa(); };
    Grid = Cria<ui::StringGrid>(this, this, "Grid", 12, 44, 616, 320);
    Grid->SetColCount(3);
    Grid->SetColWidths(0, 70);
    Grid->SetColWidths(1, 380);
    Grid->SetColWidths(2, 150);
    BtnLocalizar = Cria<ui::Button>(this, this, "BtnLocalizar", 400, 376, 110, 32);
    BtnLocalizar->SetCaption("&Localizar");
    BtnLocalizar->SetEnabled(false);
    BtnLocalizar->OnClick = [this](ui::Component&) { Escolhe(); };
    auto* sair = Cria<ui::Button>(this, this, "BtnSair", 518, 376, 110, 32);
    sair->SetCaption("&Sair");
    sair->SetModalResult(ui::mrCancel);
    Rotulo(this, "( ALT + M ) Menu Fiscal", 12, 384, 300);
    EdtCons->OnKeyDown = [this](ui::Component&, ui::Word& k, ui::ShiftState) {
        if (k == ui::VK_RETURN) Pesquisa();
    };
    Grid->OnDblClick = [this](ui::Component&) { Escolhe(); };
    TeclasDeNavegacao(false, true);
    Criado();
}

// Runs the search in the service and copies its rows to the grid. When the service returns false
// the grid is left as it was.
void TFrmConsCli::Pesquisa() {
    const int i = ComboCons->ItemIndex();
    // 0 is the code, 2 the CPF/CNPJ; 1 and no selection both mean the name.
    const std::string combo = i == 0 ? "Código" : i == 2 ? "CPF/CNPJ" : "Nome";
    if (!Consulta.Pesquisa(combo, EdtCons->Text())) return;
    const auto& l = Consulta.Linhas;
    Grid->SetRowCount(static_cast<int>(l.size()));
    for (std::size_t k = 0; k < l.size(); ++k) {
        const int r = static_cast<int>(k);
        Grid->SetCells(0, r, std::to_string(l[k].COD_CLI));
        // The blocked mark exists just in the grid text; Escolhe reads the name from Linhas, so
        // the mark does not end up in the sale.
        Grid->SetCells(1, r, l[k].NOME_CLI + (l[k].Bloqueado ? "  (BLOQUEADO)" : ""));
        Grid->SetCells(2, r, l[k].CNPJ_CLI);
    }
    // The button follows the result, and the first row is selected for an immediate choice.
    BtnLocalizar->SetEnabled(!l.empty());
    if (!l.empty()) {
        Grid->SetRow(0);
        Grid->SetFocus();
    }
}

// Delivers the selected customer in two ways, to the AoEscolher callback and to the receiver
// registered for the tag, and either may be absent. If PodeEscolher refuses, the window stays
// open.
void TFrmConsCli::Escolhe() {
    const int r = Grid->Row();
    if (r < 0 || r >= static_cast<int>(Consulta.Linhas.size())) return;
    const auto& c = Consulta.Linhas[static_cast<std::size_t>(r)];
    if (!Consulta.PodeEscolher(c)) return;
    if (AoEscolher) AoEscolher(c);
    // Besides code and name, the receiver gets the credit type, cheque limit and sale note.
    // TFrmConsCheque reads them by these exact keys with at(), which throws on a missing one.
    if (const common::Receptor* r = common::ReceptoresDe("FrmConsCli").Busca(Consulta.Tag))
        (*r)(common::Escolha{std::to_string(c.COD_CLI), c.NOME_CLI,
                             {{"TIPO_CREDITO_CLI", c.TIPO_CREDITO_CLI},
                              {"LIMITE_CHEQUE", c.LIMITE_CHEQUE.ToString()},
                              {"OBS_VENDA", c.OBS_VENDA}}});
    SetModalResult(ui::mrOk);
}

// Opens the lookup for plain edits with no code field behind them. The callback captures by
// reference, which holds because ShowModal returns before the locals go. nome may be null; codigo
// may not.
void TFrmConsCli::Abre(ui::Component* owner, TDM& dm, int tag, ui::Edit* codigo, ui::Edit* nome) {
    TFrmConsCli f(owner, dm, tag);
    f.AoEscolher = [&](const checkout::TClienteConsulta& c) {
        codigo->SetText(std::to_string(c.COD_CLI));
        if (nome) nome->SetText(c.NOME_CLI);
    };
    f.ShowModal();
}

TFrmDadosClienteECF::TFrmDadosClienteECF(ui::Component* owner, TDM& dm, TProcedimentosFiscais& fiscal)
    : TForm(owner), fiscal_(fiscal) {
    SetName("FrmDadosClienteECF");
    SetCaption("Dados do Cliente [ECF]");
    SetPosition(ui::Position::ScreenCenter);
    SetClientSize(520, 160);
    Rotulo(this, "Nome:", 12, 14, 80);
    EdtNome = Cria<ui::Edit>(this, this, "EdtNome", 100, 12, 400);
    Rotulo(this, "Endereço:", 12, 44, 80);
    EdtEnd = Cria<ui::Edit>(this, this, "EdtEnd", 100, 42, 400);
    Rotulo(this, "CPF/CNPJ:", 12, 74, 80);
    EdtCNPJ = Cria<ui::Edit>(this, this, "EdtCNPJ", 100, 72, 200);
    Gravar = Cria<ui::Button>(this, this, "Gravar", 390, 112, 110, 32);
    Gravar->SetCaption("Gravar");
    Gravar->OnClick = [this](ui::Component&) { Grava(); };
    // The customer of the sale, or the consumer already kept for the coupon.
    const EstadoVenda& v = Venda();
    // Name and address come from the customer's record, while the document prefers one already
    // given for this coupon. The fields can be edited, and it is their text that Grava keeps.
    const std::string nomeCli = dm.RetornaStringTabela("NOME_CLI", "CLIENTE", "COD_CLI", v.CodCliente);
    EdtNome->SetText(nomeCli);
    EdtEnd->SetText(dm.RetornaStringTabela("ENDRES_CLI", "CLIENTE", "COD_CLI", v.CodCliente) + " - " +
                    dm.RetornaStringTabela("CIDRES_CLI", "CLIENTE", "COD_CLI", v.CodCliente) + "- " +
                    dm.RetornaStringTabela("ESTRES_CLI", "CLIENTE", "COD_CLI", v.CodCliente));
    const std::string guardado = v.DadosConsumidor.Documento;
    EdtCNPJ->SetText(!guardado.empty() ? guardado
                                       : dm.RetornaStringTabela("CNPJ_CLI", "CLIENTE", "COD_CLI", v.CodCliente));
    TeclasDeNavegacao(true, true);
    Criado();
}

// Stores the consumer in the open sale and then informs the fiscal side. An invalid document stops
// before anything is written, so the sale keeps its earlier data.
bool TFrmDadosClienteECF::Grava() {
    const std::string erro = checkout::VerificaConsumidor(EdtCNPJ->Text());
    if (!erro.empty()) {
        common::MensagemDialogo(erro, "MVPDV - Aviso", "INFO");
        EdtCNPJ->SetFocus();
        return false;
    }
    TDadosConsumidor& c = Venda().DadosConsumidor;
    c.Nome = util::Trim(EdtNome->Text());
    c.Endereco = util::Trim(EdtEnd->Text());
    c.Documento = util::Trim(EdtCNPJ->Text());
    // Takes the trimmed values already stored in c, so the sale and the fiscal side receive the
    // same text.
    fiscal_.AtualizaClienteVenda(c.Nome, c.Documento);
    SetModalResult(ui::mrOk);
    return true;
}

// A read-only view filled once at construction. If no situation is found for the code, the
// starting captions remain and the list of figures is empty.
TFrmSitCli::TFrmSitCli(ui::Component* owner, TDM& dm, int codCli) : TForm(owner) {
    SetName("FrmSitCli");
    SetCaption("Situação do Cliente");
    SetPosition(ui::Position::ScreenCenter);
    SetClientSize(420, 300);
    LNome = Rotulo(this, "", 12, 12, 396);
    LSit = Rotulo(this, "OK", 12, 40, 396);
    Valores = Cria<ui::Memo>(this, this, "Valores", 12, 70, 396, 220);
    Valores->SetReadOnly(true);
    if (const auto s = checkout::SituacaoDoCliente(dm, codCli)) {
        LNome->SetCaption(s->NOME_CLI);
        LSit->SetCaption(s->Credito.LSit);
        // The font is a copy, so the new colour takes effect when it is set back on the label.
        ui::Font fonte = LSit->Font();
        fonte.color = s->Credito.Vermelho ? ui::clRed : ui::clNavy;
        LSit->SetFont(fonte);
        DiasAtraso = s->Credito.DiasAtraso;
        auto v = [](Currency c) { return sys::FormatCurr(",0.00", c); };
        Valores->SetText("Tipo de crédito: " + s->TipoCredito + "\nLimite: " + v(s->LimiteCredito) +
                         "\nDébito: " + v(s->Credito.Divida) + "\nSaldo: " + v(s->Credito.Saldo) +
                         "\nDias em atraso: " + std::to_string(s->Credito.DiasAtraso) +
                         "\nLimite de cheques: " + v(s->LimiteCheque) + "\nCheques a depositar: " +
                         v(s->ChequesDevidos) + "\nCheques devolvidos: " + v(s->ChequesDevolvidos) +
                         "\nSaldo de cheques: " + v(s->SaldoCheques));
    }
    TeclasDeNavegacao(false, true);
    OnKeyPress = [this](ui::Component&, char32_t& k) {
        if (k == 13) Close();
    };
    Criado();
}

// Loads the price-table options at once and lists them from row 0, without headings; Escolhe takes
// a row number as an index into Formas.
TFrmFormasPagamento::TFrmFormasPagamento(ui::Component* owner, TDM& dm) : TForm(owner), dm_(dm) {
    SetName("FrmFormasPagamento");
    SetCaption("Tabela de Preço");
    SetPosition(ui::Position::ScreenCenter);
    SetClientSize(460, 340);
    Grid = Cria<ui::StringGrid>(this, this, "Grid", 12, 12, 436, 290);
    Grid->SetColCount(2);
    Grid->SetColWidths(0, 240);
    Grid->SetColWidths(1, 180);
    Rotulo(this, "Tecle ENTER para selecionar", 12, 312, 300);
    checkout::FormasTabelaPreco(dm, Formas);
    Grid->SetRowCount(static_cast<int>(Formas.size()));
    for (std::size_t i = 0; i < Formas.size(); ++i) {
        Grid->SetCells(0, static_cast<int>(i), Formas[i].DESCRICAO);
        Grid->SetCells(1, static_cast<int>(i), Formas[i].CALC_TABELA);
    }
    Grid->OnKeyDown = [this](ui::Component&, ui::Word& k, ui::ShiftState) {
        if (k == ui::VK_RETURN) Escolhe(Grid->Row());
    };
    TeclasDeNavegacao(false, true);
    Criado();
}

// Applies the option on that row. True means it was a credit choice, for which the customer was
// also asked; false covers both a cash choice and a row out of range.
bool TFrmFormasPagamento::Escolhe(int linha) {
    if (linha < 0 || linha >= static_cast<int>(Formas.size())) return false;
    const bool prazo = checkout::EscolheTabelaPreco(dm_, Formas[static_cast<std::size_t>(linha)]);
    if (prazo) {
        TFrmDadosCliente d(this, dm_);
        // The tag is set before Mostra, which reads it, and the instalment area is removed because
        // no instalments are dealt with at this point.
        d.Dados.Tag = 0;
        d.SemParcelas();
        d.Mostra();
        d.ShowModal();
    }
    // This window closes once the option is applied, whatever the customer window answered.
    SetModalResult(ui::mrOk);
    return prazo;
}

TFrmMeiosPagamento::TFrmMeiosPagamento(ui::Component* owner, TDM& dm, TFiscalECF& ecf)
    : TForm(owner), dm_(dm), ecf_(ecf) {
    SetName("FrmMeiosPagamento");
    SetCaption("Meios de Pagamento");
    SetPosition(ui::Position::ScreenCenter);
    SetClientSize(360, 130);
    Rotulo(this, "Data inicial:", 12, 14, 100);
    EdtInicio = Cria<ui::DateTimePicker>(this, this, "EdtInicio", 120, 12, 140);
    Rotulo(this, "Data final:", 12, 46, 100);
    EdtFim = Cria<ui::DateTimePicker>(this, this, "EdtFim", 120, 44, 140);
    // Both ends start at today, so pressing OK straight away reports the current day.
    EdtInicio->SetDate(sys::Date());
    EdtFim->SetDate(sys::Date());
    auto* ok = Cria<ui::Button>(this, this, "BtnOk", 120, 84, 110, 32);
    ok->SetCaption("&OK");
    ok->OnClick = [this](ui::Component&) { Ok(); };
    auto* sair = Cria<ui::Button>(this, this, "BtnSair", 238, 84, 110, 32);
    sair->SetCaption("&Sair");
    sair->SetModalResult(ui::mrCancel);
    TeclasDeNavegacao(false, true);
    Criado();
}

// Prints for the chosen period and returns the service's answer. No modal result is set, so
// another period can be printed without reopening the window.
bool TFrmMeiosPagamento::Ok() { return checkout::ImprimeMeiosPagamento(dm_, ecf_, EdtInicio->Date(), EdtFim->Date()); }

// --- cheque record: one cheque and the customer card ----------------------

TFrmDadosCheque::TFrmDadosCheque(ui::Component* owner, const checkout::TCheque& c) : TForm(owner) {
    SetName("FrmDadosCheque");
    SetCaption("Dados do Cheque");
    SetPosition(ui::Position::ScreenCenter);
    SetClientSize(612, 260);
    // A date of 0 means not filled in and is shown blank instead of as the calendar's starting
    // day.
    const auto data = [](sys::TDateTime d) { return d == 0 ? std::string() : sys::DateToStr(d); };
    // These captions are also the keys that Campo accepts, so renaming one changes what callers
    // must ask for.
    campos_ = CamposSoLeitura(this,
                              {{"Código", std::to_string(c.COD_CHE)},
                               {"Valor", sys::FormatCurr(",0.00", c.VALOR_CHE)},
                               {"Emissão", data(c.EMISSAO_CHE)},
                               {"Vencimento", data(c.VENCTO_CHE)},
                               {"Cliente", std::to_string(c.COD_CLI)},
                               {"Nome", c.DESC_CLI},
                               {"Banco", std::to_string(c.COD_BANCO)},
                               {"Nome do Banco", c.DESC_BANCO},
                               {"Agência", c.AGENCIA_CHE},
                               {"Conta", c.CONTA_CHE},
                               {"Número", c.NUMERO_CHE},
                               {"Emitente", c.DESC_EMI},
                               {"Obs.", c.OBS_CHE}},
                              12);
    Rotulo(this, "[ESC] para sair", 12, 232, 200);
    TeclasDeNavegacao(false, true);
    Criado();
}

// Looks a value up by its caption without the colon, for instance "Banco"; an unknown caption
// gives "".
std::string TFrmDadosCheque::Campo(const std::string& titulo) const { return Valor(campos_, titulo); }

// The record is read when the window is shown, not when it is built. Until then there are no
// fields, and Campo answers "" for any caption.
TFrmDadosCadCliente::TFrmDadosCadCliente(ui::Component* owner, TDM& dm, int codCli, const std::string& nome)
    : TForm(owner) {
    SetName("FrmDadosCadCliente");
    SetCaption("Dados do Cliente");
    SetPosition(ui::Position::ScreenCenter);
    SetClientSize(612, 300);
    LBloqueado = Rotulo(this, "", 12, 270, 200);
    // codCli and nome are copied into the handler because it runs after the constructor's
    // arguments are gone; dm is held by reference and must outlive the window.
    OnShow = [this, &dm, codCli, nome](ui::Component&) {
        const auto f = checkout::FichaCliente(dm, codCli);
        // Without a record no fields are created and the window opens with nothing but its exit
        // behaviour.
        if (!f) return;
        campos_ = CamposSoLeitura(this,
                                  {{"Código", std::to_string(codCli)},
                                   {"Nome", nome},
                                   {"Endereço", f->ENDRES_CLI},
                                   {"Bairro", f->BAIRES_CLI},
                                   {"Cidade", f->CIDRES_CLI},
                                   {"UF", f->ESTRES_CLI},
                                   {"CEP", f->CEPRES_CLI},
                                   {"Ponto de Referência", f->PONTO_REFERENCIA},
                                   {"Telefone", f->TELRES_CLI},
                                   {"Celular", f->CELULAR_CLI},
                                   {"CPF/CNPJ", f->CNPJ_CLI},
                                   {"RG/IE", f->DOC_CLI},
                                   {"Nascimento", f->NASCIMENTO_CLI},
                                   {"Cadastro", f->DATACADASTRO_CLI},
                                   {"Ref.", f->TIPO_CREDITO_CLI}},
                                  12);
        LBloqueado->SetCaption(f->Bloqueado ? "BLOQUEADO" : "");
        ui::Font fonte = LBloqueado->Font();
        fonte.color = ui::clRed;
        LBloqueado->SetFont(fonte);
    };
    TeclasDeNavegacao(false, true);
    Criado();
}

std::string TFrmDadosCadCliente::Campo(const std::string& titulo) const { return Valor(campos_, titulo); }

// --- cheque record ---------------------------------------------------------

TFrmConsCheque::TFrmConsCheque(ui::Component* owner, TDM& dm, TVendasCaixa& venda) : TForm(owner), dm_(dm), venda_(venda) {
    // Shows a customer's cheque record and can make that customer the sale's, paying by cheque.
    // Registro holds the record read and registroDe_ the code it was read for; Seleciona compares
    // that code with the one on screen before trusting the record.
    SetName("FrmConsCheque");
    SetCaption("Consulta de Cheque");
    SetPosition(ui::Position::ScreenCenter);
    SetClientSize(720, 480);
    Rotulo(this, "Cliente:", 12, 14, 60);
    EdtCodCli = Cria<ui::Edit>(this, this, "EdtCodCli", 80, 12, 70);
    EdtNomeCli = Cria<ui::Edit>(this, this, "EdtNomeCli", 158, 12, 400);
    LAtivo = Rotulo(this, "", 570, 14, 140);
    LTipoCredito = Rotulo(this, "", 80, 42, 200);
    const auto valor = [this](const char* titulo, const char* nome, int x) {
        Rotulo(this, titulo, x, 72, 130);
        auto* e = Cria<ui::CurrencyEdit>(this, this, nome, x, 90, 130);
        e->SetReadOnly(true);
        return e;
    };
    EdtLimite = valor("Limite:", "EdtLimite", 12);
    EdtChequesOK = valor("Cheques OK:", "EdtChequesOK", 152);
    EdtChequesAberto = valor("Cheques em Aberto:", "EdtChequesAberto", 292);
    EdtChequesDev = valor("Cheques Devolvidos:", "EdtChequesDev", 432);
    EdtSaldo = valor("Saldo:", "EdtSaldo", 572);
    MemoObs = Cria<ui::Memo>(this, this, "MemoObs", 12, 122, 690, 50);
    MemoObs->SetReadOnly(true);
    Grid = Cria<ui::StringGrid>(this, this, "Grid", 12, 180, 690, 240);
    Grid->SetColCount(8);
    const auto botao = [this](const char* nome, const char* texto, int x) {
        auto* b = Cria<ui::Button>(this, this, nome, x, 434, 130, 32);
        b->SetCaption(texto);
        return b;
    };
    BtnLocalizar = botao("BtnLocalizar", "&Localizar", 12);
    BtnCliente = botao("BtnCliente", "&Cliente", 152);
    BtnSelecionar = botao("BtnSelecionar", "&Selecionar Cliente", 292);
    BtnCancelar = botao("BtnCancelar", "&Cancelar", 432);
    BtnSair = botao("BtnSair", "&Sair", 572);
    BtnSair->SetModalResult(ui::mrCancel);
    // Held in a member so that the way of asking can be replaced. Giving up the password window is
    // a refusal; otherwise a temporary service checks the name and password.
    PedeLiberacao = [this, &dm] {
        std::string usuario, senha;
        if (!TFrmSenhaLiberaVenda::Pede(this, checkout::TLiberacao::Venda, "", usuario, senha)) return false;
        checkout::TDadosCliente libera(dm);
        return libera.Libera(checkout::TLiberacao::Venda, usuario, senha);
    };
    BtnLocalizar->OnClick = [this](ui::Component&) {
        // Does nothing on the heading row or with no record loaded. The dialog is modal, so the
        // record behind c is not replaced while it is open.
        if (const auto* c = ChequeSelecionado()) {
            TFrmDadosCheque f(this, *c);
            f.ShowModal();
        }
    };
    BtnCliente->OnClick = [this, &dm](ui::Component&) {
        TFrmDadosCadCliente f(this, dm, Numero(EdtCodCli), EdtNomeCli->Text());
        f.ShowModal();
    };
    BtnSelecionar->OnClick = [this](ui::Component&) { Seleciona(); };
    BtnCancelar->OnClick = [this](ui::Component&) { Cancela(); };
    {
        // The record shows its own refusal ("Cliente não Cadastrado"), clears
        // the window and takes the focus back; found, it shows the cheques.
        common::DefinicaoCampoCodigo d = ConsultaCliente(dm, 3);
        // Keeps the whole record and not just the name, which is why PeloNome is not used. The
        // code is stored beside it, for Seleciona to tell whether the record still fits the field.
        d.busca = [this](const std::string& c) -> std::optional<common::CodigoAchado> {
            const int cod = sys::StrToIntDef(c, 0);
            auto r = checkout::RegistroCheques(dm_, cod);
            if (!r) {
                // A customer not found empties the window, so no figures of the previous one stay
                // beside the new code.
                Limpa();
                return std::nullopt;
            }
            Registro = std::move(r);
            registroDe_ = cod;
            return common::CodigoAchado{"", Registro->NOME_CLI};
        };
        d.semVerificar = [this] { return ActiveControl() == BtnSair; };
        // Clearing the code drops the record too; otherwise the grid's cheques could still be
        // opened for a customer no longer shown.
        d.aoLimpar = [this] { Registro.reset(); };
        // A record read shows whole; a lookup's choice shows its credit type, limit and note.
        d.aoAchar = [this](const common::CodigoAchado& a) {
            // An empty linha means the code was searched for and Registro is ready to show. A
            // choice in the lookup brings its own values instead, and the cheques are not read at
            // that point.
            if (a.linha.empty()) return MostraRegistro();
            LTipoCredito->SetCaption(a.linha.at("TIPO_CREDITO_CLI"));
            EdtLimite->SetValue(Currency::FromString(a.linha.at("LIMITE_CHEQUE")).ToDouble());
            MemoObs->SetText(a.linha.at("OBS_VENDA"));
        };
        campoCli_ = std::make_unique<common::CampoCodigo>(*EdtCodCli, *EdtNomeCli, std::move(d));
    }
    TeclasDeNavegacao(true, true);
    // F2 anywhere brings the focus to the customer code (the code's own F2 opens the lookup).
    OnKeyDown = [this](ui::Component&, ui::Word& k, ui::ShiftState) {
        if (k == ui::VK_ESCAPE) Close();
        if (k == ui::VK_F2 && ActiveControl() != EdtCodCli) {
            // The key is consumed, so this F2 just moves the focus and does not also open the
            // lookup.
            k = 0;
            EdtCodCli->SetFocus();
        }
    };
    OnShow = [this](ui::Component&) {
        // Cleared on every showing, then the sale's customer is proposed; a code of 0 is shown as
        // an empty field.
        Limpa();
        const int cod = Venda().CodCliente;
        EdtCodCli->SetText(cod > 0 ? std::to_string(cod) : "");
        EdtCodCli->SetFocus();
    };
    Criado();
}

// Returns the window to its empty state, except for the code typed. One blank row is kept in the
// grid, where the headings go when a record is shown.
void TFrmConsCheque::Limpa() {
    Registro.reset();
    EdtNomeCli->SetText("");
    MemoObs->SetText("");
    for (auto* e : {EdtLimite, EdtChequesOK, EdtChequesAberto, EdtChequesDev, EdtSaldo}) e->SetValue(0);
    LAtivo->SetCaption("");
    LTipoCredito->SetCaption("");
    Grid->SetRowCount(1);
    for (int c = 0; c < Grid->ColCount(); ++c) Grid->SetCells(c, 0, "");
}

// Runs the field's own check, so the search, the refusal and the display follow one path. An empty
// code is ignored without a message.
void TFrmConsCheque::BuscaCliente() {
    if (util::Trim(EdtCodCli->Text()).empty()) return;
    campoCli_->Verifica();
}

// Draws the record, which must be loaded: Registro is dereferenced without a test, so call this
// just after a successful search.
void TFrmConsCheque::MostraRegistro() {
    const auto& g = *Registro;
    LAtivo->SetCaption(g.Bloqueado ? "CLIENTE BLOQ." : "");
    ui::Font vermelho = LAtivo->Font();
    vermelho.color = ui::clRed;
    LAtivo->SetFont(vermelho);
    LTipoCredito->SetCaption(g.TIPO_CREDITO_CLI);
    EdtLimite->SetValue(g.Limite.ToDouble());
    MemoObs->SetText(g.OBS_VENDA);
    EdtChequesOK->SetValue(g.OK.ToDouble());
    EdtChequesDev->SetValue(g.Devolvidos.ToDouble());
    EdtChequesAberto->SetValue(g.Abertos.ToDouble());
    EdtSaldo->SetValue(g.Saldo.ToDouble());
    ui::Font saldo = EdtSaldo->Font();
    // Negative balances are red; zero and above are navy.
    saldo.color = g.Saldo < Currency() ? ui::clRed : ui::clNavy;
    EdtSaldo->SetFont(saldo);
    const char* titulos[] = {"Código", "Emissão", "Vencimento", "Valor", "Número", "Situação", "Cliente", "Emitente"};
    // One extra row for the headings, so cheque i is at row i + 1, the offset ChequeSelecionado
    // takes off again.
    Grid->SetRowCount(static_cast<int>(g.Cheques.size()) + 1);
    for (int c = 0; c < 8; ++c) Grid->SetCells(c, 0, titulos[c]);
    const auto data = [](sys::TDateTime d) { return d == 0 ? std::string() : sys::DateToStr(d); };
    for (std::size_t i = 0; i < g.Cheques.size(); ++i) {
        const auto& l = g.Cheques[i];
        const int r = static_cast<int>(i) + 1;
        Grid->SetCells(0, r, std::to_string(l.Cheque.COD_CHE));
        Grid->SetCells(1, r, data(l.Cheque.EMISSAO_CHE));
        Grid->SetCells(2, r, data(l.Cheque.VENCTO_CHE));
        Grid->SetCells(3, r, sys::FormatCurr(",0.00", l.Cheque.VALOR_CHE));
        Grid->SetCells(4, r, l.Cheque.NUMERO_CHE);
        Grid->SetCells(5, r, l.Estado);
        Grid->SetCells(6, r, l.Cheque.DESC_CLI);
        Grid->SetCells(7, r, l.Cheque.DESC_EMI);
        // The colour is set on each row, in either case, so a row that was red for the previous
        // customer does not stay so.
        Grid->SetRowColor(r, l.Vermelho ? std::optional<ui::TColor>(ui::clRed) : std::nullopt);
    }
    if (!g.Cheques.empty()) Grid->SetRow(1);
    Grid->SetFocus();
}

// Row 1 is the first cheque; the headings, an empty list or no record give null. The pointer leads
// into Registro and ends with it.
const checkout::TCheque* TFrmConsCheque::ChequeSelecionado() const {
    if (!Registro) return nullptr;
    const int r = Grid->Row() - 1;
    const auto& l = Registro->Cheques;
    return r >= 0 && r < static_cast<int>(l.size()) ? &l[static_cast<std::size_t>(r)].Cheque : nullptr;
}

// Makes the customer shown the sale's and sets the cheque payment form. It needs a record for the
// code on screen and, where limits are controlled, a supervisor's release; failing either, the
// sale is left untouched.
bool TFrmConsCheque::Seleciona() {
    // The record must be the one of the code shown (a lookup's choice reads none).
    if (!Registro || registroDe_ != Numero(EdtCodCli)) BuscaCliente();
    if (!Registro) return false;
    // The tests run from left to right, so the password is asked for just when limits are
    // controlled and this record needs it. With no PedeLiberacao set the answer is a refusal.
    if (Venda().ControlarLimite && checkout::PrecisaLiberacaoCheque(*Registro) && !(PedeLiberacao && PedeLiberacao()))
        return false;
    EstadoVenda& v = Venda();
    v.CodCliente = Numero(EdtCodCli);
    // These two lines are the sale's information text; Cancela empties the same pair.
    venda_.info2 = "Cliente : " + Registro->NOME_CLI;
    venda_.info3 = "Tipo venda : CHEQUE";
    v.CodFormaPagamento = dm_.BuscaFormaPagamento("CH");
    SetModalResult(ui::mrOk);
    return true;
}

// Takes back the choice: the information lines are emptied, the payment form returns to "DN" and
// the defaults are loaded again. It does not close the window.
void TFrmConsCheque::Cancela() {
    venda_.info2.clear();
    venda_.info3.clear();
    Venda().CodFormaPagamento = dm_.BuscaFormaPagamento("DN");
    venda_.BuscaPadroes();
}

// --- card-payment menu and field -------------------------------------------

TFrmMenuTEF::TFrmMenuTEF(ui::Component* owner, TDM& dm) : TForm(owner) {
    SetName("FrmMenuTEF");
    SetCaption("Menu Administrativo");
    SetPosition(ui::Position::ScreenCenter);
    SetClientSize(460, 400);
    // Created before the other controls and covering the whole client area, so that it lies behind
    // them.
    Image1 = Cria<ui::Image>(this, this, "Image1", 0, 0, 460, 400);
    Image1->SetStretch(true);
    Fundo(Image1, dm.config.FundoMenuTef);
    Titulo = Rotulo(this, "", 12, 10, 436);
    ListBox1 = Cria<ui::ListBox>(this, this, "ListBox1", 12, 36, 436, 200);
    Memo1 = Cria<ui::Memo>(this, this, "Memo1", 12, 244, 436, 100);
    Memo1->SetReadOnly(true);
    BitBtn1 = Cria<ui::Button>(this, this, "BitBtn1", 106, 356, 110, 32);
    BitBtn1->SetCaption("&OK");
    BitBtn1->SetModalResult(ui::mrOk);
    BitBtn1->SetDefault(true);
    BitBtn2 = Cria<ui::Button>(this, this, "BitBtn2", 222, 356, 110, 32);
    BitBtn2->SetCaption("&Cancelar");
    BitBtn2->SetModalResult(ui::mrCancel);
    BitBtn3 = Cria<ui::Button>(this, this, "BitBtn3", 338, 356, 110, 32);
    BitBtn3->SetCaption("&Repetir");
    // Hidden from the start; the modal results of OK and Cancel are the two answers that Mostra
    // deals with.
    BitBtn3->SetVisible(false);
    TeclasDeNavegacao(false, true);
    OnShow = [this](ui::Component&) {
        // Decided on showing, because Mostra adds the lines after construction. Without lines the
        // box is hidden, and the first option is selected so Enter can accept it.
        Memo1->SetVisible(Memo1->Lines().Count() > 0);
        ListBox1->SetFocus();
        if (ListBox1->Items().Count() > 0) ListBox1->SetItemIndex(0);
    };
    Criado();
}

// Shows the options and waits. item is written just on OK, as a zero-based position; with an empty
// list it can be -1, so the caller should be ready for that.
bool TFrmMenuTEF::Mostra(ui::Component* owner, TDM& dm, const std::string& titulo,
                         const std::vector<std::string>& opcoes, const std::vector<std::string>& memo, int& item) {
    TFrmMenuTEF f(owner, dm);
    f.Titulo->SetCaption(titulo);
    for (const std::string& o : opcoes) f.ListBox1->Items().Add(o);
    for (const std::string& l : memo) f.Memo1->Lines().Add(l);
    if (f.ShowModal() != ui::mrOk) return false;
    item = f.ListBox1->ItemIndex();
    return true;
}

TFrmCampoTEF::TFrmCampoTEF(ui::Component* owner, TDM& dm) : TForm(owner) {
    SetName("FrmCampoTEF");
    SetCaption("OnObtemCampo");
    SetPosition(ui::Position::ScreenCenter);
    SetClientSize(420, 170);
    Image1 = Cria<ui::Image>(this, this, "Image1", 0, 0, 420, 170);
    Image1->SetStretch(true);
    Fundo(Image1, dm.config.FundoEntradaTef);
    Titulo = Rotulo(this, "", 12, 10, 396);
    // The three editors share one place; Prepara leaves just the one for the requested kind
    // visible, and the other methods find out the kind from that visibility.
    Edit1 = Cria<ui::CurrencyEdit>(this, this, "Edit1", 12, 60, 396);
    Edit2 = Cria<ui::Edit>(this, this, "Edit2", 12, 60, 396);
    EdtData = Cria<ui::MaskEdit>(this, this, "EdtData", 12, 60, 80);
    EdtData->SetEditMask("!99/99;1;_");
    BitBtn1 = Cria<ui::Button>(this, this, "BitBtn1", 64, 120, 110, 32);
    BitBtn1->SetCaption("&OK");
    BitBtn1->SetDefault(true);
    // Month and year are checked before accepting, and a refusal returns without a modal result,
    // which keeps the window open. That is why this button has a handler and not a fixed mrOk.
    BitBtn1->OnClick = [this, &dm](ui::Component&) {
        if (EdtData->Visible()) {
            const std::string recusa = checkout::VerificaMesAno(EdtData->Text());
            if (!recusa.empty()) {
                if (dm.Aviso) dm.Aviso(recusa, "MVPDV - TEF", "INFO");
                return;
            }
        }
        SetModalResult(ui::mrOk);
    };
    BitBtn2 = Cria<ui::Button>(this, this, "BitBtn2", 180, 120, 110, 32);
    BitBtn2->SetCaption("&Cancelar");
    BitBtn2->SetModalResult(ui::mrCancel);
    BitBtn3 = Cria<ui::Button>(this, this, "BitBtn3", 296, 120, 110, 32);
    BitBtn3->SetCaption("&Repetir");
    BitBtn3->SetVisible(false);
    TeclasDeNavegacao(false, true);
    OnShow = [this](ui::Component&) {
        // Follows the same order of tests as Resposta, so the field that gets the focus is the one
        // whose text is returned.
        if (Edit2->Visible()) Edit2->SetFocus();
        else if (EdtData->Visible()) EdtData->SetFocus();
        else Edit1->SetFocus();
    };
    Criado();
}

// Call it before showing the window: until then all three editors are visible, and both the focus
// and the answer would go to Edit2.
void TFrmCampoTEF::Prepara(const std::string& titulo, checkout::TCampoTEF campo, const std::string& resposta) {
    Titulo->SetCaption(titulo);
    Edit1->SetText(resposta);
    Edit1->SetVisible(campo == checkout::TCampoTEF::Numero);
    Edit2->SetVisible(campo == checkout::TCampoTEF::Texto);
    EdtData->SetVisible(campo == checkout::TCampoTEF::MesAno);
}

// Reads the visible editor; the numeric one is the fallback when neither of the others shows.
std::string TFrmCampoTEF::Resposta() const {
    return Edit2->Visible() ? Edit2->Text() : EdtData->Visible() ? EdtData->Text() : Edit1->Text();
}

// Prepares, shows and reads back. resposta is both the starting text and the result, and a cancel
// returns false with it unchanged.
bool TFrmCampoTEF::Mostra(ui::Component* owner, TDM& dm, const std::string& titulo, checkout::TCampoTEF campo,
                          std::string& resposta) {
    TFrmCampoTEF f(owner, dm);
    f.Prepara(titulo, campo, resposta);
    if (f.ShowModal() != ui::mrOk) return false;
    resposta = f.Resposta();
    return true;
}

}  // namespace pos::fechamento
