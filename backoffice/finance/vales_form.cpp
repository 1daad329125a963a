/*
 * Builds the four voucher windows over ValesService: register, lookup, settlement and cancellation
 * of a settlement. The first three share one kind of employee code field, which finds the name and
 * opens the employee lookup. The lookup and settlement windows keep the listed vouchers in vales_
 * in the same order as the grid's rows, so a row number leads to its voucher. The lookup hands the
 * chosen voucher to a callback, with which the register fills its own fields. Errors from listing,
 * settling and cancelling are caught here and shown, a missing right with its own dialog.
 */
#include "backoffice/finance/vales_form.h"
#include "backoffice/finance/comum_pagar_form.h"

#include <common/porta_forms.h>
#include <common/control_builder.h>
#include <common/dialog.h>
#include <common/register_forms.h>

#include <backoffice/products/formularios.h>
#include <backoffice/reports/relatorio.h>

#include <platform/report/engine.h>
#include <platform/sys/format.h>
#include <platform/ui/messages.h>
#include <platform/util/text.h>

namespace backoffice::finance {

namespace db = platform::db;
namespace rep = platform::report;
using namespace form_ui;

namespace {

// The employee code of a form: its name beside it, F2 the employee lookup
// under `tag`, F3 (where given) the employee register.
common::DefinicaoCampoCodigo DefinicaoFuncionario(ValesService& s, ui::Component* dono, db::Database& banco, int tag,
                                                  std::function<bool()> semVerificar) {
    // The lambdas keep references to the service and the database and a pointer to the owner, so
    // all three must outlive the code field built from this definition. The windows pass their own
    // servico_ and themselves, and keep the field as a member.
    common::DefinicaoCampoCodigo d;
    d.busca = form_ui::BuscaPorNumero([&s](int cod) { return s.NomeFuncionario(cod); });
    d.mensagem = "Funcionário não cadastrado";
    d.consulta = "FrmConsFunc";
    d.tag = tag;
    d.criaConsulta = [dono, &banco] { return products::CriaTFrmConsFunc(dono, banco); };
    d.semVerificar = std::move(semVerificar);
    return d;
}

// One list of columns both defines the data set's fields and fills them, so the two cannot drift
// apart. The payment date needs a lambda because it is optional: an open voucher gives an empty
// value instead of a date.
const std::vector<form_ui::ColunaDe<ValeFuncionario>>& ColunasVales() {
    using L = ValeFuncionario;
    static const std::vector<form_ui::ColunaDe<L>> c{
        {"COD_VALE", &L::codigo}, form_ui::Data("DATA_VALE", &L::data),
        {"DATA_PAGTO", db::DataType::Date,
         [](const L& v) { return v.pagamento ? db::Value::DateTime(*v.pagamento) : db::Value(); }},
        {"NOME_FUN", &L::funcionario}, {"VALOR_VALE", &L::valor}, {"AUTORIZADO_VALE", &L::autorizado}};
    return c;
}

void CamposGrade(db::MemDataSet& m) { form_ui::DefineLista(m, ColunasVales()); }

// Replaces the grid's rows and returns the sum of the same vouchers, so the total shown matches
// the rows: vouchers of 50 and 70 give 120. The sum is kept in Currency and becomes a double only
// for the edit field.
Currency Preenche(db::MemDataSet& m, const std::vector<ValeFuncionario>& vales) {
    form_ui::EncheLista(m, ColunasVales(), vales);
    Currency total;
    for (const auto& v : vales) total += v.valor;
    return total;
}

// The settlement window leaves the employee column out, since it lists one employee whose name
// already stands above the grid.
void Colunas(ui::DBGrid& g, bool comFuncionario) {
    form_ui::Colunas(g, {{"COD_VALE", "COD.", 50}, {"DATA_VALE", "DATA", 80}, {"DATA_PAGTO", "DT.PAGTO.", 80}});
    if (comFuncionario) g.AddColumn("NOME_FUN", "FUNCIONÁRIO", 200);
    form_ui::Colunas(g, {{"VALOR_VALE", "VALOR", 90, ",#0.00"}, {"AUTORIZADO_VALE", "AUTORIZADO", 200}});
}

// Takes the exception by reference, so the cast still sees its real type although the callers
// catch std::exception.
void Mostra(const std::exception& e) {
    if (dynamic_cast<const SemPermissao*>(&e)) common::MostraSemPermissao();
    else ui::ShowMessage(e.what());
}

// Gives a whole window two keys: Esc closes it and Enter moves to the next control. KeyPreview
// lets the form see the keys before the focused control does, and setting the key to 0 marks it as
// used. f is captured as a pointer, so the handlers are meant for the form they are set on.
void EscFecha(common::TForm* f) {
    f->SetKeyPreview(true);
    f->OnKeyDown = [f](ui::Component&, ui::Word& k, ui::ShiftState) {
        if (k == ui::VK_ESCAPE) {
            k = 0;
            f->Close();
        }
    };
    f->OnKeyPress = [f](ui::Component&, char32_t& k) {
        if (k != 13) return;
        k = 0;
        f->SelectNext(f->ActiveControl());
    };
}

}  // namespace

// ---- register ----------------------------------------------------------------------

TFrmCadVales::TFrmCadVales(ui::Component* owner, db::Database& db, int codEmp)
    : TFrmCadastroTabela(owner, db, std::make_unique<common::RegistroCadastro>(db, Vales()), "cod_vale"),
      db_(db), codEmp_(codEmp), servico_(db) {
    SetName("FrmCadVales");
    SetCaption("Vales Funcionário");
    // The first argument is the table's column, the same name as in Vales(). The employee's name
    // further down has an empty one, because it is looked up from the code and not stored.
    EdtCodFun = Texto("COD_FUN", "EdtCodFun", "Cod.Func.(*)", 0, false, 80);
    EdtCodFun->SetObrigatorio(true);
    // Placed from the code field: its width of 80 plus a gap of 4 gives 84 for this button, and
    // this button's 84 plus another 4 gives 172 for the next.
    BtnConsFun = Cria<ui::Button>(this, EdtCodFun->Parent(), "BtnConsFun", EdtCodFun->Left() + 84, EdtCodFun->Top(), 84, 22);
    BtnConsFun->SetCaption("Consultar");
    BtnCadFun = Cria<ui::Button>(this, EdtCodFun->Parent(), "BtnCadFun", EdtCodFun->Left() + 172, EdtCodFun->Top(), 84, 22);
    BtnCadFun->SetCaption("Cadastrar");
    // The caption is wider than the builder's label column: the name sits a little to the right.
    EdtNomeFun = Texto("", "EdtNomeFun", "", 0, false, 300);
    EdtNomeFun->SetReadOnly(true);
    Rotulo("Nome do Funcionário", EdtNomeFun->Top())->SetWidth(140);
    // Moved 22 to the right and 22 narrower than the 300 asked for, so the right edge stays where
    // it was.
    EdtNomeFun->SetBounds(EdtNomeFun->Left() + 22, EdtNomeFun->Top(), 278, EdtNomeFun->Height());
    EdtData = Mascara("DATA_VALE", "EdtData", "Data(*)", "!99/99/0000;1;_", 100);
    EdtData->SetObrigatorio(true);
    EdtValor = Valor("VALOR_VALE", "EdtValor", "Valor");
    EdtAutorizado = Texto("AUTORIZADO_VALE", "EdtAutorizado", "Autorizado por", 80, true, 300);
    // The last argument is true while the focus is on Sair, Cancelar or Novo, the ways out of a
    // half-filled voucher. The Tag differs by window: 2 here, 4 in the voucher lookup, 3 in the
    // settlement.
    auto d = DefinicaoFuncionario(servico_, this, db, 2, [this] {
        return BtnSair->Focused() || BtnCancelar->Focused() || BtnNovo->Focused();
    });
    d.abreCadastro = [&db] {
        if (!common::EntraNoForm("C014")) return;
        products::TFrmCadFunc c(nullptr, db);
        c.ShowModal();
    };
    d.focoAposConsulta = EdtValor;
    // The definition is moved into the field here, so whatever it needs must be set on d before
    // this line.
    campoFun_ = std::make_unique<common::CampoCodigo>(*EdtCodFun, *EdtNomeFun, std::move(d), BtnConsFun);
    BtnCadFun->OnClick = [&db](ui::Component&) {
        products::TFrmCadFunc c(nullptr, db);
        c.ShowModal();
    };
    // An amount of "0" keeps the focus.
    EdtValor->OnExit = [this](ui::Component&) {
        // Moving to Sair is let through, so that a zero amount does not hold the user in the
        // window.
        if (platform::util::Trim(EdtValor->Text()) == "0" && !BtnSair->Focused() && EdtValor->CanFocus())
            EdtValor->SetFocus();
    };
    focoNovo_ = EdtCodFun;
    focoAlterar_ = EdtData;
    Termina(480);
}

// Today's date in the dd/mm/yyyy form that the field's mask expects.
void TFrmCadVales::Padroes() { EdtData->SetText(platform::sys::FormatDateTime("dd/mm/yyyy", platform::sys::Date())); }

// The values carry only the employee's code. The base must run first, as it puts that code into
// EdtCodFun, from which the name is then found.
void TFrmCadVales::Preenche(const common::Valores& v) {
    TFrmCadastroTabela::Preenche(v);
    campoFun_->Mostra(platform::util::Trim(EdtCodFun->Text()));
}

void TFrmCadVales::AposGravar(bool gravou) {
    // A voucher is printed only once it is saved under its code.
    if (!gravou) return;
    if (ui::MessageBox("Confirma a Impressão", "Impressão do Vale", ui::MB_YESNO | ui::MB_ICONQUESTION) != ui::IDYES)
        return;
    try {
        // The receipt is made from the fields still on the screen, not read back from the table. A
        // failure from here on, such as a missing template, only shows a message: the voucher is
        // already saved.
        const Currency valor = Currency::FromDouble(EdtValor->Value());
        auto r = PreparaReciboVale(MontaReciboVale(db_, codEmp_, valor, EdtNomeFun->Text(), platform::sys::Now()));
        reports::Apresenta(rep::prepare(r), reports::SaidaRelatorio::Visualizar, r.title);
    } catch (const std::exception& e) {
        common::MensagemDialogo(e.what(), "", "INFO");
    }
}

void TFrmCadVales::BtnConsultarClick() {
    // The callback runs while the lookup is still open, just before it closes itself. It turns the
    // voucher into the texts the register's fields hold, so 1 March 2024 becomes "01/03/2024" and
    // the amount gets a decimal comma. Mostra here is the register's inherited method, not the
    // helper above that shows exceptions.
    TFrmConsValesFuncionario c(nullptr, db_, [this](const ValeFuncionario& v) {
        common::Valores x{{"COD_VALE", std::to_string(v.codigo)},
                          {"COD_FUN", std::to_string(v.codFun)},
                          {"DATA_VALE", platform::sys::FormatDateTime("dd/mm/yyyy", v.data)},
                          {"VALOR_VALE", v.valor.ToString(',')},
                          {"AUTORIZADO_VALE", v.autorizado}};
        Mostra(x);
    });
    c.SetTag(0);
    c.ShowModal();
}

// ---- lookup ------------------------------------------------------------------------------

TFrmConsValesFuncionario::TFrmConsValesFuncionario(ui::Component* owner, db::Database& db,
                                                   std::function<void(const ValeFuncionario&)> escolhe)
    : TFrmConsNovo(owner, LayoutDescrito{}), servico_(db), escolhe_(std::move(escolhe)) {
    // The data set needs its fields before MontaLayout builds the grid over it. The control
    // members are filled while MontaLayout runs, so the code that uses DBGrid1, EdtCodFun or the
    // buttons has to come after that call.
    CamposGrade(linhas_);
    MontaLayout({.nome = "FrmConsValesFuncionario",
                 .titulo = "Vales Funcionário [Consulta]", .largura = 800, .altura = 470,
                 .posicao = ui::Position::ScreenCenter,
                 .pecas = {Peca(CheckTodos, "CheckTodos", {8, 4, 200, 18}, "Todos os Funcionários"),
                           Peca(GrpFuncionario, "GrpFuncionario", {8, 22, 400, 50}, "Funcionário",
                                [this](ui::GroupBox& g) {
                                    form_ui::CodigoNoGrupo(this, &g, "EdtCodFun", "BtnConsFun", "EdtNomeFun",
                                                           EdtCodFun, BtnConsFun, EdtNomeFun, 296);
                                }),
                           PecaLista(RdgEstado, "RdgEstado", {416, 4, 280, 68}, {"Em Abertos", "Pagos", "Todos"}, 3,
                                     "Situação"),
                           PecaBotao(BtnOk, "BtnOk", "&OK", {704, 20, 88, 30}),
                           PecaGrade(DBGrid1, "DBGrid1", {8, 80, 784, 330}, linhas_, {}, &ds_),
                           PecaRotulo("Total >>>", 8, 428, 60),
                           Peca(EdtTotal, "EdtTotal", {72, 424, 120}, {},
                                [](common::TCurrencyEdit& e) { e.SetReadOnly(true); }),
                           PecaBotao(BtnLocalizar, "BtnLocalizar", "&Localizar", {612, 422, 88, 30}),
                           PecaBotao(BtnSair, "BtnSair", "&Sair", {704, 422, 88, 30})},
                 .pesquisa = [this] { BtnOkClick(); },
                 .escolha = [this] { BtnLocalizarClick(); },
                 .formShow = true});
    Colunas(*DBGrid1, true);
    auto d = DefinicaoFuncionario(servico_, this, db, 4, [this] { return BtnSair->Focused() || CheckTodos->Focused(); });
    d.focoAposConsulta = BtnOk;
    campoFun_ = std::make_unique<common::CampoCodigo>(*EdtCodFun, *EdtNomeFun, std::move(d), BtnConsFun);
    // Either way the employee typed before is dropped. The group is usable only with the box
    // unchecked, and the focus is set after enabling it, since a disabled field cannot take the
    // focus.
    CheckTodos->OnClick = [this](ui::Component&) {
        campoFun_->Limpa();
        GrpFuncionario->SetEnabled(!CheckTodos->Checked());
        if (!CheckTodos->Checked() && EdtCodFun->CanFocus()) EdtCodFun->SetFocus();
    };
    EscFecha(this);
    Criado();
}

TFrmConsValesFuncionario::~TFrmConsValesFuncionario() {
    // The grid belongs to the form and is destroyed by the base class, after this class's own
    // members. It is released from ds_ here, while both still exist.
    form_ui::SoltaGrade(DBGrid1, ds_);
}

// Starts on every employee and every state, the same as the defaults of FiltroVales. This sets the
// filter only; the listing is done by BtnOkClick.
void TFrmConsValesFuncionario::FormShow() {
    CheckTodos->SetChecked(true);
    campoFun_->Limpa();
    GrpFuncionario->SetEnabled(false);
    RdgEstado->SetItemIndex(2);
}

void TFrmConsValesFuncionario::BtnOkClick() {
    try {
        FiltroVales f;
        f.codFun = CheckTodos->Checked() ? 0 : campoFun_->Inteiro();
        f.estado = RdgEstado->ItemIndex();
        // When Lista throws, nothing has been assigned yet: the list, the grid and the total keep
        // the previous result together.
        vales_ = servico_.Lista(f);
        EdtTotal->SetValue(Preenche(linhas_, vales_).ToDouble());
    } catch (const std::exception& e) {
        Mostra(e);
    }
}

void TFrmConsValesFuncionario::BtnLocalizarClick() {
    const int linha = DBGrid1->SelectedRow();
    // No selected row, or one beyond the list, does nothing and leaves the window open.
    if (linha < 0 || static_cast<std::size_t>(linha) >= vales_.size()) return;
    // A copy, so the voucher stays valid whatever the callback does to the list.
    const ValeFuncionario v = vales_[static_cast<std::size_t>(linha)];
    if (v.pagamento) {
        ui::ShowMessage("Vale pago, não pode ser alterado");
        return;
    }
    // The callback may be empty; choosing then only closes the window.
    if (escolhe_) escolhe_(v);
    Close();
}

// ---- settlement ---------------------------------------------------------------------------

TFrmValesBaixa::TFrmValesBaixa(ui::Component* owner, db::Database& db) : TForm(owner), servico_(db) {
    SetName("FrmValesBaixa");
    SetCaption("Vales [Baixa]");
    SetPosition(ui::Position::ScreenCenter);
    SetClientSize(620, 440);
    auto* g = Cria<ui::GroupBox>(this, this, "GrpFuncionario", 8, 4, 420, 50);
    g->SetCaption("Funcionário");
    form_ui::CodigoNoGrupo(this, g, "EdtCodFun", "BtnConsFun", "EdtNomeFun", EdtCodFun, BtnConsFun, EdtNomeFun, 316);
    BtnOk = Cria<ui::Button>(this, this, "BtnOk", 436, 16, 80, 30);
    BtnOk->SetCaption("&OK");
    // The fields come first, since the grid below is built over this data set.
    CamposGrade(linhas_);
    DBGrid1 = form_ui::GradeSobre(this, this, "DBGrid1", linhas_, ds_, 8, 62, 604, 320);
    // Several vouchers can be settled in one go; BtnBaixarClick reads all the selected rows.
    DBGrid1->SetMultiSelect(true);
    Colunas(*DBGrid1, false);
    CriaRotulo(this, this, "Total >>>", 8, 400, 60);
    EdtTotal = Cria<common::TCurrencyEdit>(this, this, "EdtTotal", 72, 396, 120);
    EdtTotal->SetReadOnly(true);
    BtnBaixar = Cria<ui::Button>(this, this, "BtnBaixar", 440, 394, 84, 30);
    BtnBaixar->SetCaption("&Baixar");
    BtnSair = Cria<ui::Button>(this, this, "BtnSair", 528, 394, 84, 30);
    BtnSair->SetCaption("&Sair");
    auto d = DefinicaoFuncionario(servico_, this, db, 3, [this] { return BtnSair->Focused(); });
    d.focoAposConsulta = BtnOk;
    campoFun_ = std::make_unique<common::CampoCodigo>(*EdtCodFun, *EdtNomeFun, std::move(d), BtnConsFun);
    form_ui::Cliques(this, {{BtnOk, &TFrmValesBaixa::BtnOkClick}, {BtnBaixar, &TFrmValesBaixa::BtnBaixarClick},
                            {BtnSair, &TFrmValesBaixa::Close}});
    EscFecha(this);
    OnShow = [this](ui::Component&) { FormShow(); };
    // Freed on closing when shown; a modal one belongs to its opener (often on its stack).
    OnClose = [this](ui::Component&, ui::CloseAction& a) { a = Modal() ? ui::CloseAction::Hide : ui::CloseAction::Free; };
    Criado();
}

TFrmValesBaixa::~TFrmValesBaixa() {
    // As in the lookup, the grid outlives this class's members and must be released from ds_
    // first.
    form_ui::SoltaGrade(DBGrid1, ds_);
}

// vales_ and the grid's rows are emptied together, so no row is left without its voucher.
void TFrmValesBaixa::FormShow() {
    campoFun_->Limpa();
    vales_.clear();
    linhas_.EmptyDataSet();
    EdtTotal->SetValue(0);
    if (EdtCodFun->CanFocus()) EdtCodFun->SetFocus();
}

void TFrmValesBaixa::BtnOkClick() {
    // An empty code is refused before the service is asked, because employee 0 there means
    // everyone and this window has no column to tell them apart.
    if (campoFun_->Texto().empty()) {
        ui::ShowMessage("Digite o código do funcionário");
        if (EdtCodFun->CanFocus()) EdtCodFun->SetFocus();
        return;
    }
    try {
        // State 0 lists open vouchers only, the ones that Baixa accepts.
        vales_ = servico_.Lista({campoFun_->Inteiro(), 0});
        EdtTotal->SetValue(Preenche(linhas_, vales_).ToDouble());
    } catch (const std::exception& e) {
        Mostra(e);
    }
}

void TFrmValesBaixa::BtnBaixarClick() {
    std::vector<int> codigos;
    // A row number is a position in vales_: with vouchers 1 and 2 listed, row 1 gives code 2.
    // Numbers outside the list are skipped.
    for (int r : DBGrid1->SelectedRows())
        if (r >= 0 && static_cast<std::size_t>(r) < vales_.size()) codigos.push_back(vales_[static_cast<std::size_t>(r)].codigo);
    if (codigos.empty()) {
        ui::ShowMessage("Selecione o(s) Vale(s)");
        return;
    }
    if (ui::MessageBox("Confirma a Baixa do(s) Vale(s)?", "Baixa de Vale(s)", ui::MB_YESNO | ui::MB_ICONQUESTION) !=
        ui::IDYES)
        return;
    try {
        servico_.Baixa(codigos, platform::sys::Date());
    } catch (const std::exception& e) {
        Mostra(e);
    }
    // Listed again after a failure too: when another station settled one of the vouchers, the
    // whole settlement is refused and the new list shows what is still open.
    BtnOkClick();
}

// ---- cancellation of a settlement --------------------------------------------------------

TFrmCancelaBaixaVale::TFrmCancelaBaixaVale(ui::Component* owner, db::Database& db) : TForm(owner), servico_(db) {
    SetName("FrmCancelaBaixaVale");
    SetCaption("Cancelamento de Baixa [Vale]");
    SetPosition(ui::Position::ScreenCenter);
    SetClientSize(460, 250);
    CriaRotulo(this, this, "Código", 8, 8, 60);
    EdtCodVale = Cria<common::TAlignedit>(this, this, "EdtCodVale", 8, 26, 80);
    // Makes a label at y and its read-only field 18 below. For the first row that is 8 and 26,
    // level with the code field placed above by hand.
    auto campo = [this](const char* nome, const char* rotulo, int x, int y, int w) {
        CriaRotulo(this, this, rotulo, x, y, w);
        auto* e = Cria<common::TEdit>(this, this, nome, x, y + 18, w);
        e->SetReadOnly(true);
        return e;
    };
    EdtData = campo("EdtData", "Data", 100, 8, 100);
    EdtDataPagto = campo("EdtDataPagto", "Data Pagto.", 208, 8, 100);
    EdtCodFun = campo("EdtCodFun", "Cod.Func.", 8, 56, 80);
    EdtNomeFun = campo("EdtNomeFun", "Nome do Funcionário", 100, 56, 350);
    EdtValor = campo("EdtValor", "Valor", 8, 104, 120);
    EdtAutorizado = campo("EdtAutorizado", "Autorizado por", 136, 104, 314);
    BtnOk = Cria<ui::Button>(this, this, "BtnOk", 272, 200, 84, 30);
    BtnOk->SetCaption("&OK");
    BtnSair = Cria<ui::Button>(this, this, "BtnSair", 364, 200, 84, 30);
    BtnSair->SetCaption("&Sair");
    // Only digits, backspace (8) and Enter (13) get through. BuscaVale still converts the text
    // itself, and a number too long for an int ends there like an empty field.
    EdtCodVale->OnKeyPress = [](ui::Component&, char32_t& k) {
        if (!(k >= U'0' && k <= U'9') && k != 8 && k != 13) k = 0;
    };
    // Leaving the code runs the search, which fills the voucher that OK needs. Going to Sair skips
    // it; otherwise an empty or unknown code would pull the focus back and keep the window from
    // being closed.
    EdtCodVale->OnExit = [this](ui::Component&) {
        if (BtnSair->Focused()) return;
        BuscaVale();
    };
    BtnOk->OnClick = [this](ui::Component&) { BtnOkClick(); };
    BtnSair->OnClick = [this](ui::Component&) { Close(); };
    EscFecha(this);
    OnShow = [this](ui::Component&) { FormShow(); };
    // Freed on closing when shown; a modal one belongs to its opener (often on its stack).
    OnClose = [this](ui::Component&, ui::CloseAction& a) { a = Modal() ? ui::CloseAction::Hide : ui::CloseAction::Free; };
    Criado();
}

// The fields and achado_ are cleared together: OK acts on achado_, so an empty screen cannot
// cancel a settlement.
void TFrmCancelaBaixaVale::Limpa() {
    for (auto* e : {EdtData, EdtDataPagto, EdtCodFun, EdtNomeFun, EdtValor, EdtAutorizado}) e->SetText("");
    achado_.reset();
}

void TFrmCancelaBaixaVale::FormShow() {
    EdtCodVale->SetText("");
    Limpa();
    if (EdtCodVale->CanFocus()) EdtCodVale->SetFocus();
}

// True only with a settled voucher in achado_ and its data on the screen. Each way of failing goes
// through Limpa, so a voucher found earlier does not stay behind a new code.
bool TFrmCancelaBaixaVale::BuscaVale() {
    const std::string t = platform::util::Trim(EdtCodVale->Text());
    int cod = 0;
    if (t.empty() || !platform::sys::TryStrToInt(t, cod)) {
        Limpa();
        if (EdtCodVale->CanFocus()) EdtCodVale->SetFocus();
        return false;
    }
    try {
        // The handler for a missing right stands before the general one, so that it gets its own
        // dialog.
        achado_ = servico_.BuscaPago(cod);
    } catch (const SemPermissao&) {
        Limpa();
        common::MostraSemPermissao();
        return false;
    } catch (const std::exception&) {
        Limpa();
        ui::ShowMessage("Erro ao buscar o lançamento");
        return false;
    }
    if (!achado_) {
        Limpa();
        ui::ShowMessage("Lançamento não encontrado");
        if (EdtCodVale->CanFocus()) EdtCodVale->SetFocus();
        return false;
    }
    EdtData->SetText(platform::sys::FormatDateTime("dd/mm/yyyy", achado_->data));
    // Read without a test: BuscaPago returns only vouchers that have a payment date.
    EdtDataPagto->SetText(platform::sys::FormatDateTime("dd/mm/yyyy", *achado_->pagamento));
    EdtCodFun->SetText(std::to_string(achado_->codFun));
    EdtNomeFun->SetText(achado_->funcionario);
    EdtValor->SetText(FormataValor(achado_->valor));
    EdtAutorizado->SetText(achado_->autorizado);
    return true;
}

void TFrmCancelaBaixaVale::BtnOkClick() {
    // Works on the voucher that was found and shown, not on the text now in the code field.
    if (!achado_) return;
    if (ui::MessageBox("Confirma o cancelamento da baixa do vale?", "Atenção", ui::MB_YESNO | ui::MB_ICONQUESTION) !=
        ui::IDYES)
        return;
    try {
        // The screen is cleared for the next code only after the service succeeds; an error skips
        // those lines and the voucher stays shown.
        servico_.CancelaBaixa(achado_->codigo);
        EdtCodVale->SetText("");
        Limpa();
        if (EdtCodVale->CanFocus()) EdtCodVale->SetFocus();
    } catch (const SemPermissao&) {
        common::MostraSemPermissao();
    } catch (const std::exception& e) {
        // The settlement another station cancelled first: the screen says so.
        ui::ShowMessage(e.what());
    }
}

}  // namespace backoffice::finance
