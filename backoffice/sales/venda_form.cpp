/*
 * Enters a sale: its header, then its items, then the hand-over to the closing window. Code fields
 * look up customer, sale type, seller and product through venda_, and a customer's credit check
 * fills pendentes_, the releases still owed. Saving the header gives the sale its number and sets
 * VendaAberta, which keeps the window from closing; items can then be recorded. Reading the items
 * refreshes totais_, from which the finalisation starts. Saving a header, saving an item and
 * finalising all stop while a release is pending. A pre-sale fills the header and follows the same
 * path before its items are copied.
 */
#include "backoffice/sales/venda_form.h"

#include "backoffice/sales/campos_cadastro.h"
#include "backoffice/sales/clientes_form.h"
#include "backoffice/sales/cons_vendas_form.h"
#include "backoffice/sales/controles.h"
#include "backoffice/sales/eventos.h"
#include "backoffice/sales/nomes.h"
#include "backoffice/sales/recibo_venda_form.h"
#include "backoffice/sales/registros_form.h"
#include "backoffice/sales/venda_fechamento_form.h"
#include "backoffice/sales/vendedores_form.h"

#include <common/porta_forms.h>
#include <common/control_builder.h>
#include <common/register_forms.h>
#include <common/table_register.h>

#include <platform/sys/datetime.h>
#include <platform/sys/format.h>
#include <platform/ui/messages.h>
#include <platform/util/text.h>

#include <array>

