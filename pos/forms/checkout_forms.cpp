#include "pos/forms/checkout_forms.h"

#include "pos/checkout/pagamento.h"

#include <common/control_builder.h>
#include <common/dialog.h>
#include <platform/sys/format.h>
#include <platform/util/text.h>

namespace pos::fechamento {

namespace ui = platform::ui;
namespace sys = platform::sys;
namespace util = platform::util;
using common::Cria;

namespace {

ui::Label* Rotulo(ui::Form* f, const std::string& texto, int x, int y, int w = 120) {
    auto* l = Cria<ui::Label>(f, f, "", x, y, w);
    l->SetCaption(texto);
    return l;
}

int Numero(const ui::Edit* e) { return sys::StrToIntDef(util::Trim(e->Text()), 0); }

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
    for (const std::string& b : checkout::BandeirasPOS()) cbBandeira->Items().Add(b);
    Rotulo(this, "Autorização:", 12, 96);
    edtCodigo = Cria<ui::Edit>(this, this, "edtCodigo", 130, 94, 210);
    Sim = Cria<ui::Button>(this, this, "Sim", 230, 128, 110, 30);
    Sim->SetCaption("&Confirmar");
    Sim->SetModalResult(ui::mrOk);
    TeclasDeNavegacao(true, true);
    OnShow = [this](ui::Component&) {
        cbBandeira->SetItemIndex(0);
        edtCodigo->Clear();
        cbBandeira->SetFocus();
    };
    Criado();
}

void TfrmDadosPOS::ShowDadosCartaoPOS(ui::Component* owner, std::string& bandeira, std::string& codigo, double valor,
                                      const std::string& forma) {
    TfrmDadosPOS f(owner);
    f.lblForma->SetCaption(forma);
    f.lblValor->SetCaption(sys::FormatFloat("R$ ,0.00", valor));
    if (f.ShowModal() == ui::mrOk) {
        const int i = f.cbBandeira->ItemIndex();
        bandeira = checkout::CodigoBandeiraPOS(i >= 0 ? checkout::BandeirasPOS()[static_cast<std::size_t>(i)] : "");
        codigo = f.edtCodigo->Text();
    } else {
        bandeira = "99";
        codigo.clear();
    }
}

// --- supervisor release ----------------------------------------------------

TFrmSenhaLiberaVenda::TFrmSenhaLiberaVenda(ui::Component* owner, checkout::TLiberacao tipo, const std::string& status)
    : TForm(owner) {
    SetName("FrmSenhaLiberaVenda");
    SetCaption(tipo == checkout::TLiberacao::Venda     ? "Liberar Venda"
               : tipo == checkout::TLiberacao::Desconto ? "Liberar Desconto"
                                                       : "Liberar Peso Balança");
    SetPosition(ui::Position::ScreenCenter);
    SetClientSize(340, 150);
    Rotulo(this, "Supervisor:", 12, 14);
    EdtUsuario = Cria<ui::Edit>(this, this, "EdtUsuario", 130, 12, 190);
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

bool TFrmSenhaLiberaVenda::Pede(ui::Component* owner, checkout::TLiberacao tipo, const std::string& status,
                                std::string& usuario, std::string& senha) {
    TFrmSenhaLiberaVenda f(owner, tipo, status);
    if (f.ShowModal() != ui::mrOk) return false;
    usuario = f.EdtUsuario->Text();
    senha = f.EdtSenha->Text();
    return true;
}

// --- instalments -----------------------------------------------------------

TFrmDadosCliente::TFrmDadosCliente(ui::Component* owner, TDM& dm) : TForm(owner), Dados(dm) {
    SetName("FrmDadosCliente");
    SetCaption("Informações do Cliente");
    SetPosition(ui::Position::ScreenCenter);
    SetClientSize(620, 420);
    Rotulo(this, "Tipo de Venda:", 12, 14);
    EdtCodTPV = Cria<ui::Edit>(this, this, "EdtCodTPV", 130, 12, 60);
    common::SoDigitos(*EdtCodTPV);
    EdtNomeTPV = Cria<ui::Edit>(this, this, "EdtNomeTPV", 200, 12, 400);
    EdtNomeTPV->SetReadOnly(true);
    Rotulo(this, "Cliente:", 12, 46);
    EdtCodCli = Cria<ui::Edit>(this, this, "EdtCodCli", 130, 44, 60);
    common::SoDigitos(*EdtCodCli);
    EdtNomeCli = Cria<ui::Edit>(this, this, "EdtNomeCli", 200, 44, 400);
    EdtNomeCli->SetReadOnly(true);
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
    EdtCodTPV->OnExit = [this](ui::Component&) {
        if (Dados.BuscaTipoVenda(Numero(EdtCodTPV))) EdtNomeTPV->SetText(Dados.NomeTipoVenda);
    };
    EdtCodCli->OnExit = [this](ui::Component&) {
        if (util::Trim(EdtCodCli->Text()).empty()) return;
        const bool ok = Dados.BuscaCliente(Numero(EdtCodCli));
        EdtNomeCli->SetText(ok ? Dados.Cliente.NOME_CLI : "");
        LCredito->SetCaption(Dados.Cliente.LCredito);
        EdtLimite->SetValue(Dados.Cliente.Limite.ToDouble());
        EdtDev->SetValue(Dados.Cliente.Divida.ToDouble());
        EdtSaldo->SetValue(Dados.Cliente.Saldo.ToDouble());
        if (Dados.FechaJanela) Cancela();
    };
    BtnOk->OnClick = [this](ui::Component&) { Ok(); };
    BtnCancelar->OnClick = [this](ui::Component&) { Cancela(); };
    BtnSair->OnClick = [this](ui::Component&) {
        Dados.Sair();
        Confirmado = true;
        SetModalResult(ui::mrOk);
    };
    TeclasDeNavegacao(true, false);
    Criado();
}

void TFrmDadosCliente::Mostra() {
    const EstadoVenda& v = Venda();
    Confirmado = false;
    const int tpv = v.CodTipoVenda > 0 ? v.CodTipoVenda : 1;
    EdtCodTPV->SetText(std::to_string(tpv));
    if (Dados.BuscaTipoVenda(tpv)) EdtNomeTPV->SetText(Dados.NomeTipoVenda);
    if (v.CodCliente > 0) EdtCodCli->SetText(std::to_string(v.CodCliente));
}

bool TFrmDadosCliente::Ok() {
    Dados.Autorizado = EdtAutorizado->Text();
    if (Dados.Cliente.COD_CLI == 0 && !Dados.BuscaCliente(Numero(EdtCodCli))) return false;
    if (!Dados.Confirma()) return false;
    GridParcelas->SetRowCount(static_cast<int>(Dados.Parcelas.size()) + 1);
    GridParcelas->SetCells(0, 0, "Parcela");
    GridParcelas->SetCells(1, 0, "Dias");
    GridParcelas->SetCells(2, 0, "Valor");
    GridParcelas->SetCells(3, 0, "Pago");
    for (std::size_t i = 0; i < Dados.Parcelas.size(); ++i) {
        const auto& p = Dados.Parcelas[i];
        const int r = static_cast<int>(i) + 1;
        GridParcelas->SetCells(0, r, std::to_string(p.PARCELA_CTR));
        GridParcelas->SetCells(1, r, std::to_string(p.Dias));
        GridParcelas->SetCells(2, r, sys::FormatCurr(",0.00", p.VALOR_CTR));
        GridParcelas->SetCells(3, r, p.Entrada ? "S" : "");
    }
    BtnSair->SetFocus();
    return true;
}

void TFrmDadosCliente::Cancela() {
    Dados.Cancela();
    Confirmado = false;
    SetModalResult(ui::mrCancel);
}

// --- cheques ---------------------------------------------------------------

TFrmLancCheques::TFrmLancCheques(ui::Component* owner, TDM& dm, int codVenda, Currency valor, int codCliente)
    : TForm(owner), Lanc(dm) {
    Lanc.CodVenda = codVenda;
    SetName("FrmLancCheques");
    SetCaption("Lançamento dos Cheques");
    SetPosition(ui::Position::ScreenCenter);
    SetClientSize(640, 440);
    struct Campo {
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
        if (*c.rotulo) Rotulo(this, c.rotulo, c.x - 90, c.y + 2, 88);
        *c.edit = Cria<ui::Edit>(this, this, c.nome, c.x, c.y, c.w);
    }
    for (auto* e : {EdtNomeCliente, EdtNomeEmitente, EdtNomeBanco}) e->SetReadOnly(true);
    for (auto* e : {EdtCodCliente, EdtCodEmitente, EdtCodBanco, EdtDias}) common::SoDigitos(*e);
    for (auto* e : {EdtAgencia, EdtConta, EdtNumero}) e->SetMaxLength(10);
    EdtObs->SetMaxLength(50);
    Rotulo(this, "Valor:", 300, 134, 60);
    EdtValor = Cria<ui::CurrencyEdit>(this, this, "EdtValor", 360, 132, 120);
    EdtValor->SetValue(valor.ToDouble());
    EdtCodCliente->SetText(std::to_string(codCliente));
    EdtCodEmitente->SetText(std::to_string(codCliente));
    Grid = Cria<ui::StringGrid>(this, this, "Grid", 12, 196, 616, 190);
    Grid->SetColCount(4);
    BtnOk = Cria<ui::Button>(this, this, "BtnOk", 400, 398, 110, 32);
    BtnOk->SetCaption("&OK");
    BtnSair = Cria<ui::Button>(this, this, "BtnSair", 518, 398, 110, 32);
    BtnSair->SetCaption("&Sair");
    BtnSair->SetModalResult(ui::mrOk);
    auto nome = [this](ui::Edit* cod, ui::Edit* destino, bool emitente) {
        if (ActiveControl() == BtnSair) return;
        destino->SetText(Lanc.NomeCliente(Numero(cod), emitente));
    };
    EdtCodCliente->OnExit = [=](ui::Component&) { nome(EdtCodCliente, EdtNomeCliente, false); };
    EdtCodEmitente->OnExit = [=](ui::Component&) { nome(EdtCodEmitente, EdtNomeEmitente, true); };
    EdtCodBanco->OnExit = [this](ui::Component&) {
        if (ActiveControl() != BtnSair) EdtNomeBanco->SetText(Lanc.NomeBanco(Numero(EdtCodBanco)));
    };
    BtnOk->OnClick = [this](ui::Component&) { Ok(); };
    TeclasDeNavegacao(true, true);
    Criado();
}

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
    c.VENCTO_CHE = checkout::TLancCheques::Vencimento(Numero(EdtDias), sys::Date());
    c.VALOR_CHE = Currency::FromDouble(EdtValor->Value());
    c.DESC_CLI = EdtNomeCliente->Text();
    c.DESC_EMI = EdtNomeEmitente->Text();
    c.DESC_BANCO = EdtNomeBanco->Text();
    const bool ok = Lanc.Grava(c) > 0;
    for (auto* e : {EdtCodBanco, EdtNomeBanco, EdtAgencia, EdtConta, EdtNumero, EdtDias, EdtObs}) e->Clear();
    EdtValor->SetValue(0);
    Recarrega();
    EdtDias->SetFocus();
    return ok;
}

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
    for (auto* e : {EdtCodBandeira, EdtCodCli}) common::SoDigitos(*e);
    for (auto* e : {EdtNomeBandeira, EdtTipo}) e->SetReadOnly(true);
    BtnOk = Cria<ui::Button>(this, this, "BtnOk", 240, 176, 110, 32);
    BtnOk->SetCaption("&OK");
    BtnSair = Cria<ui::Button>(this, this, "BtnSair", 358, 176, 110, 32);
    BtnSair->SetCaption("&Sair");
    BtnSair->SetModalResult(ui::mrOk);
    EdtCodBandeira->OnExit = [this](ui::Component&) {
        if (ActiveControl() == BtnSair || util::Trim(EdtCodBandeira->Text()).empty()) return;
        if (Adm.BuscaBandeira(Numero(EdtCodBandeira))) {
            EdtNomeBandeira->SetText(Adm.Bandeira.DESCRICAO);
            EdtTipo->SetText(Adm.Bandeira.Tipo);
        }
    };
    BtnOk->OnClick = [this](ui::Component&) { Ok(); };
    OnClose = [this](ui::Component&, ui::CloseAction&) { Adm.Fecha(Numero(EdtCodCli)); };
    TeclasDeNavegacao(true, true);
    Criado();
}

