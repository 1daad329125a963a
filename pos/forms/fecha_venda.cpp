#include "pos/forms/fecha_venda.h"
#include "pos/forms/controles.h"

#include <algorithm>

#include "pos/checkout/tef_host.h"
#include "pos/forms/caixa_forms.h"
#include "pos/forms/checkout_forms.h"
#include "pos/forms/modulos.h"
#include "pos/forms/vendas_caixa.h"

#include <common/dialog.h>
#include <devices/tef/clients/paygoweb.h>
#include <platform/sys/format.h>
#include <platform/ui/application.h>
#include <platform/ui/extctrls.h>

#include <chrono>
#include <thread>

namespace pos::fechamento {

namespace ui = platform::ui;
namespace sys = platform::sys;

namespace {

ui::CurrencyEdit* Total(ui::Form* f, const char* nome, const char* rotulo, int y) {
    auto* l = new ui::Label(f);
    l->SetParent(f);
    l->SetCaption(rotulo);
    l->SetBounds(400, y, 110, 24);
    auto* e = new ui::CurrencyEdit(f);
    e->SetName(nome);
    e->SetParent(f);
    e->SetBounds(510, y, 150, 24);
    e->SetReadOnly(true);
    e->SetTabStop(false);
    return e;
}

}  // namespace

TFrmFechaVenda::TFrmFechaVenda(ui::Component* owner, ContextoJanelas& dm, TFiscalECF& ecf, TProcedimentosFiscais& fiscal)
    : TForm(owner), Fechamento(dm, ecf, fiscal), dm_(dm) {
    controles::Janela(*this, "FrmFechaVenda", "Fechamento da Venda", 680, 380);
    DBGridFormas = new ui::StringGrid(this);
    DBGridFormas->SetName("DBGridFormas");
    DBGridFormas->SetParent(this);
    DBGridFormas->SetBounds(12, 12, 376, 356);
    DBGridFormas->SetFixedRows(0);
    DBGridFormas->SetColCount(2);
    DBGridFormas->SetColWidths(0, 220);
    DBGridFormas->SetColWidths(1, 150);
    // The description column cannot be selected; a row chosen with the mouse
    // takes the editor.
    DBGridFormas->OnSelectCell = [this](ui::Component&, int col, int row, bool& pode) {
        if (movendo_) return;
        pode = col == 1;
        if (pode && row != linhaEditor_) {
            PostaEditor();
            EntraGrade(row);
        }
    };
    // Entering the grid goes to the first row's value.
    DBGridFormas->OnEnter = [this](ui::Component&) { EntraGrade(0); };
    EdtValorForma = new ui::CurrencyEdit(this);
    EdtValorForma->SetName("EdtValorForma");
    EdtValorForma->SetParent(this);
    EdtValorForma->SetTabStop(false);
    EdtValorForma->SetVisible(false);
    EdtValorForma->OnKeyDown = [this](ui::Component&, ui::Word& k, ui::ShiftState s) { TeclaEditor(k, s); };
    EdtValorForma->OnExit = [this](ui::Component&) { PostaEditor(); };
    EdtTotal = Total(this, "EdtTotal", "Total:", 12);
    edtPago = Total(this, "edtPago", "Pago:", 48);
    edtTotVenda = Total(this, "edtTotVenda", "Falta Pag.:", 84);
    EdtTroco = Total(this, "EdtTroco", "Troco:", 120);
    EdtPercentualDesconto = Total(this, "EdtPercentualDesconto", "Desconto %:", 168);
    EdtValorDesconto = Total(this, "EdtValorDesconto", "Desconto R$:", 204);
    EdtPercentualDesconto->OnExit = [this](ui::Component&) {
        if (!Fechamento.DescontosHabilitados) return;
        Fechamento.DescontoPercentual(Currency::FromDouble(EdtPercentualDesconto->Value()),
                                      ActiveControl() == EdtValorDesconto);
        Atualiza();
    };
    EdtValorDesconto->OnExit = [this](ui::Component&) {
        if (!Fechamento.DescontosHabilitados) return;
        Fechamento.DescontoValor(Currency::FromDouble(EdtValorDesconto->Value()),
                                 ActiveControl() == EdtPercentualDesconto);
        Atualiza();
    };
    EdtValorDesconto->OnKeyDown = [this](ui::Component&, ui::Word& k, ui::ShiftState) {
        if (k != ui::VK_UP && k != ui::VK_DOWN) return;
        SelectNext(EdtValorDesconto, k == ui::VK_DOWN);
        k = 0;
    };
    lblVale = new ui::Label(this);
    lblVale->SetParent(this);
    lblVale->SetBounds(400, 250, 260, 24);
    lblTEF = new ui::Label(this);
    lblTEF->SetName("lblTEF");
    lblTEF->SetParent(this);
    lblTEF->SetBounds(400, 276, 260, 48);
    lblAguardeTEF = new ui::Label(this);
    lblAguardeTEF->SetName("lblAguardeTEF");
    lblAguardeTEF->SetParent(this);
    lblAguardeTEF->SetBounds(400, 228, 260, 20);
    BtnOk = new ui::Button(this);
    BtnOk->SetName("BtnOk");
    BtnOk->SetParent(this);
    BtnOk->SetCaption("OK (F5)");
    BtnOk->SetBounds(510, 330, 150, 36);
    BtnOk->OnClick = [this](ui::Component&) { BtnOkClick(); };
    bCancelarResp = new ui::Button(this);
    bCancelarResp->SetName("bCancelarResp");
    bCancelarResp->SetParent(this);
    bCancelarResp->SetCaption("Cancelar");
    bCancelarResp->SetBounds(400, 330, 100, 36);
    bCancelarResp->SetTabStop(false);
    bCancelarResp->SetVisible(false);
    OnKeyDown = [this](ui::Component&, ui::Word& k, ui::ShiftState s) { FormKeyDown(k, s); };
    // Enter moves on from the discount edits as Tab would.
    OnKeyPress = [this](ui::Component&, char32_t& c) {
        ui::Control* a = ActiveControl();
        if (c != 13 || (a != EdtPercentualDesconto && a != EdtValorDesconto)) return;
        SelectNext(a);
        c = 0;
    };
    OnCloseQuery = [this](ui::Component&, bool& pode) { pode = Fechamento.Fecha(); };
    Criado();
}

TFrmFechaVenda::~TFrmFechaVenda() {
    // The controls go before the base frees them: the editor's loss of the
    // focus then posts nothing into a half-freed form.
    EdtValorForma->OnExit = nullptr;
    EdtValorForma->OnKeyDown = nullptr;
}

void TFrmFechaVenda::Atualiza() {
    const auto& g = Fechamento.Grade;
    DBGridFormas->SetRowCount(static_cast<int>(g.size()));
    for (std::size_t i = 0; i < g.size(); ++i) {
        const int r = static_cast<int>(i);
        DBGridFormas->SetCells(0, r, g[i].DESCRICAO);
        DBGridFormas->SetCells(1, r, sys::FormatCurr(",0.00", g[i].VALOR));
        // The default form's proposal shows in grey until it is taken.
        DBGridFormas->SetRowColor(r, i == Fechamento.LinhaSugerida ? std::optional<ui::TColor>(ui::clGray)
                                                                   : std::nullopt);
    }
    if (linhaEditor_ >= static_cast<int>(g.size())) linhaEditor_ = -1;
    if (linhaEditor_ >= 0) PoeEditor(linhaEditor_);
    else EdtValorForma->SetVisible(false);
    EdtTotal->SetValue(Fechamento.TotalDaVenda().ToDouble());
    // Paid: what is recorded beside the grid and what its rows hold (the proposal
    // of the default form is not paid yet); short of the total there is no change.
    edtPago->SetValue(Fechamento.PagoExibido().ToDouble());
    edtTotVenda->SetValue(Fechamento.FaltaExibida().ToDouble());
    EdtTroco->SetValue(std::max(Fechamento.Troco, Currency()).ToDouble());
    EdtPercentualDesconto->SetValue(Fechamento.EdtPercentualDesconto.ToDouble());
    EdtValorDesconto->SetValue(Fechamento.EdtValorDesconto.ToDouble());
    EdtPercentualDesconto->SetReadOnly(!Fechamento.DescontosHabilitados);
    EdtValorDesconto->SetReadOnly(!Fechamento.DescontosHabilitados);
    lblVale->SetCaption(Fechamento.opVale ? "Troco em CONTRA VALE" : "");
    BtnOk->SetEnabled(Fechamento.OkHabilitado);
}

void TFrmFechaVenda::LeGrade() {
    auto& g = Fechamento.Grade;
    for (std::size_t i = 0; i < g.size() && i < static_cast<std::size_t>(DBGridFormas->RowCount()); ++i) {
        Currency v;
        const std::string texto = DBGridFormas->Cells(1, static_cast<int>(i));
        if (Currency::TryFromString(texto, v)) {
            if (v != g[i].VALOR) Fechamento.DefineValor(i, v);
        }
    }
    Fechamento.CalcTrocoTemp();
    Atualiza();
}

void TFrmFechaVenda::PoeEditor(int linha) {
    const auto& g = Fechamento.Grade;
    if (linha < 0 || linha >= static_cast<int>(g.size())) return;
    linhaEditor_ = linha;
    // Over the value cell: the grid's frame, then 220 px of description, rows of 20 px.
    EdtValorForma->SetBounds(DBGridFormas->Left() + 1 + 220, DBGridFormas->Top() + 1 + linha * 20, 150, 20);
    EdtValorForma->SetValue(g[static_cast<std::size_t>(linha)].VALOR.ToDouble());
    textoEditor_ = EdtValorForma->Text();
    EdtValorForma->SetVisible(true);
    movendo_ = true;
    DBGridFormas->SetRow(linha);
    movendo_ = false;
}

void TFrmFechaVenda::EntraGrade(int linha) {
    const int n = static_cast<int>(Fechamento.Grade.size());
    if (n == 0) return;
    PoeEditor(linha >= 0 && linha < n ? linha : 0);
    EdtValorForma->SetFocus();
    EdtValorForma->SelectAll();
}

bool TFrmFechaVenda::PostaEditor() {
    const auto& g = Fechamento.Grade;
    if (linhaEditor_ < 0 || linhaEditor_ >= static_cast<int>(g.size()) || !EdtValorForma->Visible()) return true;
    if (EdtValorForma->Text() == textoEditor_ || postando_) return true;
    postando_ = true;
    struct Fim {
        bool& b;
        ~Fim() { b = false; }
    } fim{postando_};
    const std::size_t i = static_cast<std::size_t>(linhaEditor_);
    const Currency valor = Currency::FromDouble(EdtValorForma->Value()).RoundTo(2);
    bool aceito = true;
    if (valor != g[i].VALOR) aceito = Fechamento.DefineValor(i, valor);
    // A refused value gives way to the old one.
    Atualiza();
    return aceito;
}

void TFrmFechaVenda::TeclaEditor(ui::Word& k, ui::ShiftState s) {
    const int n = static_cast<int>(Fechamento.Grade.size());
    const bool mover = k == ui::VK_RETURN || k == ui::VK_DOWN || k == ui::VK_UP;
    if (mover && !PostaEditor()) {
        // A refused value keeps the row, its old value ready to be typed over.
        EdtValorForma->SelectAll();
        k = 0;
        return;
    }
    switch (k) {
    case ui::VK_RETURN:
        // Enter on the proposal takes it.
        if (static_cast<std::size_t>(linhaEditor_) == Fechamento.LinhaSugerida) {
            Fechamento.TomaSugestao();
            Atualiza();
        }
        if (linhaEditor_ + 1 < n) EntraGrade(linhaEditor_ + 1);
        else BtnOk->SetFocus();
        break;
    case ui::VK_DOWN:
        if (linhaEditor_ + 1 < n) EntraGrade(linhaEditor_ + 1);
        break;
    case ui::VK_UP:
        if (linhaEditor_ > 0) EntraGrade(linhaEditor_ - 1);
        break;
    case ui::VK_DELETE:
        // Rows of the grid are never deleted; Delete only edits the text.
        if (!s.Has(ui::ssCtrl)) return;
        break;
    default: return;
    }
    k = 0;
}

void TFrmFechaVenda::BtnOkClick() {
    if (!Fechamento.OkHabilitado) return;
    PostaEditor();
    LeGrade();
    checkout::TFimConfirmacao fim;
    try {
        fim = Fechamento.BtnOkClick();
    } catch (const std::exception& e) {
        if (dm_.ConexaoEncerrada(e)) throw;  // no other try can work: the program ends on it
        // A failure the sequence did not expect stops it where it was; the
        // checkout stays open for another try.
        common::MensagemDialogo(e.what(), "MVPDV - Erro", "ERRO");
        Fechamento.OkHabilitado = true;
        fim = checkout::TFimConfirmacao::Grade;
    }
    Atualiza();
    if (fim == checkout::TFimConfirmacao::Grade) {
        EntraGrade(0);
    } else if (fim != checkout::TFimConfirmacao::Ignorada) {
        SetModalResult(ui::mrOk);
        Close();
    }
}

void TFrmFechaVenda::FormKeyDown(ui::Word& k, ui::ShiftState s) {
    const EstadoVenda& v = Venda();
    if (s.Has(ui::ssCtrl) && k == 'G') {
        Fechamento.AbreGaveta();
        k = 0;
        return;
    }
    switch (k) {
    case ui::VK_F2: {
        TFrmTotalProdutos t(this);
        t.Preenche(Fechamento.TotalPromocao, Fechamento.TotalForaPromocao);
        t.ShowModal();
        break;
    }
    case ui::VK_NEXT:
    case ui::VK_F5:
        // Page Down does not confirm a checkout the sale screen's F5 opened (F5 itself
        // does); neither runs during a quick sale.
        if (!v.PressF3 && (k == ui::VK_F5 || !v.PressF5)) BtnOkClick();
        // The checkout may have closed: nothing of it is touched again.
        k = 0;
        return;
    case ui::VK_F3:
        PostaEditor();
        LeGrade();
        Fechamento.DescontoMaximo();
        break;
    case ui::VK_F4:
        Fechamento.DescontoF4();
        // Shown before it is focused: a value set after the focus would keep
        // the cursor behind "0,00" and the typed percentage be lost.
        Atualiza();
        if (Fechamento.DescontosHabilitados) EdtPercentualDesconto->SetFocus();
        k = 0;
        return;
    case ui::VK_F6: {
        // "Restante": what is still owed into the current row, then the next row.
        PostaEditor();
        LeGrade();
        const int r = linhaEditor_ >= 0 ? linhaEditor_ : DBGridFormas->Row();
        if (r >= 0) {
            Fechamento.Restante(static_cast<std::size_t>(r));
            Atualiza();
            EntraGrade(r + 1 < static_cast<int>(Fechamento.Grade.size()) ? r + 1 : r);
        }
        break;
    }
    case ui::VK_F8:
        PostaEditor();
        LeGrade();
        // Only what is left to pay is split: the default form's proposal counts as taken.
        if (Fechamento.FaltaPagar > Currency()) {
            TfrmDivide d(this, Fechamento, Fechamento.FaltaPagar);
            d.ShowModal();
            Fechamento.FormasPagamento();
        }
        break;
    case ui::VK_F9: Fechamento.opVale = !Fechamento.opVale; break;
    case ui::VK_F10: {
        PostaEditor();
        Fechamento.ZeraFormas();
        Atualiza();
        TfrmMoedas m(this, Fechamento);
        m.ShowModal();
        // Closing the currency window restores the grid for the rest.
        if (Venda().DescontoVenda > Currency()) Fechamento.FormasComDesconto();
        else Fechamento.FormasPagamento();
        break;
    }
    case ui::VK_ESCAPE: Close(); return;
    default: return;
    }
    k = 0;
    Atualiza();
}

void AbreFechaVenda(ui::Component* owner, ContextoJanelas& dm, TFiscalECF& ecf, TProcedimentosFiscais& fiscal,
                    TVendasCaixa& vendas, bool rapida, int tagVendas) {
    TFrmFechaVenda f(owner, dm, ecf, fiscal);
    checkout::TFechaVenda& c = f.Fechamento;
    c.TagVendas = tagVendas;
    // Change on a card as the PAF identification allows it.
    const auto* aac = ecf.ECF().AAC();
    if (aac) c.TrocoEmCartao = aac->IdentPAF().Paf.TrocoEmCartao;
    c.bVendaRapida = rapida;
    // A room account comes with its closing's discount.
    if (Venda().CodContaCliente > 0) c.vDescontoFechaHotel = Venda().DescontoHotel;
    c.LimpaNovaVenda = [&vendas](const std::string& nro) { vendas.LimpaNovaVenda(nro); };
    c.CancelaTudo = [&vendas] { vendas.CancelaTudo(false); };
    // The source documents through the sale screen's document hooks.
    c.AtualizaDocumento = [&vendas](const std::string& documento) {
        if (documento == "PREVENDA" && vendas.AtualizaPreVenda) vendas.AtualizaPreVenda(Venda().CodPreVenda, 1);
        if (documento == "CONTA" && vendas.AtualizaContaCliente) vendas.AtualizaContaCliente(Venda().CodContaCliente);
        if (documento == "ITENS" && vendas.AtualizaItensSelecionados) vendas.AtualizaItensSelecionados();
        if (documento == "ORCAMENTO" && vendas.AtualizaOrcamento) vendas.AtualizaOrcamento(1);
        if (documento == "OS" && vendas.AtualizaOrdemServico) vendas.AtualizaOrdemServico();
    };
    c.AutenticaSupervisor = [&dm](const std::string& titulo) {
        return TfrmAuthUser::Autenticar(dm, titulo).AUTORIZADO;
    };
    // The receipt printer of the sale screen: tickets, receipt, promissory note, vouchers.
    auto* tela = dynamic_cast<TFrmVendasCaixa*>(owner);
    if (TDMRelatorios* rel = tela ? tela->Relatorios : nullptr) {
        c.ImprimeFicha = [rel](int venda, int tipo) { rel->ImprimeFicha(venda, tipo); };
        c.ImprimirCupom = [rel](int venda, int tag) { rel->ImprimirCupom(venda, tag); };
        c.ImprimeLinhas = [rel](const std::vector<std::string>& l) { ImprimeLinhas(*rel, l); };
    }
    // The sub-forms of the confirmation.
    c.DadosPOS = [&f](const std::string& forma, Currency valor, std::string& bandeira, std::string& aut) {
        TfrmDadosPOS::ShowDadosCartaoPOS(&f, bandeira, aut, valor.ToDouble(), forma);
        return true;
    };
    c.DadosCliente = [&f, &dm, &c] {
        TFrmDadosCliente d(&f, dm);
        d.Dados.Tag = 1;
        d.Dados.ValorParcelar = c.TotalizaFormasPagamento("PR");
        d.LiberacaoComSaldo();
        d.Mostra();
        d.ComParcelas();
        d.ShowModal();
        return d.Confirmado;
    };
    c.LancaCheques = [&f, &dm, &c] {
        TFrmLancCheques l(&f, dm, Venda().CodVenda, c.TotalizaFormasPagamento("CH"), Venda().CodCliente);
        l.ShowModal();
    };
    c.DadosAdm = [&f, &dm](Currency valor) {
        TFrmDadosAdm a(&f, dm, valor);
        a.ShowModal();
    };
    c.Pausa = [](int ms) {
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
        ui::Application::ProcessMessages();
    };
    // A refused NFC-e reloads the grid.
    fiscal.FormasPagamento = [&f] {
        f.Fechamento.FormasPagamento();
        f.Atualiza();
    };
    // The card-payment component of a register with TEF, with the checkout as its host.
    std::unique_ptr<devices::tef::TOrviTEFD> tef;
    std::unique_ptr<checkout::TTEFHost> host;
    std::unique_ptr<platform::ui::Timer> ocioso;
    if (dm.sessao.TefCaixa) {
        tef = std::make_unique<devices::tef::TOrviTEFD>();
        host = std::make_unique<checkout::TTEFHost>(dm, ecf, c, *tef);
        host->Caixa = [](const std::string& texto, bool simNao) {
            if (simNao)
                return common::MensagemDialogo(texto, "MVPDV - TEF", "PERGUNTA") ? devices::tef::mrYes
                                                                                 : devices::tef::mrNo;
            common::MensagemDialogo(texto, "MVPDV - TEF", "INFO");
            return devices::tef::mrOK;
        };
        host->Mensagens = [&f](const std::string& operador, const std::string& cliente, const std::string& sub) {
            f.lblTEF->SetCaption(operador + (cliente.empty() ? "" : "\n" + cliente) + (sub.empty() ? "" : "\n" + sub));
        };
        host->Aguardando = [&f](const std::string& texto) { f.lblAguardeTEF->SetCaption(texto); };
        host->MostraCancelar = [&f](bool visivel) { f.bCancelarResp->SetVisible(visivel); };
        f.bCancelarResp->OnClick = [h = host.get()](ui::Component&) { h->fCancelado = true; };
        host->Pausa = c.Pausa;
        host->Menu = [&f, &dm](const std::string& titulo, const std::vector<std::string>& opcoes,
                              const std::vector<std::string>& memo, int& item) {
            return TFrmMenuTEF::Mostra(&f, dm, titulo, opcoes, memo, item);
        };
        host->Campo = [&f, &dm](const std::string& titulo, checkout::TCampoTEF campo, std::string& resposta,
                                int tamanhoMaximo) {
            return TFrmCampoTEF::Mostra(&f, dm, titulo, campo, resposta, tamanhoMaximo);
        };
        host->ImprimeLinhas = c.ImprimeLinhas;
        host->Liga();
        tef->Dormir = [h = host.get()](int ms) { h->Dorme(ms); };
        // Esc while a payment program is waited for interrupts the wait, not the window.
        f.OnKeyDown = [&f, h = host.get()](ui::Component&, ui::Word& k, ui::ShiftState s) {
            if (h->TeclaNaEspera(k)) {
                k = 0;
                return;
            }
            f.FormKeyDown(k, s);
        };
        checkout::ConfiguraComponenteTEF(dm.Pasta, &ecf, *tef);
        // The PayGo Web library's idle processing, on the window thread.
        ocioso = std::make_unique<platform::ui::Timer>(nullptr);
        ocioso->SetInterval(1000);
        ocioso->OnTimer = [t = tef.get()](platform::ui::Component&) { t->TEFPayGoWeb().PGWebAPI().ProcessarOcioso(); };
        c.TEF = tef.get();
        try {
            tef->Inicializar(static_cast<devices::tef::TOrviTEFDTipo>(dm.sessao.TipoTEF));
        } catch (const std::exception& e) {
            dm.Aviso(e.what(), "MVPDV - TEF", "ERRO");
            c.TEF = nullptr;
        }
    }
    if (!c.Cria()) {
        fiscal.FormasPagamento = nullptr;
        return;
    }
    // A checkout the cashier works (no quick sale runs: something was paid) takes OK and F5.
    if (!c.bVendaRapida || Venda().TotalPagoVenda != Currency()) Venda().PressF3 = false;
    c.Mostra();
    f.Atualiza();
    if (c.bVendaRapida && Venda().TotalPagoVenda == Currency()) {
        const checkout::TFimConfirmacao fim = c.FechaVendaRapida();
        c.bVendaRapida = vendas.bVendaRapida = false;
        Venda().PressF5 = false;
        if (fim == checkout::TFimConfirmacao::Fechada || fim == checkout::TFimConfirmacao::SemVenda) {
            fiscal.FormasPagamento = nullptr;
            if (c.TrocoJanela > Currency() && c.MostrarTroco) TfrmTroco::Mostrar(owner, c.TrocoJanela.ToDouble(), &c);
            return;
        }
        f.Atualiza();
    }
    f.ShowModal();
    fiscal.FormasPagamento = nullptr;
    if (c.TrocoJanela > Currency() && c.MostrarTroco) TfrmTroco::Mostrar(owner, c.TrocoJanela.ToDouble(), &c);
}

}  // namespace pos::fechamento