namespace backoffice::sales {

namespace {

// Holds what the base class needs at construction. The base is built before venda_, so the columns
// and the callbacks that use venda_ are added to def_ in the constructor's body.
common::DefinicaoCabecalho DefinicaoVenda() {
    common::DefinicaoCabecalho d;
    d.acesso = kAcessoVenda;
    d.confirmaExclusao = "Confirma a Exclusão da Venda?";
    d.erroExclusao = "Erro ao Excluir a Venda";
    return d;
}

Currency Valor(const common::TCurrencyEdit& e) { return Currency::FromDouble(e.Value()).RoundHalfEven(4); }
void Poe(common::TCurrencyEdit& e, Currency c) { e.SetValue(c.ToDouble()); }
common::TCurrencyEdit* Numero(ui::Component* dono, ui::Control* pai, const char* nome, int x, int y, int w, int casas) {
    auto* e = Cria<common::TCurrencyEdit>(dono, pai, nome, x, y, w, 22);
    e->SetDecimalPlaces(casas);
    return e;
}

}  // namespace

// One set of hooks for all sale windows, created on first use. A hook may be empty, so the key and
// button handlers here test it before calling.
GanchosVenda& GanchosDaVenda() {
    static GanchosVenda g;
    return g;
}

// ---- TFrmSitCli -----------------------------------------------------------------

TFrmSitCli::TFrmSitCli(ui::Component* owner, const std::string& nome, const SituacaoVenda& s) : TForm(owner) {
    // Shows the customer's standing as information; its result is not read. One day late is enough
    // for "ATRASADO", whatever delay the parameters tolerate. Whether a release is needed is
    // decided apart from this, by MotivosLiberacao.
    SetName("FrmSitCli");
    SetCaption("Situação do Cliente");
    SetBorderStyle(ui::BorderStyle::Dialog);
    SetPosition(ui::Position::ScreenCenter);
    SetClientSize(420, 200);
    LNome = common::CriaRotulo(this, this, nome, 12, 12, 396);
    LSit = common::CriaRotulo(this, this, s.diasAtraso > 0 ? "ATRASADO" : "OK", 12, 36, 396);
    Valores = Cria<ui::Memo>(this, this, "Valores", 12, 60, 396, 96);
    Valores->SetReadOnly(true);
    auto v = [](Currency c) { return sys::FormatCurr(",0.00", c); };
    Valores->SetText("Limite: " + v(s.limite) + "\nDébito: " + v(s.devido) + "\nSaldo: " + v(s.saldo) +
                     "\nDias em atraso: " + std::to_string(s.diasAtraso));
    auto* ok = ComTexto<ui::Button>(this, this, "BtnOk", "&OK", 328, 164, 80, 28);
    ok->OnClick = [this](ui::Component&) { SetModalResult(ui::mrOk); };
    SetKeyPreview(true);
    OnKeyDown = [this](ui::Component&, ui::Word& key, ui::ShiftState) {
        if (key == ui::VK_ESCAPE || key == ui::VK_RETURN) {
            key = 0;
            SetModalResult(ui::mrOk);
        }
    };
    Criado();
}

// The names of a code group's code, lookup, register and name controls.
using EdtDe = std::array<const char*, 4>;

// ---- TFrmVenda ------------------------------------------------------------------

TFrmVenda::TFrmVenda(ui::Component* owner, platform::db::Database& db, ContextoVenda ctx)
    : TFrmMestreDetalhe(owner, db, DefinicaoVenda(), {}), ctx_(ctx), venda_(db, ctx.codEmp, ctx.codUsu, ctx.codCaixa) {
    // The item grid is driven by the base class through these entries: the columns, a query to
    // fill and a deletion by sale and ORDEM. A column name here must match a field of the query
    // AbreItens opens.
    def_.colunas = {{"ORDEM", "ORD", 40},         {"COD_PRO", "COD.PROD.", 70}, {"NOME_PRO", "PRODUTO", 260},
                    {"QUANT", "QUANT", 70, ",0.000"}, {"DESCRICAO", "UND.", 44},    {"VALOR", "VALOR", 80, ",0.000"},
                    {"CALC_TOTAL", "TOTAL", 90, ",0.00"}, {"DESCONTO", "DESCONTO", 80, ",0.00"}};
    def_.abre = [this](platform::db::Query& q, int c) { venda_.AbreItens(q, c); };
    def_.exclui = [this](int c, int ordem) { venda_.ExcluiItem(c, ordem); };
    def_.ultimaLinha = true;
    SetName("FrmVenda");
    SetCaption("Vendas");
    SetClientSize(800, 620);
    CriaPaineis({4, 4, 792, 150}, {4, 158, 792, 320});
    // A number under its caption.
    auto numero = [this](ui::Control* pai, const char* legenda, const char* nome, int x, int y, int w, int casas) {
        Legenda(pai, legenda, x, y - 18);
        return Numero(this, pai, nome, x, y, w, casas);
    };
    // A code under its caption, its lookup "..." and register "+" buttons and its read-only name.
    auto grupo = [this](ui::Control* pai, const char* legenda, int x, int y, int wCod, int wNome, const EdtDe& nomes,
                        common::TEdit*& cod, ui::Button*& cons, ui::Button*& add, common::TEdit*& nome) {
        Legenda(pai, legenda, x, y - 18);
        cod = Cria<common::TEdit>(this, pai, nomes[0], x, y, wCod, 22);
        // The parts of a group follow from x and wCod. For the customer, 194 and 70 put the lookup
        // at 266, the register button at 292 and the name at 320, so a wider code field pushes the
        // rest to the right.
        cons = ComTexto<ui::Button>(this, pai, nomes[1], "...", x + wCod + 2, y, 24, 22);
        add = ComTexto<ui::Button>(this, pai, nomes[2], "+", x + wCod + 28, y, 24, 22);
        // The mouse's buttons: the keys are F2 and F3, Enter goes on to the next field.
        cons->SetTabStop(false);
        add->SetTabStop(false);
        nome = Cria<common::TEdit>(this, pai, nomes[3], x + wCod + 56, y, wNome, 22);
        nome->SetReadOnly(true);
    };

    Legenda(PanelCab, "Código", 8, 6);
    EdtCod = Cria<common::TAlignedit>(this, PanelCab, "EdtCod", 8, 24, 80, 22);
    EdtCod->SetReadOnly(true);
    Legenda(PanelCab, "Data", 96, 6);
    EdtData = Cria<common::TMaskEdit>(this, PanelCab, "EdtData", 96, 24, 90, 22);
    EdtData->SetEditMask("!99/99/0000;1;_");
    grupo(PanelCab, "Cliente", 194, 24, 70, 300, {"EdtCodcli", "BtnConsCli", "BtnAddCli", "EdtNomecli"}, EdtCodcli,
          BtnConsCli, BtnAddCli, EdtNomecli);
    LConv = common::CriaRotulo(this, PanelCab, "", 628, 28, 156);
    LConv->SetName("LConv");
    grupo(PanelCab, "Tipo de Venda", 8, 70, 60, 200, {"EdtCodTPV", "BtnConsTPV", "BtnAddTPV", "EdtNomeTPV"}, EdtCodTPV,
          BtnConsTPV, BtnAddTPV, EdtNomeTPV);
    grupo(PanelCab, "Vendedor", 332, 70, 60, 200, {"EdtCodVend", "BtnConsVend", "BtnAddVend", "EdtNomeVend"},
          EdtCodVend, BtnConsVend, BtnAddVend, EdtNomeVend);
    Legenda(PanelCab, "Tipo", 656, 52);
    OPConsignada = Cria<common::TComboBox>(this, PanelCab, "OPConsignada", 656, 70, 128, 22);
    OPConsignada->SetStyle(ui::ComboStyle::DropDownList);
    // The order matters: LetraConsignada turns the index into the stored letter, and
    // BtnFinalizaClick opens the closing for index 0.
    for (const char* k : {"NORMAL", "CONSIGNADA", "FORÇA DE VENDAS"}) OPConsignada->Items().Add(k);
    OPConsignada->SetItemIndex(0);
    Legenda(PanelCab, "Observação", 8, 98);
    edtobs = Cria<common::TEdit>(this, PanelCab, "edtobs", 8, 116, 776, 22);
    edtobs->SetMaxLength(255);

    grupo(PanelItens, "Produto", 8, 24, 110, 380, {"EdtCodPro", "BtnConsPro", "BtnAddPro", "EdtNomePro"}, EdtCodPro,
          BtnConsPro, BtnAddPro, EdtNomePro);
    EdtEstoque = numero(PanelItens, "Estoque", "EdtEstoque", 562, 24, 90, 3);
    EdtEstoque->SetReadOnly(true);
    EdtQuant = numero(PanelItens, "Quantidade", "EdtQuant", 8, 70, 90, 3);
    EdtValorUnit = numero(PanelItens, "Valor Unit.", "EdtValorUnit", 104, 70, 90, 3);
    EdtDescPerc = numero(PanelItens, "Desc. %", "EdtDescPerc", 200, 70, 70, 2);
    EdtDescVr = numero(PanelItens, "Desc. R$", "EdtDescVr", 276, 70, 80, 2);
    EdtTotalProd = numero(PanelItens, "Total", "EdtTotalProd", 362, 70, 100, 2);
    EdtTotalProd->SetReadOnly(true);
    CriaBotoesDaLinha(PanelItens, {470, 68, 80, 26}, {556, 68, 80, 26}, "&Grava", "&Exclui");
    // Over the items but not inside them: Ctrl+Z pulls a pre-sale into a sale whose
    // header is still being typed, while the items are shut.
    PanelAuxVenda = Cria<ui::Panel>(this, PanelItens->Parent(), "PanelAuxVenda", 4 + 642, 158 + 50, 144, 46);
    LabelAuxVenda = common::CriaRotulo(this, PanelAuxVenda, "Senha Pré Venda", 4, 2, 136);
    EdtAuxVenda = Cria<common::TEdit>(this, PanelAuxVenda, "EdtAuxVenda", 4, 20, 136, 22);
    PanelAuxVenda->SetVisible(false);
    CriaGrade(PanelItens, {8, 100, 776, 214});

    EdtTotalBruto = numero(Panel1, "Total da Bruto:", "EdtTotalBruto", 8, 502, 120, 2);
    EdtTotalDesconto = numero(Panel1, "Desc. no Item:", "EdtTotalDesconto", 136, 502, 120, 2);
    EdtTotalLiquido = numero(Panel1, "Total da Venda:", "EdtTotalLiquido", 264, 502, 120, 2);
    for (auto* e : {EdtTotalBruto, EdtTotalDesconto, EdtTotalLiquido}) e->SetReadOnly(true);
    BtnFinaliza = ComTexto<ui::Button>(this, Panel1, "BtnFinaliza", "&Finaliza", 664, 492, 120, 32);
    btnPedido = ComTexto<ui::Button>(this, Panel1, "btnPedido", "Pedido", 536, 492, 120, 32);
    SB->AddPanel(200, "CTRL + P [Consulta Produtos]");
    SB->AddPanel(200, "CTRL + Z [Busca Pre-Venda]");

    // Evaluated when a field is left, not now: with the focus on the toolbar the operator is
    // giving a command, and the code checks stay out of the way.
    auto barra = [this] { return NaBarra(); };
    {
        common::DefinicaoCampoCodigo d;
        // Text that is not a number counts as not found, without a query.
        d.busca = [this](const std::string& codigo) -> std::optional<common::CodigoAchado> {
            int cod = 0;
            if (!sys::TryStrToInt(codigo, cod)) return std::nullopt;
            const auto c = venda_.BuscaCliente(cod);
            if (!c) return std::nullopt;
            return common::CodigoAchado{std::to_string(c->codCli), c->nome, {}};
        };
        d.mensagem = "Cliente não Cadastrado";
        d.mensagemVazio = "Digite o Código do Cliente";
        d.mensagemErro = "Erro ao Buscar o Cliente";
        d.vazioSemMensagem = false;
        AbreClientes(d, this, db_, 10, ctx_.codEmp);
        d.verificaAposConsulta = true;
        d.semVerificar = barra;
        // Clearing the customer also forgets the check and any releases owed by the previous one.
        // No valid customer has code 0, so the next one will differ from clienteConferido_.
        d.aoLimpar = [this] {
            LConv->SetCaption("");
            pendentes_.clear();
            clienteConferido_ = 0;
        };
        // Reads the customer again because CodigoAchado carries just code and name, while the
        // block, the limit flag and the agreement are needed here. A text refuses the customer and
        // "" accepts. Refused releases still return "": the code stays in the field, and
        // pendentes_ holds up the saving instead.
        d.confere = [this](const common::CodigoAchado& a) -> std::string {
            const auto c = venda_.BuscaCliente(std::stoi(a.codigo));
            if (!c) return "Cliente não Cadastrado";
            ControlaLimite = c->controlaLimite;
            if (c->bloqueado) {
                EdtNomecli->SetText("");
                LConv->SetCaption("");
                return "Cliente Bloqueado";
            }
            LConv->SetCaption(c->convenio);
            ConfereCredito(*c);
            return "";
        };
        cliente_ = &Campo(*EdtCodcli, *EdtNomecli, std::move(d), BtnConsCli);
        cliente_->Obrigatorio(true);
    }
    {
        common::DefinicaoCampoCodigo d;
        // Finding a type also sets TabelaAVista, which the product search passes on to choose the
        // price. The type should therefore be settled before a product is looked up.
        d.busca = [this](const std::string& codigo) -> std::optional<common::CodigoAchado> {
            int cod = 0;
            if (!sys::TryStrToInt(codigo, cod)) return std::nullopt;
            const auto t = venda_.BuscaTipoVenda(cod);
            if (!t) return std::nullopt;
            TabelaAVista = t->tabelaAVista;
            return common::CodigoAchado{codigo, t->nome, {}};
        };
        d.mensagem = "Tipo de Venda não Cadastrado";
        d.consulta = "FrmConsTipoVenda";
        d.tag = 3;
        d.criaConsulta = [this] { return CriaTFrmConsTipoVenda(this, db_); };
        d.abreCadastro = AbreCadastro<TFrmCadTipoVenda>("C015", this, db_);
        d.verificaAposConsulta = true;
        d.semVerificar = barra;
        tipo_ = &Campo(*EdtCodTPV, *EdtNomeTPV, std::move(d), BtnConsTPV);
    }
    {
        common::DefinicaoCampoCodigo d;
        // Finds active sellers alone, hence the message that names both causes of a miss.
        d.busca = [this](const std::string& codigo) -> std::optional<common::CodigoAchado> {
            int cod = 0;
            if (!sys::TryStrToInt(codigo, cod)) return std::nullopt;
            const auto n = venda_.BuscaVendedorAtivo(cod);
            if (!n) return std::nullopt;
            return common::CodigoAchado{codigo, *n, {}};
        };
        d.mensagem = "Vendedor não cadastrado ou desativado";
        d.mensagemVazio = "digite o código do vendedor";
        d.mensagemErro = "Erro ao buscar o vendedor";
        d.vazioSemMensagem = false;
        AbreVendedores(d, this, db_, 2, this);
        d.semVerificar = barra;
        vendedor_ = &Campo(*EdtCodVend, *EdtNomeVend, std::move(d), BtnConsVend);
        vendedor_->Obrigatorio(true);
    }
    {
        common::DefinicaoCampoCodigo d;
        // The text goes to the service as typed, and the code that comes back is the product's
        // own. Cost, promotion flag and price are kept on the side, because BtnGravaClick puts
        // them into the item.
        d.busca = [this](const std::string& texto) -> std::optional<common::CodigoAchado> {
            const auto p = venda_.BuscaProduto(texto, TabelaAVista);
            if (!p) return std::nullopt;
            CustoItem = p->custo;
            ItemPromocao = p->preco.promocao;
            Poe(*EdtValorUnit, p->preco.valor);
            return common::CodigoAchado{std::to_string(p->codPro), p->nome, {}};
        };
        d.mensagem = "Produto não Cadastrado";
        d.mensagemErro = "Erro ao Buscar o Produto";
        AbreProdutos(d, GanchosDaVenda().consultaProduto, GanchosDaVenda().cadastroProduto, 16);
        d.verificaAposConsulta = true;
        // Besides the toolbar, the grid and an empty code are exempt, so the operator can pick an
        // existing item or go on to finalise without a product message.
        d.semVerificar = [this] { return NaBarra() || DBGrid1->Focused() || Trim(EdtCodPro->Text()).empty(); };
        d.aoLimpar = [this] { EdtEstoque->SetValue(0); };
        // Stock is shown once the product is found, and the focus jumps to the quantity, the next
        // thing to type.
        d.aoAchar = [this](const common::CodigoAchado& a) {
            Poe(*EdtEstoque, venda_.Estoque(std::stoi(a.codigo)));
            Foca(EdtQuant);
        };
        produto_ = &Campo(*EdtCodPro, *EdtNomePro, std::move(d), BtnConsPro);
    }

    Liga(this, &ui::Control::OnExit,
         {{EdtQuant, &TFrmVenda::EdtQuantExit}, {EdtValorUnit, &TFrmVenda::EdtValorUnitExit},
          {EdtEstoque, &TFrmVenda::EdtValorUnitExit}, {EdtDescPerc, &TFrmVenda::EdtDescPercExit},
          {EdtDescVr, &TFrmVenda::EdtDescVrExit}});
    DBGrid1->OnDblClick = [this](ui::Component&) { DBGrid1DblClick(); };
    BtnFinaliza->OnClick = [this](ui::Component&) { BtnFinalizaClick(); };
    btnPedido->OnClick = [this](ui::Component&) { ImprimePedido(*this); };
    BtnAddPro->OnClick = [](ui::Component&) {
        if (GanchosDaVenda().cadastroProduto) GanchosDaVenda().cadastroProduto();
    };
    // Once a pre-sale has been taken, any key here is swallowed and the panel closes. Otherwise
    // Enter runs the search and is zeroed so that it does nothing more.
    EdtAuxVenda->OnKeyPress = [this](ui::Component&, char32_t& k) {
        if (CodPreVenda != 0) {
            k = 0;
            ui::ShowMessage("Somente uma pre-venda por venda");
            PanelAuxVenda->SetVisible(false);
            return;
        }
        if (k == 13) {
            k = 0;
            EdtAuxVendaEnter();
        }
    };
    SetKeyPreview(true);
    OnKeyDown = [this](ui::Component&, ui::Word& key, ui::ShiftState s) { Teclas(key, s); };
    // Enter in the pre-sale password is the password's own, not a move to the next field.
    auto proximo = OnKeyPress;
    // Keys other than the password's Enter go on to the handler that was set before. It is copied
    // beforehand, since this assignment replaces it.
    OnKeyPress = [this, proximo](ui::Component& c, char32_t& k) {
        if (k == 13 && EdtAuxVenda->Focused()) return;
        if (proximo) proximo(c, k);
    };
    // An open sale keeps the window open. Finalising, cancelling, deleting or a failed header save
    // clears VendaAberta.
    OnCloseQuery = [this](ui::Component&, bool& pode) {
        pode = !VendaAberta;
        if (!pode) ui::ShowMessage("Venda Aberta");
    };
    // Must run before the first customer or item, since the credit check and the item discount
    // read these parameters. A failure is reported, and the window still opens.
    try {
        venda_.LeParametros();
    } catch (const std::exception&) {
        ui::ShowMessage("Erro ao Buscar os Parâmetros");
    }
    LimpaItens();
    Criado();
}

TFrmVenda::~TFrmVenda() = default;

// Tells the exit checks to stand aside. Without it, choosing a toolbar command from a half-typed
// field would first bring up that field's message.
bool TFrmVenda::NaBarra() const { return ToolBar1->Focused(); }

// Gives 0 for an empty or unreadable number, which stands for no sale yet.
int TFrmVenda::Codigo() const {
    int c = 0;
    return sys::TryStrToInt(Trim(EdtCod->Text()), c) ? c : 0;
}

// Decides the closing's default form: "DN" when true, "PR" when false.
bool TFrmVenda::VendaVista() { return venda_.VendaVista(tipo_->Inteiro()); }

// Sees keys before the focused control does, through SetKeyPreview, and zeroes those it uses. F12
// respects the button's enabled state, so it cannot finalise earlier than a click could. Esc
// closes the pre-sale panel first; a second Esc closes the window, subject to OnCloseQuery.
void TFrmVenda::Teclas(ui::Word& key, ui::ShiftState s) {
    const bool ctrl = s.Has(ui::ssCtrl);
    if (key == ui::VK_F12) {
        key = 0;
        if (BtnFinaliza->Enabled()) BtnFinalizaClick();
    } else if (key == ui::VK_ESCAPE) {
        key = 0;
        if (PanelAuxVenda->Visible()) PanelAuxVenda->SetVisible(false);
        else Close();
    } else if (ctrl && (key == 80 || key == 112)) {
        key = 0;
        // Browse only: Tag 999 hands nothing back.
        if (GanchosDaVenda().consultaProduto)
            if (auto* f = GanchosDaVenda().consultaProduto(999)) {
                // The hook hands over the window it made, so it is deleted here once closed; a
                // null result is skipped.
                f->ShowModal();
                delete f;
            }
    } else if (ctrl && (key == 90 || key == 122)) {
        key = 0;
        AbrePreVenda();
    }
}

// Without the "I" right on kAcessoValorUnitario, the price comes from the product and cannot be
// typed.
void TFrmVenda::AoMostrar() {
    CodPreVenda = 0;
    EdtValorUnit->SetReadOnly(!common::Acesso(kAcessoValorUnitario, "I"));
    BtnFinaliza->SetEnabled(false);
}

void TFrmVenda::MostraGravado() { Botoes('G'); }

// Returning false refuses the new sale while another is open. CodPreVenda is cleared so that the
// next sale can take a pre-sale of its own.
bool TFrmVenda::AntesDeNovo() {
    CodPreVenda = 0;
    if (VendaAberta) {
        ui::ShowMessage("Venda Aberta");
        return false;
    }
    return true;
}

// Removes what the last sale left behind, above all the credit check: with clienteConferido_ at 0
// even the same customer is checked again. Finalising stays disabled until AposGravar, because the
// sale has no number before that.
void TFrmVenda::PreparaInclusao() {
    LConv->SetCaption("");
    pendentes_.clear();
    clienteConferido_ = 0;
    OPConsignada->SetItemIndex(0);
    EdtData->SetText(sys::FormatDateTime("dd/mm/yyyy", sys::Date()));
    BtnFinaliza->SetEnabled(false);
    BtnGrava->SetEnabled(true);
    BtnExclui->SetEnabled(true);
    Foca(EdtData);
}

// A changed header must be saved before the sale can be finalised; AposGravar enables the button
// again.
void TFrmVenda::PreparaAlteracao() {
    BtnFinaliza->SetEnabled(false);
    Foca(EdtData);
}

// Collects the header from the fields and throws when the date is unreadable or when customer,
// type or seller has no positive code. GravaCabecalho catches this and shows its own message, so
// the texts thrown here do not reach the operator.
CabecalhoVenda TFrmVenda::Cabecalho() const {
    CabecalhoVenda c;
    c.codVen = Codigo();
    if (!sys::TryStrToDate(EdtData->EditText(), c.data)) throw std::runtime_error("Data inválida");
    c.codCli = cliente_->Inteiro();
    c.codTpv = tipo_->Inteiro();
    c.codVend = vendedor_->Inteiro();
    if (c.codCli <= 0 || c.codTpv <= 0 || c.codVend <= 0) throw std::runtime_error("Erro ao Gravar a Venda");
    c.consignada = LetraConsignada(OPConsignada->ItemIndex());
    c.obs = edtobs->Text();
    return c;
}

// Works out which releases the customer needs and asks for them. The customer is marked as checked
// before the outcome is known, so a refusal is not followed by the whole check again, but by the
// password alone. The default customer from the parameters is exempt.
void TFrmVenda::ConfereCredito(const ClienteVenda& c) {
    clienteConferido_ = c.codCli;
    pendentes_.clear();
    if (c.codCli == venda_.Parametros().clientePadrao) return;
    const auto s = venda_.Situacao(c.codCli, sys::Date());
    {
        TFrmSitCli sit(this, c.nome, s);
        sit.ShowModal();
    }
    pendentes_ = MotivosLiberacao(venda_.Parametros().atrasoMaximo, s.diasAtraso, c.controlaLimite, s.saldo);
    // The focus goes back to the customer only while the header can be edited.
    if (!PedeLiberacoes() && PanelCab->Enabled()) Foca(EdtCodcli);
}

// Asks for the releases in order and drops each one granted. With two owed, the first granted and
// the second refused, the second remains and the next call asks for that one alone. True means
// that nothing is pending, which is also the answer for an empty list.
bool TFrmVenda::PedeLiberacoes() {
    while (!pendentes_.empty()) {
        const auto m = pendentes_.front();
        ui::ShowMessage(m.mensagem);
        // Set to false before the window opens, so closing it without an answer counts as a
        // refusal.
        VendaLiberada = false;
        {
            TFrmSenhaLiberaVenda p(this, db_, ctx_.codEmp, ctx_.codUsu);
            p.SetTag(m.tag);
            p.aoResponder = [this](bool ok) { VendaLiberada = ok; };
            p.ShowModal();
        }
        // Copied and reset at once, so that one grant cannot serve a later reason.
        const bool liberada = VendaLiberada;
        VendaLiberada = false;
        if (!liberada) return false;
        pendentes_.erase(pendentes_.begin());
    }
    return true;
}

// Saves the header and returns whether it was saved. The focus moves to the toolbar first, which
// silences the exit checks; the customer is then checked here explicitly. The releases follow,
// since a fresh check may have added some.
bool TFrmVenda::GravaCabecalho() {
    Foca(ToolBar1);
    // The customer as typed now is the one checked, whatever the focus did.
    if (cliente_->Inteiro() != clienteConferido_ && !cliente_->Verifica()) return false;
    if (!PedeLiberacoes()) return false;
    try {
        const auto c = Cabecalho();
        // A new sale receives its number from AbreVenda. It is written to EdtCod because Codigo()
        // reads it from there for the items, the totals and the closing.
        if (inserindo_) EdtCod->SetText(std::to_string(venda_.AbreVenda(c, sys::Now())));
        else venda_.AlteraCabecalho(c);
        return true;
    } catch (const SemPermissaoVenda&) {
        common::MostraSemPermissao();
    } catch (const std::exception&) {
        ui::ShowMessage(inserindo_ ? "Erro ao Gravar a Venda"
                                   : "Erro ao Gravar a Venda\rCertifique-se que você tem um caixa cadastrado");
    }
    // Reached after a failure alone, as success returns inside the try. The sale no longer counts
    // as open, and for an existing one the items are read again.
    VendaAberta = false;
    BtnFinaliza->SetEnabled(false);
    if (!inserindo_) BuscaItens();
    return false;
}

// Opens the item stage after the header is saved: the window is now held open, and the discount
// fields follow the descontoItem parameter. The item fields are cleared after the items are read,
// ready for the first product.
void TFrmVenda::AposGravar() {
    VendaAberta = true;
    EdtDescPerc->SetEnabled(venda_.Parametros().descontoItem);
    EdtDescVr->SetEnabled(venda_.Parametros().descontoItem);
    BtnFinaliza->SetEnabled(true);
    BtnGrava->SetEnabled(true);
    BtnExclui->SetEnabled(true);
    BuscaItens();
    LimpaItens();
    Foca(EdtCodPro);
}

// Turns the permission exception into a runtime_error with the standard no-permission text, so the
// caller receives the reason as a message.
void TFrmVenda::ExcluiCabecalho() {
    CodPreVenda = 0;
    try {
        venda_.ExcluiVenda(Codigo());
    } catch (const SemPermissaoVenda&) {
        throw std::runtime_error(common::kSemPermissao);
    }
}

// The stored totals go to zero along with the fields, since the finalisation and the closing read
// totais_ and would otherwise see the deleted sale.
void TFrmVenda::AposExcluir() {
    VendaAberta = false;
    LConv->SetCaption("");
    BtnFinaliza->SetEnabled(false);
    pendentes_.clear();
    clienteConferido_ = 0;
    totais_ = {};
    for (auto* e : {EdtTotalBruto, EdtTotalDesconto, EdtTotalLiquido}) e->SetValue(0);
}

// Clears VendaAberta so that the window may close, and shuts both panels. It does not delete a
// header or items that were already recorded.
void TFrmVenda::BtnCancelarClick() {
    RestauraCores();
    VendaAberta = false;
    Botoes('C');
    LConv->SetCaption("");
    AbrePaineis(false, false);
}

void TFrmVenda::BtnConsultarClick() {
    // Tag 0: the sale chosen comes back into this form.
    TFrmConsVendas c(this, db_, {ctx_.codEmp, ctx_.codUsu, {}, {}, ctx_.excluirVendas}, this);
    c.SetTag(0);
    c.ShowModal();
}

// Totals come from the service for the sale number, not from adding up grid rows. The closing
// window takes its amount due from totais_, so it relies on this having run after the last item
// change.
void TFrmVenda::ItensLidos() {
    totais_ = venda_.Totais(Codigo());
    Poe(*EdtTotalBruto, totais_.bruto);
    Poe(*EdtTotalDesconto, totais_.desconto);
    Poe(*EdtTotalLiquido, totais_.liquido);
}

// Prepares the next item with a quantity of 1. Resetting AlterandoItem matters most: left true,
// the next save would overwrite the item edited before.
void TFrmVenda::LimpaItens() {
    for (auto* e : {EdtCodPro, EdtNomePro}) e->SetText("");
    for (auto* e : {EdtValorUnit, EdtDescPerc, EdtDescVr, EdtTotalProd, EdtEstoque}) e->SetValue(0);
    EdtQuant->SetValue(1);
    AlterandoItem = false;
    OrdemAlterada = 0;
}

void TFrmVenda::EdtCodcliExit() {
    if (!NaBarra()) cliente_->Verifica();
}
void TFrmVenda::EdtCodTPVExit() {
    if (!NaBarra()) tipo_->Verifica();
}
void TFrmVenda::EdtCodVendExit() {
    if (!NaBarra()) vendedor_->Verifica();
}
// Asks the field's own condition, so the exemptions for the grid and the empty code hold here too.
void TFrmVenda::EdtCodProExit() {
    if (!produto_->Definicao().semVerificar()) produto_->Verifica();
}

// Brings the focus back on a zero quantity, except when the operator is on the toolbar.
void TFrmVenda::EdtQuantExit() {
    if (NaBarra()) return;
    if (Valor(*EdtQuant) == Currency()) {
        ui::ShowMessage("Digite a Quantidade");
        Foca(EdtQuant);
    }
}

// Shows the total without a discount; EdtDescVrExit replaces it with the discounted one. A zero
// price pulls the focus back just when the field can be typed in, since an operator without the
// price right could not correct it.
void TFrmVenda::EdtValorUnitExit() {
    const auto v = Valor(*EdtValorUnit);
    if (v == Currency()) {
        if (!NaBarra() && !EdtValorUnit->ReadOnly()) Foca(EdtValorUnit);
        return;
    }
    Poe(*EdtTotalProd, TotalDoItem(Valor(*EdtQuant), v, Currency()));
}

// Converts the percentage into an amount in EdtDescVr; the total follows when that field is left.
// A percentage of zero leaves a typed amount alone.
void TFrmVenda::EdtDescPercExit() {
    const auto p = Valor(*EdtDescPerc);
    if (p > Currency()) Poe(*EdtDescVr, DescontoDoPercentual(Valor(*EdtQuant), Valor(*EdtValorUnit), p));
}

void TFrmVenda::EdtDescVrExit() {
    Poe(*EdtTotalProd, TotalDoItem(Valor(*EdtQuant), Valor(*EdtValorUnit), Valor(*EdtDescVr)));
}

// Checks the item and then inserts or changes it. Releases come first, so a customer still waiting
// for one gets no items. Zero quantity or price, an unknown product and insufficient stock each
// stop the save with their own message and focus.
void TFrmVenda::BtnGravaClick() {
    if (!PedeLiberacoes()) return;
    const auto quant = Valor(*EdtQuant);
    const auto valor = Valor(*EdtValorUnit);
    if (quant == Currency() || valor == Currency()) {
        ui::ShowMessage(quant == Currency() ? "Digite a Quantidade" : "Digite o Valor Unitário");
        Foca(EdtQuant);
        return;
    }
    // The name is required as well as the code, because it is filled when a product is found: a
    // number typed but not looked up does not pass.
    const int codPro = produto_->Inteiro();
    if (codPro <= 0 || Trim(EdtNomePro->Text()).empty()) {
        ui::ShowMessage("Produto não Cadastrado");
        Foca(EdtCodPro);
        return;
    }
    // Stock is read again now instead of taken from EdtEstoque, which shows the figure from the
    // time of the lookup.
    if (EstoqueInsuficiente(venda_.Estoque(codPro), quant, Programa().SaidasEstoqueNegativo)) {
        ui::ShowMessage("Produto com estoque negativo");
        Foca(EdtQuant);
        return;
    }
    // A discount typed as a percentage only is still the item's discount.
    auto desconto = Valor(*EdtDescVr);
    if (desconto == Currency() && Valor(*EdtDescPerc) > Currency())
        desconto = DescontoDoPercentual(quant, valor, Valor(*EdtDescPerc));
    const ItemVenda item{codPro, quant, valor, desconto, CustoItem, ItemPromocao, vendedor_->Inteiro()};
    // Copies, because LimpaItens resets both members and the lambda must still know which item it
    // was changing.
    const bool alterando = AlterandoItem;
    const int ordem = OrdemAlterada;
    GravaLinha(
        [&] {
            if (alterando) venda_.AlteraItem(Codigo(), ordem, item);
            else venda_.InsereItem(Codigo(), item);
        },
        "Erro ao Gravar o Item");
    Foca(EdtCodPro);
}

// Loads an item for changing and remembers its ORDEM, by which AlteraItem finds it. A row without
// a positive ORDEM is ignored. A null discount loads as zero, and the total is then computed from
// the loaded fields.
void TFrmVenda::DBGrid1DblClick() {
    auto& q = Itens();
    if (!q.Active() || q.IsEmpty() || q.FieldByName("ORDEM").AsInteger() <= 0) return;
    AlterandoItem = true;
    OrdemAlterada = q.FieldByName("ORDEM").AsInteger();
    EdtCodPro->SetText(q.FieldByName("COD_PRO").AsString());
    EdtNomePro->SetText(q.FieldByName("NOME_PRO").AsString());
    Poe(*EdtQuant, q.FieldByName("QUANT").AsCurrency());
    Poe(*EdtValorUnit, q.FieldByName("VALOR").AsCurrency());
    Poe(*EdtDescVr, q.FieldByName("DESCONTO").IsNull() ? Currency() : q.FieldByName("DESCONTO").AsCurrency());
    EdtDescVrExit();
}

// Requires at least one item, a total that is not negative and no pending release; a total of zero
// passes. VendaAberta is cleared at that point, so the window can be closed whether or not the
// payment is completed.
void TFrmVenda::BtnFinalizaClick() {
    Foca(ToolBar1);
    if (!Itens().Active() || Itens().IsEmpty()) {
        ui::ShowMessage("Nenhum Item Lançado");
        return;
    }
    if (totais_.liquido < Currency()) {
        ui::ShowMessage("Não pode finalizar uma venda com valor negativo");
        return;
    }
    if (!PedeLiberacoes()) return;
    VendaAberta = false;
    // Index 0, "NORMAL", goes to the payment window, which keeps a reference to this form and
    // reads the totals and codes from it while it is open. Other types get a notice and no payment
    // is recorded.
    if (OPConsignada->ItemIndex() == 0) {
        TFrmFechaVenda f(this, db_, *this);
        f.SetTag(Tag());
        f.ShowModal();
        return;
    }
    ui::MessageBox("Fenda finalizada como consignada... Finalizar venda posteriormente como normal!",
                   "Avisos Varnesk System", ui::MB_OK | ui::MB_ICONINFORMATION);
}

// Shows the password field with the focus in it, unless this sale already took a pre-sale. The
// search itself waits for Enter.
void TFrmVenda::AbrePreVenda() {
    if (CodPreVenda != 0) {
        ui::ShowMessage("Somente uma pre-venda por venda!");
        return;
    }
    PanelAuxVenda->SetVisible(true);
    EdtAuxVenda->SetText("");
    Foca(EdtAuxVenda);
    SB->SetPanelText(0, "ESC p/fechar");
}

// Brings a pre-sale into a sale being inserted: finds it by password, fills the header, saves it
// and copies the items. An empty password or a sale not in insertion is ignored with the panel
// left open.
void TFrmVenda::EdtAuxVendaEnter() {
    const auto senha = Trim(EdtAuxVenda->Text());
    if (senha.empty() || !inserindo_) return;
    PanelAuxVenda->SetVisible(false);
    SB->SetPanelText(0, "CTRL + P [Consulta Produtos]");
    std::optional<PreVendaAchada> p;
    try {
        p = venda_.BuscaPreVenda(senha);
    } catch (const std::exception&) {
        ui::ShowMessage("Erro gravando a venda");
        return;
    }
    if (!p) {
        CodPreVenda = 0;
        ui::ShowMessage("Pré-Venda não encontrada");
        return;
    }
    // From here on the sale counts as having its pre-sale, and a second one is refused.
    CodPreVenda = p->codPre;
    cliente_->Define(std::to_string(p->codCli), p->nomeCli);
    tipo_->Define(std::to_string(p->codTpv), p->nomeTpv);
    vendedor_->Define(std::to_string(p->codVend), p->nomeVend);
    // Brings the price table in line with the pre-sale's type, so products added by hand
    // afterwards are priced by it.
    if (auto t = venda_.BuscaTipoVenda(p->codTpv)) TabelaAVista = t->tabelaAVista;
    clienteConferido_ = 0;  // the pre-sale's customer is checked as any other
    // The items need a sale number to belong to, so the header is saved first through the normal
    // path, credit check included. If that fails or leaves no number, nothing is copied.
    if (!BtnGravarClick() || Codigo() == 0) return;
    GravaLinha([&] { venda_.CopiaPreVenda(p->codPre, Codigo(), p->codVend); }, "Erro ao Gravar o Item");
    Foca(EdtCodPro);
}

}  // namespace backoffice::sales