bool TFrmDadosAdm::Ok() {
    const Currency valor = Currency::FromDouble(EdtValor->Value());
    const std::string erro = Adm.Verifica(EdtCodBandeira->Text(), EdtCodCli->Text(), valor, EdtParcelamento->Text());
    if (!erro.empty()) {
        common::MensagemDialogo(erro, "MVPDV - Aviso", "INFO");
        return false;
    }
    Adm.Grava(Numero(EdtCodCli), valor, Numero(EdtParcelamento));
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
    ct.CalcularTroco(troco);
    std::string texto;
    for (const auto& l : ct.DBtroco)
        texto += "X " + std::to_string(l.QUANT) + "  " +
                 (l.TIPO == "N" ? "R$ " + std::to_string(l.VALOR) : std::to_string(l.VALOR) + " centavo(s)") + "\n";
    Notas->SetText(texto);
    Rotulo(this, "( ALT + M ) Menu Fiscal", 12, 296, 336);
    TeclasDeNavegacao(false, true);
    OnKeyPress = [this](ui::Component&, char32_t& k) {
        if (k == 13) Close();
    };
    Criado();
}

void TfrmTroco::Mostrar(ui::Component* owner, double troco) {
    TfrmTroco t(owner, troco);
    t.ShowModal();
}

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

