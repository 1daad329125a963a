#include "pos/forms/parcelas_forms.h"

#include "pos/forms/fechamento_comum.h"
#include "pos/forms/liberacao_forms.h"
#include "pos/consultas/consultas_dav.h"

#include <platform/sys/format.h>

namespace pos::fechamento {

using namespace comum;

// --- instalments -----------------------------------------------------------

TFrmDadosCliente::TFrmDadosCliente(ui::Component* owner, ContextoJanelas& dm) : TForm(owner), Dados(dm), dm_(dm) {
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
    BtnAlterar->OnClick = [this, &dm](ui::Component&) {
        const checkout::TParcelaReceber* p = ParcelaSelecionada();
        if (!p) return;
        TFrmAlteraParcela f(this, dm, Dados, *p);
        f.ShowModal();
        CarregaParcelas();
    };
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
        d.vazioSemMensagem = false;
        d.mensagemVazio = "Digite o código do do Tipo de Venda";
        d.mostra = AvisoDoCampo(dm);
        // F2: the sale types' lookup, Tag 0.
        d.consulta = "FrmConsTipoVenda";
        d.tag = 0;
        d.criaConsulta = [this, &dm] { return consultas::CriaTFrmConsTipoVenda(this, dm.IBDatabaseServer()); };
        campoTpv_ = std::make_unique<common::CampoCodigo>(*EdtCodTPV, *EdtNomeTPV, std::move(d));
    }
    {
        // The customer's look-up shows its refusals and the credit figures,
        // and may close the window (too many days overdue).
        common::DefinicaoCampoCodigo d = CampoDoCliente(dm, 0);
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
    BtnSair->OnClick = [this](ui::Component&) {
        Dados.Sair();
        Confirmado = true;
        SetModalResult(ui::mrOk);
    };
    tmrFechar = new ui::Timer(this);
    tmrFechar->SetInterval(500);
    tmrFechar->SetEnabled(false);
    tmrFechar->OnTimer = [this](ui::Component&) {
        tmrFechar->SetEnabled(false);
        if (Dados.Cliente.COD_CLI == 0) campoCli_->Verifica();
        // A customer who needs a supervisor's release waits for the cashier.
        if (!Dados.ConfirmaSozinho()) return;
        EdtAutorizado->SetText(dm_.sessao.NomeUsu);
        if (Ok()) BtnSair->Click();
    };
    // Enter passes the names and the figures by; in the authorised person it is "&OK".
    for (ui::Control* c : std::initializer_list<ui::Control*>{EdtNomeTPV, EdtNomeCli, EdtLimite, EdtDev, EdtSaldo})
        c->SetTabStop(false);
    TeclasDeNavegacao(true, false, true);
    OnKeyPress = [this, enter = OnKeyPress](ui::Component& c, char32_t& k) {
        if (k == 13 && ActiveControl() == EdtAutorizado) {
            k = 0;
            Ok();
            return;
        }
        if (enter) enter(c, k);
    };
    // Esc is "&Cancelar".
    OnKeyDown = [this](ui::Component&, ui::Word& k, ui::ShiftState) {
        if (k != ui::VK_ESCAPE) return;
        k = 0;
        Cancela();
    };
    ComMenuFiscalAltM(*this);
    Criado();
}

void TFrmDadosCliente::MostraCredito() {
    LCredito->SetCaption(Dados.Cliente.LCredito);
    EdtLimite->SetValue(Dados.Cliente.Limite.ToDouble());
    EdtDev->SetValue(Dados.Cliente.Divida.ToDouble());
    EdtSaldo->SetValue(Dados.Cliente.Saldo.ToDouble());
}

void TFrmDadosCliente::Mostra() {
    const EstadoVenda& v = Venda();
    Confirmado = false;
    const int tpv = v.CodTipoVenda > 0 ? v.CodTipoVenda : 1;
    EdtCodTPV->SetText(std::to_string(tpv));
    if (Dados.BuscaTipoVenda(tpv)) EdtNomeTPV->SetText(Dados.NomeTipoVenda);
    Dados.Confirmou = false;
    if (v.CodCliente > 0) {
        // The sale's customer with its name; the credit checks stay for leaving the field.
        EdtCodCli->SetText(std::to_string(v.CodCliente));
        EdtNomeCli->SetText(dm_.RetornaStringTabela("NOME_CLI", "CLIENTE", "COD_CLI", v.CodCliente));
    }
    const bool altera = Dados.Tag == 1 && v.PermiteAlterarParcelas;
    BtnAlterar->SetEnabled(altera);
    BtnExclui->SetEnabled(altera);
    tmrFechar->SetEnabled(Dados.ConfirmaSozinho());
}

void TFrmDadosCliente::SemParcelas() {
    for (ui::Control* c : std::initializer_list<ui::Control*>{GridParcelas, BtnAlterar, BtnExclui}) c->SetVisible(false);
    // The buttons follow the customer's fields up.
    for (ui::Button* b : {BtnOk, BtnCancelar, BtnSair}) b->SetTop(176);
    SetHeight(AlturaNaTela(373));
}

void TFrmDadosCliente::ComParcelas() {
    SetHeight(AlturaNaTela(509));
    SetPosition(ui::Position::DesktopCenter);
}

void TFrmDadosCliente::LiberacaoComSaldo() {
    Dados.PedeLiberacao = [this](checkout::TLiberacao tipo, std::string& u, std::string& s) {
        return TFrmSenhaLiberaVenda::Pede(
            this, tipo, "Saldo do Cliente:   R$ " + platform::sys::FormatCurr("###,##0.00", Dados.Cliente.Saldo), u, s);
    };
}

int TFrmDadosCliente::AlturaNaTela(int altura) {
    // The screen's factor: the average of width and height, 10 more below 90.
    const FatoresTela t = FatoresDaTela();
    const double s = (t.PW + t.PH) / 2;
    return static_cast<int>(std::lround((s >= 90 ? s : s + 10) * altura / 100));
}

void TFrmDadosCliente::MostraVendaPED(int codVenda, int codTipoVenda, Currency valor) {
    Dados.Tag = 10;
    Dados.CodVendaPED = codVenda;
    Dados.ValorParcelar = valor;
    Dados.Confirmou = false;
    Confirmado = false;
    for (ui::Control* c : std::initializer_list<ui::Control*>{GridParcelas, BtnAlterar, BtnExclui}) c->SetVisible(true);
    EdtCodTPV->SetText(std::to_string(codTipoVenda));
    if (Dados.BuscaTipoVenda(codTipoVenda)) EdtNomeTPV->SetText(Dados.NomeTipoVenda);
    BtnAlterar->SetEnabled(true);
    BtnExclui->SetEnabled(true);
    BtnSair->SetEnabled(true);
    tmrFechar->SetEnabled(false);
    SetHeight(AlturaNaTela(529));
    SetPosition(ui::Position::DesktopCenter);
}

bool TFrmDadosCliente::Ok() {
    Dados.Autorizado = EdtAutorizado->Text();
    if (Dados.Cliente.COD_CLI == 0 && !Dados.BuscaCliente(Numero(EdtCodCli))) return false;
    if (!Dados.Confirma()) return false;
    // The sale's customer (Tag 0) has no instalments: OK is the window's answer.
    if (Dados.Tag == 0) {
        SetModalResult(ui::mrOk);
        return true;
    }
    CarregaParcelas();
    BtnSair->SetFocus();
    return true;
}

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
        GridParcelas->SetCells(4, r, p.Pago ? "S" : "");
    }
    if (!Grade.empty()) GridParcelas->SetRow(1);
}

