/*
 * Builds the customer sheet window and the small FICHA_CV list, and carries the service's results
 * into labels and grids. Looking up the customer code fills the registration labels and the first
 * situation word; the OK button then adds debts, cheques and purchases, starting from that word.
 * The detail buttons read either for the sale selected in the purchases grid or for the customer
 * code in the field. Purchases stay open on the form's own transaction until the next OK or the
 * closing, while the details are memory copies shown in one of three grids that share the same
 * place.
 */
#include "backoffice/sales/ficha_cliente_form.h"

#include "backoffice/sales/clientes_form.h"
#include "backoffice/sales/controles.h"
#include "backoffice/sales/eventos.h"
#include "backoffice/sales/nomes.h"

#include <common/control_builder.h>
#include <common/register_forms.h>
#include <platform/sys/format.h>
#include <platform/ui/messages.h>
#include <platform/ui/types.h>
#include <platform/util/text.h>

namespace backoffice::sales {

using platform::sys::FormatCurr;
using platform::sys::FormatDateTime;

namespace {

std::string Reais(Currency v) { return FormatCurr(",#0.00", v); }

// Changes a copy of the font and sets it back, so size and style stay as they were.
void Cor(ui::Label* l, ui::TColor c) {
    auto f = l->Font();
    f.color = c;
    l->SetFont(f);
}

// Left edge and width are fixed so that the grids line up; callers choose only top and height.
ui::DBGrid* Grade(ui::Component* dono, ui::Control* pai, const char* nome, int y, int h, ui::DataSource* ds) {
    auto* g = Cria<ui::DBGrid>(dono, pai, nome, 8, y, 744, h);
    g->SetDataSource(ds);
    return g;
}

}  // namespace

// Enter moves to the next control and Esc runs `esc`, so each window decides what leaving means.
// The handlers hold `f` by reference, which works because they are stored in that same form.
void TeclasDaConsultaCliente(common::TForm& f, std::function<void()> esc) {
    // Without key preview the focused control would get the keys and the form's handlers would not
    // see them first.
    f.SetKeyPreview(true);
    f.OnKeyPress = [&f](ui::Component&, char32_t& k) {
        if (k != 13) return;
        // Zeroing the key swallows it, so the control does not also act on the Enter.
        k = 0;
        f.SelectNext(f.ActiveControl());
    };
    f.OnKeyDown = [esc = std::move(esc)](ui::Component&, ui::Word& k, ui::ShiftState) {
        if (k != ui::VK_ESCAPE) return;
        k = 0;
        esc();
    };
}

// The purchases query is tied to IBTRVendas, a transaction of the form, because its rows stay open
// behind the grid; the detail datasets need none.
TFrmFichaCliente::TFrmFichaCliente(ui::Component* owner, pdb::Database& db, int codEmp, int codUsu)
    : common::TForm(owner), db_(db), codEmp_(codEmp), servico_(db, codEmp, codUsu), IBTRVendas(db),
      compras_(db, IBTRVendas) {
    SetName("FrmFichaCliente");
    SetCaption("Ficha do Cliente");
    SetClientSize(760, 560);
    SetKeyPreview(true);

    auto* grp = ComTexto<ui::GroupBox>(this, this, "GrpCliente", "Cód.Cliente", 8, 8, 520, 52);
    EdtCodCli = Cria<common::TAlignedit>(this, grp, "EdtCodCli", 8, 20, 70);
    BtnConsCli = ComTexto<ui::Button>(this, grp, "BtnConsCli", "...", 80, 19, 28, 24);
    EdtNomeCli = Cria<common::TEdit>(this, grp, "EdtNomeCli", 112, 20, 400);
    EdtNomeCli->SetReadOnly(true);
    BtnOK = ComTexto<ui::Button>(this, this, "BtnOK", "&OK", 540, 14, 100, 26);
    BtnSair = ComTexto<ui::Button>(this, this, "BtnSair", "&Sair", 648, 14, 100, 26);
    CheckEmp = ComTexto<ui::CheckBox>(this, this, "CheckEmp", "Todas as Empresas", 540, 44, 200);

    // Places a caption and returns only the label for the value, 132 pixels further right: a
    // caption at 8 has its value at 140. The three columns start at 8, 260 and 512.
    auto valor = [this](const char* rotulo, const char* nome, int x, int y) {
        CriaRotulo(this, this, rotulo, x, y, 130);
        return Cria<ui::Label>(this, this, nome, x + 132, y, 110, 16);
    };
    LblSituacao = valor("Situação:", "LblSituacao", 8, 70);
    LblClienteDesde = valor("Cliente Desde:", "LblClienteDesde", 8, 90);
    LblConsultaSPC = valor("Última Consulta SPC:", "LblConsultaSPC", 8, 110);
    LblCompras = valor("Compras:", "LblCompras", 8, 130);
    LblRenda = valor("Renda:", "LblRenda", 260, 70);
    LblLimite = valor("Limite de Crédito:", "LblLimite", 260, 90);
    LblPendencias = valor("Pendências:", "LblPendencias", 260, 110);
    LblAtrasoMedio = valor("Atraso Médio:", "LblAtrasoMedio", 260, 130);
    LblQtdCheques = valor("Nº de Cheques:", "LblQtdCheques", 512, 70);
    LblADepositar = valor("A Depositar:", "LblADepositar", 512, 90);
    LblDevolvidos = valor("Cheques Devolvidos:", "LblDevolvidos", 512, 110);

    dsVendas_ = FonteDe(this, compras_);
    DBGridVendas = Grade(this, this, "DBGridVendas", 156, 160, dsVendas_);
    PoeColunas(*DBGridVendas, {{"DATA_VEN", "EMISSÃO", 90}, {"TOTAL_VEN", "TOTAL VENDA", 100, ",#0.00"},
                               {"COD_TPV", "T.VENDA", 60}, {"NOME_TPV", "TIPO DE VENDA", 250},
                               {"COD_VEN", "COD.VENDA", 90}});

    // The buttons stand at 322, between the purchases grid, which ends at 156 + 160 = 316, and the
    // detail area, which starts at 356.
    auto botao = [this](const char* nome, const char* texto, int x) {
        auto* b = ComTexto<ui::Button>(this, this, nome, texto, x, 322, 100, 26);
        return b;
    };
    BtnPrestacoes = botao("BtnPrestacoes", "&Prestações", 8);
    BtnAvulsas = botao("BtnAvulsas", "&Avulsas", 112);
    BtnItens = botao("BtnItens", "&Itens", 216);
    BtnCheques = botao("BtnCheques", "&Cheques", 320);
    BtnCadastro = botao("BtnCadastro", "C&adastro", 424);
    // "&Avulsas" and "C&adastro" mark the same letter: Alt+A moves between them, pressing neither.
    SetSharedLettersCycle(true);

    // One dataset and one grid serve both the instalments and the loose receivables, whose queries
    // select the same columns. The items and cheques grids below take the same rectangle, so only
    // one of the three may be visible at a time.
    dsReceber_ = FonteDe(this, receber_);
    DBGridReceber = Grade(this, this, "DBGridReceber", 356, 196, dsReceber_);
    for (auto [campo, titulo, w, valor] :
         {std::tuple{"COD_CTR", "CONTA", 60, false}, {"PARCELA_CTR", "PAR", 40, false},
          {"SEQUENCIA_CTR", "SEQ.", 40, false}, {"VALOR_CTR", "VALOR", 70, true}, {"DEVOLUCAO_CTR", "DEVOL.", 60, true},
          {"VENCTO_CTR", "VENC.", 80, false}, {"DTPAGTO_CTR", "DT PAGTO.", 80, false},
          {"DESCONTO_CONCEDIDO_CTR", "DESC.", 60, true}, {"ACRESCIMO_RECEBIDO_CTR", "ACRESC.", 60, true},
          {"VLRPAGO_CTR", "VL.PAGO", 70, true}, {"STATUS", "STATUS", 160, false}}) {
        auto& c = DBGridReceber->AddColumn(campo, titulo, w);
        // Only the columns marked true hold money and get two decimals.
        if (valor) c.displayFormat = ",#0.00";
    }
    dsItens_ = FonteDe(this, itens_);
    DBGridItens = Grade(this, this, "DBGridItens", 356, 196, dsItens_);
    PoeColunas(*DBGridItens, {{"ORDEM", "ITEM", 50}, {"COD_PRO", "COD.", 70}, {"NOME_PRO", "PRODUTO", 300},
                              {"QUANT", "QUANT.", 70, ",#0.000"}, {"VALOR", "VALOR", 80, ",#0.00"},
                              {"TOTAL", "TOTAL", 80, ",#0.00"}});
    // Cancelled items stay in the list and are told apart by colour; an empty result leaves the
    // row's usual colour. CANCELADO is read from the dataset without being a grid column, so the
    // items query must keep selecting it.
    DBGridItens->OnRowColor = [](pdb::DataSet& d) -> std::optional<ui::TColor> {
        if (d.FieldByName("CANCELADO").AsInteger() == 1) return ui::clRed;
        return std::nullopt;
    };
    dsCheques_ = FonteDe(this, cheques_);
    DBGridCheques = Grade(this, this, "DBGridCheques", 356, 196, dsCheques_);
    for (auto [campo, titulo] : {std::pair{"EMISSAO_CHE", "EMISSÃO"}, {"VENCTO_CHE", "VENC."}, {"VALOR_CHE", "VALOR"},
                                 {"NOME_BAN", "BANCO"}, {"AGENCIA_CHE", "AGÊNCIA"}, {"CONTA_CHE", "CONTA"},
                                 {"NUMERO_CHE", "NÚMERO"}, {"EMITENTE_CHE", "EMITENTE"}, {"PRIDEP_CHE", "1º DEP."},
                                 {"PRIDEV_CHE", "1ª DEV."}, {"SEGDEP_CHE", "2º DEP."}, {"SEGDEV_CHE", "2ª DEV."},
                                 {"PAGTODEV_CHE", "PAGTO."}, {"COD_CHE", "COD."}}) {
        auto& c = DBGridCheques->AddColumn(campo, titulo, 80);
        // Compared as a string because `campo` is a character pointer, and == on pointers would
        // compare addresses.
        if (std::string(campo) == "VALOR_CHE") c.displayFormat = ",#0.00";
    }

    common::DefinicaoCampoCodigo d;
    // The lookup also fills the labels: a found customer goes to MostraCliente before the name
    // returns to the field. Text that is not a number ends like an unknown code, without a query.
    d.busca = [this](const std::string& codigo) -> std::optional<common::CodigoAchado> {
        int n = 0;
        if (!platform::sys::TryStrToInt(codigo, n)) return std::nullopt;
        const auto c = servico_.LeCliente(n);
        if (!c) return std::nullopt;
        MostraCliente(*c);
        return common::CodigoAchado{codigo, c->nome};
    };
    d.mensagem = "Cliente não Cadastrado";
    d.aoLimpar = [this] {
        LblLimite->SetCaption("0,00");
        LblRenda->SetCaption("0,00");
        LblClienteDesde->SetCaption("");
    };
    d.consulta = "FrmConsCli";
    d.tag = 21;
    d.criaConsulta = [this]() -> ui::Form* { return CriaTFrmConsCli(nullptr, db_, 21, codEmp_); };
    // After a choice in the lookup window, Enter alone then loads the sheet.
    d.focoAposConsulta = BtnOK;
    // Skips the check when focus goes to the exit button, so a half-typed code does not hold the
    // user with a message.
    d.semVerificar = [this] { return BtnSair->Focused(); };
    // `d` is moved away here, so every setting must be made above this line, and the controls it
    // refers to must already exist.
    campoCli = std::make_unique<common::CampoCodigo>(*EdtCodCli, *EdtNomeCli, std::move(d), BtnConsCli);
    // Selects the old code on entry, so typing replaces it.
    EdtCodCli->OnEnter = [this](ui::Component&) { EdtCodCli->SelectAll(); };

    BtnOK->OnClick = [this](ui::Component&) { BtnOKClick(); };
    BtnSair->OnClick = [this](ui::Component&) { Close(); };
    Cliques(this, {{BtnPrestacoes, &TFrmFichaCliente::BtnPrestacoesClick},
            {BtnAvulsas, &TFrmFichaCliente::BtnAvulsasClick}, {BtnItens, &TFrmFichaCliente::BtnItensClick},
            {BtnCheques, &TFrmFichaCliente::BtnChequesClick}, {BtnCadastro, &TFrmFichaCliente::BtnCadastroClick}});
    TeclasDaConsultaCliente(*this, [this] { Esc(); });
    OnShow = [this](ui::Component&) { FormShow(); };
    // The window can be closed without OK ever pressed, hence the test before the commit.
    OnClose = [this](ui::Component&, ui::CloseAction&) {
        EscondeDetalhes();
        if (IBTRVendas.InTransaction()) IBTRVendas.Commit();
        compras_.Close();
    };
    Criado();
}

TFrmFichaCliente::~TFrmFichaCliente() {
    // The datasets are members and are destroyed before the base form, so grids and sources are
    // detached first; otherwise they would keep pointers to datasets that no longer exist.
    for (ui::DBGrid* g : {DBGridVendas, DBGridReceber, DBGridItens, DBGridCheques}) g->SetDataSource(nullptr);
    for (ui::DataSource* s : {dsVendas_, dsReceber_, dsItens_, dsCheques_}) s->SetDataSet(nullptr);
    compras_.Close();
}

// Text and counts go blank, money goes to "0,00", so no figure of an earlier customer remains when
// the window is shown again.
void TFrmFichaCliente::Limpa() {
    for (ui::Label* l : {LblSituacao, LblClienteDesde, LblConsultaSPC, LblCompras, LblAtrasoMedio, LblQtdCheques})
        l->SetCaption("");
    for (ui::Label* l : {LblRenda, LblPendencias, LblLimite, LblADepositar, LblDevolvidos}) l->SetCaption("0,00");
}

void TFrmFichaCliente::FormShow() {
    // A failure here is shown and the window still opens; diasNegativacao_ then keeps the value it
    // had.
    try {
        diasNegativacao_ = servico_.DiasNegativacao();
    } catch (const std::exception& e) {
        ui::ShowMessage(e.what());
    }
    EscondeDetalhes();
    Limpa();
    EdtCodCli->SetFocus();
}

// Shows what comes from the customer's record alone. The word put in LblSituacao is more than
// display: BtnOKClick reads it back as the starting situation.
void TFrmFichaCliente::MostraCliente(const ClienteFicha& c) {
    LblRenda->SetCaption(Reais(c.renda));
    LblLimite->SetCaption(Reais(c.limite));
    LblClienteDesde->SetCaption(c.cadastro ? FormatDateTime("dd/mm/yyyy", *c.cadastro) : "");
    LblConsultaSPC->SetCaption(c.consultaSpc ? FormatDateTime("dd/mm/yyyy", *c.consultaSpc) : "");
    LblSituacao->SetCaption(c.bloqueado ? "BLOQUEADO" : "OK");
    Cor(LblSituacao, c.bloqueado ? ui::clRed : ui::clNavy);
}

// Closes the datasets as well as hiding the grids, so rows of an earlier sale or customer cannot
// reappear when a grid is shown again.
void TFrmFichaCliente::EscondeDetalhes() {
    for (ui::DBGrid* g : {DBGridReceber, DBGridItens, DBGridCheques}) g->SetVisible(false);
    for (pdb::MemDataSet* m : {&receber_, &itens_, &cheques_}) m->Close();
}

// Sets all three grids in one pass, which keeps at most one visible.
void TFrmFichaCliente::Mostra(ui::DBGrid* grade) {
    for (ui::DBGrid* g : {DBGridReceber, DBGridItens, DBGridCheques}) g->SetVisible(g == grade);
}

void TFrmFichaCliente::BtnOKClick() {
    // Details on screen belong to the previous query, so they go before anything else is read.
    EscondeDetalhes();
    const int cod = campoCli->Inteiro();
    if (platform::util::Trim(EdtCodCli->Text()).empty()) {
        ui::ShowMessage("Digite o código do cliente");
        EdtCodCli->SetFocus();
        return;
    }
    // Read once, so the cheque count and the purchases of this run cover the same companies.
    const bool todas = CheckEmp->Checked();
    // Each step shows its own failure and the next ones still run.
    try {
        const PendenciasFicha p = SomaPendencias(servico_.Debitos(cod));
        LblPendencias->SetCaption(Reais(p.total));
        LblAtrasoMedio->SetCaption(std::to_string(p.atrasoMedio));
        // The caption carries the state, so a "BLOQUEADO" from the lookup survives. From "OK", a
        // delay of 5 days with a limit of 30 gives "ATRASADO" in navy; with a limit of 3 it gives
        // "NEGATIVADO" in red.
        const std::string s = SituacaoFicha(LblSituacao->Caption(), p, diasNegativacao_);
        if (s != LblSituacao->Caption()) {
            LblSituacao->SetCaption(s);
            Cor(LblSituacao, SituacaoEmVermelho(s) ? ui::clRed : ui::clNavy);
        }
    } catch (const SemPermissaoFicha&) {
        // The exception to going on: the later steps need the same right, so one message replaces
        // a refusal from each of them.
        return common::MostraSemPermissao();
    } catch (const std::exception&) {
        ui::ShowMessage("Erro ao buscar os dados do cliente");
    }
    try {
        LblQtdCheques->SetCaption(std::to_string(servico_.QuantidadeCheques(cod, todas)));
    } catch (const std::exception&) {
        ui::ShowMessage("Erro ao buscar a quantidade de cheques do cliente");
    }
    // Type 1 fills the cheques to deposit, type 2 the returned ones. The try sits inside the loop
    // so that a failure in one balance still lets the other load.
    for (auto [tipo, rotulo] : {std::pair{1, LblADepositar}, {2, LblDevolvidos}}) {
        try {
            rotulo->SetCaption(Reais(servico_.SaldoCheques(cod, tipo)));
        } catch (const std::exception&) {
            ui::ShowMessage("Erro ao buscar o dados dos cheques");
        }
    }
    try {
        // The previous OK left its transaction open for the grid; it has to end before a new one
        // can start.
        if (IBTRVendas.InTransaction()) IBTRVendas.Commit();
        IBTRVendas.StartTransaction();
        servico_.AbreCompras(compras_, cod, todas);
        // Going to the last row fetches the whole result, so that RecordCount covers every
        // purchase and not just the rows read so far; First then returns the grid to the oldest
        // purchase.
        compras_.Last();
        LblCompras->SetCaption(std::to_string(compras_.RecordCount()));
        compras_.First();
    } catch (const std::exception& e) {
        // Ends the transaction after a failure, so none is left active with no list to serve.
        if (IBTRVendas.InTransaction()) IBTRVendas.Rollback();
        ui::ShowMessage(e.what());
    }
}

// Gives 0 when there is no sale to point at, either because OK has not opened the purchases or
// because the customer has none.
int TFrmFichaCliente::VendaSelecionada() {
    if (!compras_.Active() || compras_.RecordCount() == 0) return 0;
    return compras_.FieldByName("COD_VEN").AsInteger();
}

// Common path of the four detail buttons: clear the old detail, show the chosen grid, then run the
// read passed as `abre`. The grid is shown before the read, so after a refusal it stays visible
// without rows.
template <class F>
void TFrmFichaCliente::Detalhe(ui::DBGrid* grade, F&& abre) {
    EscondeDetalhes();
    Mostra(grade);
    try {
        abre();
    } catch (const SemPermissaoFicha&) {
        common::MostraSemPermissao();
    } catch (const std::exception& e) {
        ui::ShowMessage(e.what());
    }
}

void TFrmFichaCliente::BtnPrestacoesClick() {
    // The sale is taken at the click, so moving in the purchases grid does not refresh a detail
    // already shown; the button has to be pressed again.
    Detalhe(DBGridReceber, [this] { servico_.AbrePrestacoes(receber_, VendaSelecionada()); });
}

void TFrmFichaCliente::BtnAvulsasClick() {
    // Follows the customer code in the field, not the selected sale, since these receivables
    // belong to none.
    Detalhe(DBGridReceber, [this] { servico_.AbreAvulsas(receber_, campoCli->Inteiro()); });
}

void TFrmFichaCliente::BtnItensClick() {
    Detalhe(DBGridItens, [this] { servico_.AbreItens(itens_, VendaSelecionada()); });
}

void TFrmFichaCliente::BtnChequesClick() {
    // Uses the check box as it stands at the click, which may differ from its state when OK was
    // pressed.
    Detalhe(DBGridCheques, [this] { servico_.AbreCheques(cheques_, campoCli->Inteiro(), CheckEmp->Checked()); });
}

void TFrmFichaCliente::BtnCadastroClick() {
    EscondeDetalhes();
    const int cod = campoCli->Inteiro();
    // Without a valid code there is no record to open, so the button only hides the details.
    if (cod <= 0) return;
    // A local form without owner: ShowModal returns when the user is done, and the form is
    // destroyed at the end of this method. The record is chosen before it is shown.
    TFrmCadCli f(nullptr, db_, ContextoCliente{codEmp_});
    f.SetTag(1);
    f.MudaCadastro(cod);
    f.ShowModal();
}

// Leaves one level at a time: with a detail visible, the first Esc only hides it and the second
// closes the window.
void TFrmFichaCliente::Esc() {
    for (ui::DBGrid* g : {DBGridReceber, DBGridItens, DBGridCheques})
        if (g->Visible()) {
            EscondeDetalhes();
            return;
        }
    Close();
}

// No user code goes to the service, because the FICHA_CV read filters by neither company nor user.
TFrmConsFicha::TFrmConsFicha(ui::Component* owner, pdb::Database& db, int codEmp)
    : TFrmConsNovo(owner, LayoutDescrito{}), servico_(db, codEmp) {
    MontaLayout({.nome = "FrmConsFicha", .titulo = "Consulta de Fichas", .largura = 340, .altura = 320,
                 .pecas = {PecaGradeLinhas(
                     DBGrid1, "DBGrid1", {8, 8, 324, 304},
                     {{"IDFICHACV", "Sequência", 90}, {"DATA", "Data", 100}, {"CODIGO", "Código", 100}})},
                 // No button of its own: Esc is the keyboard's way out, as on the other lists.
                 .escFecha = true,
                 .formShow = true});
    Criado();
}

void TFrmConsFicha::FormShow() {
    try {
        // Fills the dataset behind the grid directly. The right asked is that of the settings
        // window, so a user may be refused here and still have access to the customer sheet, or
        // the reverse.
        servico_.AbreFichasCV(LinhasConsulta());
    } catch (const SemPermissaoFicha&) {
        common::MostraSemPermissao();
    } catch (const std::exception& e) {
        ui::ShowMessage(e.what());
    }
}

}  // namespace backoffice::sales