void TfrmDivide::Pessoas() {
    if (!Divisao.Inicia(total_, Numero(edtNumPessoas))) {
        edtNumPessoas->SetText("1");
        return;
    }
    edtNumPessoas->SetEnabled(false);
    edtTotal->SetValue(Divisao.TotalPessoa().ToDouble());
    edtRecebido->SetEnabled(true);
    edtRecebido->SetValue(0);
    edtRecebido->SetFocus();
}

void TfrmDivide::Recebe() {
    const Currency recebido = Currency::FromDouble(edtRecebido->Value());
    const auto r = Divisao.Recebe(recebido);
    if (!r.Aceito) {
        common::MensagemDialogo(r.Mensagem, "Divisão", "INFO");
        return;
    }
    fv_.PagaEmDinheiro(recebido);
    if (r.Troco > Currency()) TfrmTroco::Mostrar(this, r.Troco.ToDouble());
    edtRecebido->SetValue(0);
    lblPessoa->SetCaption("Pessoa " + std::to_string(Divisao.NumPag() + 1));
    if (Divisao.Terminou()) Close();
    else if (!Divisao.Terminou()) edtTotal->SetValue(Divisao.TotalPessoa().ToDouble());
}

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
    cbbMoedas->OnChange = [this](ui::Component&) { Atualiza(); };
    cbbMoedas->OnKeyDown = [this](ui::Component&, ui::Word& k, ui::ShiftState) {
        const int i = cbbMoedas->ItemIndex();
        if (k == ui::VK_RETURN && i >= 0)
            edtValor->SetValue(fv_.FaltaEmMoeda(moedas_[static_cast<std::size_t>(i)]).ToDouble());
    };
    TeclasDeNavegacao(false, true);
    OnShow = [this](ui::Component&) {
        if (!moedas_.empty()) cbbMoedas->SetItemIndex(0);
        edtValor->SetValue(0);
        Atualiza();
        cbbMoedas->SetFocus();
    };
    Criado();
}

void TfrmMoedas::Atualiza() {
    const int i = cbbMoedas->ItemIndex();
    if (i < 0) return;
    const auto& m = moedas_[static_cast<std::size_t>(i)];
    edtValor->SetDisplayPrefix(util::Copy(m.DESCRICAO, 1, 3) + " ");
    lblFalta->SetCaption(m.DESCRICAO + ": " + sys::FormatCurr("0.00", fv_.FaltaEmMoeda(m)));
}

void TfrmMoedas::Paga() {
    const int i = cbbMoedas->ItemIndex();
    if (i < 0) return;
    fv_.PagaEmMoeda(moedas_[static_cast<std::size_t>(i)], Currency::FromDouble(edtValor->Value()));
    edtValor->SetValue(0);
    Atualiza();
}

}  // namespace pos::fechamento