const checkout::TParcelaReceber* TFrmDadosCliente::ParcelaSelecionada() const {
    const int r = GridParcelas->Row() - 1;
    return r >= 0 && r < static_cast<int>(Grade.size()) ? &Grade[static_cast<std::size_t>(r)] : nullptr;
}

// --- one instalment --------------------------------------------------------

TFrmAlteraParcela::TFrmAlteraParcela(ui::Component* owner, ContextoJanelas& dm, checkout::TDadosCliente& dados,
                                     const checkout::TParcelaReceber& parcela)
    : TForm(owner), dm_(dm), dados_(dados), codCtr_(parcela.COD_CTR), sequencia_(parcela.SEQUENCIA_CTR) {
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
        e->OnExit = [this, e](ui::Component&) {
            sys::TDateTime d;
            const std::string t = e->Text();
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
    TeclasDeNavegacao(true, true, true);
    ComMenuFiscalAltM(*this);
    OnShow = [this](ui::Component&) { EdtEmissao->SetFocus(); };
    Criado();
}

bool TFrmAlteraParcela::Ok() {
    const Currency valor = Currency::FromDouble(EdtValor->Value());
    const std::string emissao = EdtEmissao->Text(), vencimento = EdtVencimento->Text();
    const std::string recusa = checkout::VerificaAlteracaoParcela(valor, emissao, vencimento);
    if (!recusa.empty()) {
        // The field the refusal names takes the focus; the save shows the message.
        ui::Control* campo = EdtEmissao;
        if (valor == Currency()) campo = EdtValor;
        else if (recusa == "Digite a data de vencimento") campo = EdtVencimento;
        campo->SetFocus();
    }
    if (!dados_.AlteraParcela(codCtr_, sequencia_, emissao, vencimento, valor)) return false;
    SetModalResult(ui::mrOk);
    return true;
}

void TFrmDadosCliente::Cancela() {
    Dados.Cancela();
    Confirmado = false;
    SetModalResult(ui::mrCancel);
}

}  // namespace pos::fechamento
