/*
 * Builds the cash-book windows and a reusable cost-centre field, leaving the bookkeeping to
 * FluxoCaixaService. In the daily and entry windows a date picker drives the display: a new date
 * asks the service again and rewrites the labels and the grid. The buttons check the input, call
 * the service and then refresh, so what is shown comes from the service and not from the typed
 * values. A typed account passes through SoDigitosDe and ConfereCentroCusto, and the callbacks of
 * DefinicaoCentroCusto hand the centre's code to the window, which keeps it for the insertion.
 */
#include "backoffice/finance/caixa_form.h"

#include <common/data_digitada.h>

#include "backoffice/finance/comum_pagar_form.h"
#include "backoffice/finance/registros_form.h"

#include <common/control_builder.h>
#include <common/dialog.h>
#include <common/input_mascara.h>
#include <common/register_forms.h>

#include <platform/sys/format.h>
#include <platform/ui/messages.h>
#include <platform/util/text.h>

#include <memory>
#include <utility>

namespace backoffice::finance {

namespace db = platform::db;
using common::Cria;
using common::CriaRotulo;
using form_ui::LiberaAoFechar;
using form_ui::PoeLinha;

// The sign is taken off before FormataValor and put ahead of the symbol, so minus five reads "-R$
// 5,00" and not "R$ -5,00". Zero gets no sign.
std::string FormataReais(Currency v) {
    return (v < Currency() ? "-R$ " : "R$ ") + FormataValor(v < Currency() ? -v : v);
}

// Points, blanks and mask placeholders are dropped alike: "1.02.003" gives "102003", and an
// untouched mask gives "", which the callers take as nothing typed.
std::string SoDigitosDe(const std::string& texto) {
    std::string d;
    for (char c : texto)
        if (c >= '0' && c <= '9') d += c;
    return d;
}

// Returns at the first check that settles the answer: no digits, too few digits, failed look-up,
// unknown account, synthetic account. An empty field and a refusal both leave `centro` unset, so a
// caller must look at the message to tell them apart.
CentroConferido ConfereCentroCusto(db::Database& base, const std::string& digitos, bool nivel3, bool sinteticas) {
    CentroConferido r;
    if (digitos.empty()) return r;
    // Under "9.99.999" the first three digits fill levels one and two, so a third-level account
    // needs a fourth: "102" is refused here without a query, "1020" goes on to the look-up.
    if (nivel3 && digitos.size() < 4) {
        r.mensagem = "Permitido somente lançamento de 3º nível!";
        return r;
    }
    std::optional<CentroCustoAchado> c;
    try {
        c = CentroCustoPorConta(base, digitos);
    } catch (const std::exception&) {
        r.mensagem = "erro ao buscar o centro de custo";
        return r;
    }
    if (!c) {
        r.mensagem = "Centro de custo não cadastrado";
        r.naoCadastrado = true;
    } else if (!sinteticas && platform::util::Trim(c->tipo) != "A") {
        r.mensagem = "Conta Sintética";
        r.sintetica = true;
    } else {
        r.centro = c;
    }
    return r;
}

// Fills the definition with callbacks that run after this function has returned. They hold `conta`
// and `base` by reference and `dono` by pointer, so these must outlive the field.
common::DefinicaoCampoCodigo DefinicaoCentroCusto(ui::Component* dono, db::Database& base, common::TMaskEdit& conta,
                                                  OpcoesCentroCusto o) {
    // What the last refusal leaves: the field clears the description, this the rest.
    struct Recusa {
        bool limpaConta = false, mantemCodigo = false;
    };
    // busca records here why it refused and aoLimpar reads it later. They are separate function
    // objects, so a shared pointer is what lets them, and copies of them, see one record.
    auto recusa = std::make_shared<Recusa>();
    auto escolhido = o.escolhido ? o.escolhido : [](int) {};
    common::DefinicaoCampoCodigo d;
    d.busca = [&base, o, recusa](const std::string& t) -> std::optional<common::CodigoAchado> {
        const auto r = ConfereCentroCusto(base, SoDigitosDe(t), o.nivel3, o.sinteticas);
        // The centre's code travels in the row under CODIGO and `codigo` stays empty: that is how
        // aoAchar tells a typed account, whose text must stay, from a lookup's choice.
        if (r.centro)
            return common::CodigoAchado{"", r.centro->descricao, {{"CODIGO", std::to_string(r.centro->codigo)}}};
        if (r.mensagem.empty()) return common::CodigoAchado{};
        *recusa = {r.naoCadastrado, r.sintetica && o.sinteticaMantemCodigo};
        ui::ShowMessage(r.mensagem);
        return std::nullopt;
    };
    d.mensagem = "";  // the look-up shows which refusal it was
    d.aoAchar = [&conta, escolhido](const common::CodigoAchado& a) {
        const auto campo = [&a](const char* c) {
            const auto i = a.linha.find(c);
            return i == a.linha.end() ? std::string() : i->second;
        };
        // A lookup's choice comes with the centre's code in place of its account.
        if (!a.codigo.empty()) conta.SetText(platform::util::Trim(campo("CONTA")));
        // For a typed account the row holds the code, so CODIGO "37" gives 37; for a lookup's
        // choice `a.codigo` is the code itself. A missing or unreadable code gives 0, which means
        // no centre.
        escolhido(platform::sys::StrToIntDef(a.codigo.empty() ? campo("CODIGO") : a.codigo, 0));
    };
    d.aoLimpar = [&conta, escolhido, recusa] {
        // Taking the record and resetting it in one step makes a refusal count for one clearing.
        // Without the reset, emptying the field later would still follow the old refusal and could
        // keep a code that no longer belongs to the text.
        const Recusa r = std::exchange(*recusa, {});
        if (r.limpaConta) conta.SetText("");
        if (!r.mantemCodigo) escolhido(0);
    };
    d.semVerificar = o.semVerificar;
    if (o.tag) {
        d.consulta = "FrmConsCentroCusto";
        d.tag = o.tag;
        d.criaConsulta = [dono, &base] { return new TFrmConsCentroCusto(dono, base); };
    }
    if (o.cadastro)
        d.abreCadastro = [dono, &base] {
            TFrmCadCentroCusto c(dono, base);
            c.SetTag(0);
            c.ShowModal();
        };
    return d;
}

std::function<void(int)> CodigoNoCampo(ui::Edit* codigo) {
    return [codigo](int c) { codigo->SetText(c ? std::to_string(c) : ""); };
}

namespace {

ui::Label* Valor(ui::Component* dono, ui::Control* pai, const char* nome, const char* rotulo, int x, int y) {
    CriaRotulo(dono, pai, rotulo, x, y, 200);
    auto* l = Cria<ui::Label>(dono, pai, nome, x + 200, y, 130, 16);
    l->SetAlignment(ui::Alignment::RightJustify);
    l->SetCaption(FormataReais(Currency()));
    return l;
}

using Rotulado = std::tuple<ui::Label**, const char*, const char*>;

// Captioned amounts one below the other from `y`, `passo` apart.
void Valores(ui::Component* dono, ui::Control* pai, int y, int passo, std::initializer_list<Rotulado> valores) {
    // An entry carries the address of a label member, and the new label is written through it.
    // With `y` 12 and `passo` 28, four rows land at 12, 40, 68 and 96, in list order.
    for (auto [l, nome, rotulo] : valores) {
        *l = Valor(dono, pai, nome, rotulo, 10, y);
        y += passo;
    }
}

ui::Button* Botao(ui::Component* dono, ui::Control* pai, const char* nome, const char* texto, int x, int y,
                  int w = 110) {
    auto* b = Cria<ui::Button>(dono, pai, nome, x, y, w, 28);
    b->SetCaption(texto);
    return b;
}

void Totais(const SomaFluxos& s, ui::Label* c, ui::Label* d, ui::Label* m, ui::Label* i, ui::Label* t) {
    c->SetCaption(FormataReais(s.totalC));
    d->SetCaption(FormataReais(s.totalD));
    m->SetCaption(FormataReais(s.valorMovimentos));
    i->SetCaption(FormataReais(s.valorInicial));
    t->SetCaption(FormataReais(s.valorTotal));
}

}  // namespace

// The outcome is reported through Cancelado, which starts true and is cleared by an OK with a
// valid amount. Closing by the title bar therefore counts as cancelling, and a caller must test
// the flag before it reads EdtValor.
TfrmAbreFecha_Valor::TfrmAbreFecha_Valor(ui::Component* owner, const std::string& titulo,
                                         const std::string& descricao)
    : TForm(owner) {
    SetName("frmAbreFecha_Valor");
    SetCaption(titulo);
    SetBorderStyle(ui::BorderStyle::Single);
    SetPosition(ui::Position::ScreenCenter);
    SetClientSize(300, 110);
    LblDescricao = CriaRotulo(this, this, descricao, 12, 18, 120);
    EdtValor = Cria<common::TCurrencyEdit>(this, this, "EdtValor", 136, 14, 150);
    EdtValor->SetValue(0);
    BtnOk = Botao(this, this, "BtnOk", "&OK", 106, 66, 88);
    BtnOk->SetDefault(true);
    BtnCancelar = Botao(this, this, "BtnCancelar", "&Cancelar", 200, 66, 88);
    BtnOk->OnClick = [this](ui::Component&) {
        if (!common::CamposValidos({EdtValor})) return;  // no amount it cannot read opens or closes the day as 0
        Cancelado = false;
        SetModalResult(ui::mrOk);
    };
    BtnCancelar->OnClick = [this](ui::Component&) { SetModalResult(ui::mrCancel); };
    Criado();
}

PedeSenha PedeSenhaExclusao() {
    return [](const std::string& texto) -> std::optional<std::string> {
        std::string senha;
        if (!common::InputBoxMascara("Senha de exclusão", texto, "", senha, true) || senha.empty())
            return std::nullopt;
        return senha;
    };
}

// ---- opening and closing -------------------------------------------------

TfrmAbreFecha_Caixa::TfrmAbreFecha_Caixa(ui::Component* owner, platform::db::Database& db, int codEmp)
    : TForm(owner), servico_(db, codEmp) {
    SetName("frmAbreFecha_Caixa");
    SetCaption("Abertura e fechamento do caixa");
    SetPosition(ui::Position::ScreenCenter);
    SetClientSize(420, 360);
    CriaRotulo(this, this, "Escolha a data das operações :", 10, 14, 200);
    EdtData = Cria<ui::DateTimePicker>(this, this, "EdtData", 214, 10, 110);
    PageControl1 = Cria<ui::PageControl>(this, this, "PageControl1", 6, 44, 408, 308);
    auto* abertura = new ui::TabSheet(*PageControl1);
    abertura->SetCaption(" Abertura ");
    auto* fechamento = new ui::TabSheet(*PageControl1);
    fechamento->SetCaption(" Fechamento ");

    // PnlAberto and PnlFechado take the same place on the opening page; AtualizaAbertura shows one
    // and hides the other, according to whether the day has an opening.
    PnlAberto = Cria<ui::Panel>(this, abertura, "PnlAberto", 6, 6, 390, 130);
    Valores(this, PnlAberto, 12, 28,
            {{&LDia, "LDia", "Abertura referente ao dia :"}, {&LColocado, "LColocado", "Valor colocado na abertura :"},
             {&LRestanteAnterior, "LRestanteAnterior", "Valor restante no dia anterior :"},
             {&LTotalAbertura, "LTotalAbertura", "Total após abertura :"}});
    PnlFechado = Cria<ui::Panel>(this, abertura, "PnlFechado", 6, 6, 390, 130);
    CriaRotulo(this, PnlFechado, "Caixa não está aberto", 120, 30, 200);
    BtnAbrir = Botao(this, PnlFechado, "BtnAbrir", "  Abrir Caixa", 140, 70);

    BtnFechar = Botao(this, fechamento, "BtnFechar", "Fechar Caixa", 10, 8);
    PnlStatus = Cria<ui::Panel>(this, fechamento, "PnlStatus", 130, 8, 260, 28);
    LStatus = Cria<ui::Label>(this, PnlStatus, "LStatus", 8, 6, 240, 16);
    Valores(this, fechamento, 50, 26,
            {{&LTotalC, "LTotalC", "Total Créditos :"}, {&LTotalD, "LTotalD", "Total Débitos :"},
             {&LMovimentos, "LMovimentos", "Créditos - Débitos :"}, {&LInicial, "LInicial", "Valor inicial do caixa :"},
             {&LSubtotal, "LSubtotal", "Subtotal :"}, {&LRetirado, "LRetirado", "Valor retirado :"},
             {&LRestante, "LRestante", "Valor restante :"}});

    EdtData->OnChange = [this](ui::Component&) { EdtDataChange(); };
    form_ui::Cliques(this, {{BtnAbrir, &TfrmAbreFecha_Caixa::BtnAbrirClick},
                            {BtnFechar, &TfrmAbreFecha_Caixa::BtnFecharClick}});
    OnShow = [this](ui::Component&) { FormShow(); };
    LiberaAoFechar(*this);
    Criado();
}

// Calls the refresh directly, so the first display does not depend on SetDate raising OnChange.
void TfrmAbreFecha_Caixa::FormShow() {
    EdtData->SetDate(platform::sys::Date());
    EdtDataChange();
}

void TfrmAbreFecha_Caixa::EdtDataChange() {
    PageControl1->SetActivePageIndex(0);
    AtualizaAbertura();
    AtualizaFechamento();
}

void TfrmAbreFecha_Caixa::AtualizaAbertura() {
    const auto a = servico_.AberturaDoDia(EdtData->Date());
    PnlAberto->SetVisible(a.has_value());
    PnlFechado->SetVisible(!a);
    // Without an opening the old captions stay in the hidden panel; the call that shows it again
    // also rewrites them.
    if (!a) return;
    LDia->SetCaption(platform::sys::DateToStr(EdtData->Date()));
    LColocado->SetCaption(FormataReais(a->colocado));
    LRestanteAnterior->SetCaption(FormataReais(a->restanteAnterior));
    LTotalAbertura->SetCaption(FormataReais(a->total));
}

// A closing found disables the button, so a closed day is not closed again from here. Without one,
// withdrawn and remaining show zero, while the totals are still asked for the date.
void TfrmAbreFecha_Caixa::AtualizaFechamento() {
    const auto f = servico_.FechamentoDoDia(EdtData->Date());
    LStatus->SetCaption(f ? "Caixa fechado" : "Caixa ainda não foi fechado");
    BtnFechar->SetEnabled(!f);
    LRetirado->SetCaption(FormataReais(f ? f->retirado : Currency()));
    LRestante->SetCaption(FormataReais(f ? f->restante : Currency()));
    Totais(servico_.Soma(EdtData->Date()), LTotalC, LTotalD, LMovimentos, LInicial, LSubtotal);
}

bool TfrmAbreFecha_Caixa::Pede(const std::string& titulo, const std::string& descricao) {
    // Zeroed first, so a cancelled prompt leaves no amount from an earlier opening or closing
    // behind.
    Valor_janela = 0;
    TfrmAbreFecha_Valor v(this, titulo, descricao);
    v.ShowModal();
    if (v.Cancelado) return false;
    Valor_janela = v.EdtValor->Value();
    return true;
}

void TfrmAbreFecha_Caixa::BtnAbrirClick() {
    // Tested before the prompt, so no amount is typed for a date that will be refused.
    if (!PodeAbrirDia(EdtData->Date(), platform::sys::Date())) {
        common::MensagemDialogo(kNaoAbreData, "Varnesk - Gestão", "INFO");
        return;
    }
    if (!Pede("Abertura do caixa", "Valor a colocar :")) return;
    // Handlers are tried in order, so missing rights are caught first and get their own dialog.
    // Neither handler returns, so the refresh below also follows a failure.
    try {
        servico_.AbreCaixa(EdtData->Date(), Currency::FromDouble(Valor_janela), platform::sys::Date());
    } catch (const SemPermissao&) {
        common::MostraSemPermissao();
    } catch (const std::exception& e) {
        ui::ShowMessage(e.what());
    }
    AtualizaAbertura();
    AtualizaFechamento();
}

void TfrmAbreFecha_Caixa::BtnFecharClick() {
    if (!Pede("Fechamento do caixa", "Valor a retirar :")) return;
    try {
        servico_.FechaCaixa(EdtData->Date(), Currency::FromDouble(Valor_janela));
    } catch (const SemPermissao&) {
        common::MostraSemPermissao();
    } catch (const std::exception& e) {
        ui::ShowMessage(e.what());
    }
    AtualizaFechamento();
}

// ---- cash-book entry -------------------------------------------------------

TFrm_LancaFluxo::TFrm_LancaFluxo(ui::Component* owner, platform::db::Database& db, int codEmp, PedeSenha senha,
                                 int codUsu)
    : TForm(owner), servico_(db, codEmp, codUsu), db_(db), senha_(senha ? std::move(senha) : PedeSenhaExclusao()) {
    SetName("Frm_LancaFluxo");
    SetCaption("Lançamento Fluxo de Caixa");
    SetPosition(ui::Position::ScreenCenter);
    SetClientSize(860, 560);
    CriaRotulo(this, this, "Motivo do movimento :", 10, 14, 150);
    EdtMotivo = Cria<common::TEdit>(this, this, "EdtMotivo", 164, 10, 420);
    EdtMotivo->SetCharCase(ui::CharCase::UpperCase);
    EdtMotivo->SetMaxLength(250);
    RgTipo = Cria<ui::RadioGroup>(this, this, "RgTipo", 600, 4, 250, 44);
    RgTipo->SetCaption(" Tipo de Movimento ");
    // The order gives ItemIndex its meaning: 0 is Débito, which Reinicia selects, and 1 is
    // Crédito, which BtnInserirClick tests.
    RgTipo->Items().Add("Débito");
    RgTipo->Items().Add("Crédito");
    RgTipo->SetColumns(2);
    CriaRotulo(this, this, "Valor do Movimento :", 10, 46, 150);
    EdtValor = Cria<common::TCurrencyEdit>(this, this, "EdtValor", 164, 42, 120);
    CriaRotulo(this, this, "Espécie :", 300, 46, 60);
    ComboEspecie = Cria<common::TComboBox>(this, this, "ComboEspecie", 364, 42, 190);
    ComboEspecie->SetCharCase(ui::CharCase::UpperCase);
    BtnAddEspecie = Cria<ui::Button>(this, this, "BtnAddEspecie", 556, 42, 24);
    BtnAddEspecie->SetCaption("+");
    BtnAddEspecie->SetHint("Adicionar forma de pagamento");
    CriaRotulo(this, this, "Centro de Custo", 10, 78, 150);
    EdtCentroCusto = Cria<common::TMaskEdit>(this, this, "EdtCentroCusto", 164, 74, 80);
    EdtCentroCusto->SetEditMask("9.99.999;0;_");
    BtnConsCentro = Cria<ui::Button>(this, this, "BtnConsCentro", 246, 74, 24);
    BtnConsCentro->SetCaption("...");
    BtnConsCentro->SetHint("Consultar Centro de Custo");
    BtnAddCentro = Cria<ui::Button>(this, this, "BtnAddCentro", 272, 74, 24);
    BtnAddCentro->SetCaption("+");
    BtnAddCentro->SetHint("Cadastrar Centro de Custo");
    CriaRotulo(this, this, "Descrição", 300, 78, 60);
    EdtDescricao = Cria<common::TEdit>(this, this, "EdtDescricao", 364, 74, 216);
    EdtDescricao->SetReadOnly(true);
    EdtData = Cria<ui::DateTimePicker>(this, this, "EdtData", 600, 74, 110);
    BtnInserir = Botao(this, this, "BtnInserir", "Inserir", 720, 56, 130);
    BtnInserir->SetHint("Inserir movimento");
    BtnDeletar = Botao(this, this, "BtnDeletar", "Deletar", 720, 88, 130);
    BtnDeletar->SetHint("Deletar movimento");
    CriaRotulo(this, this, "Movimentos do dia :", 10, 112, 150);
    ds_ = new ui::DataSource(this);
    ds_->SetDataSet(&movs_);
    using T = db::DataType;
    // The names must match those CarregaDia fills. COD has no grid column but is needed, since
    // BtnDeletarClick takes the movement to delete from it.
    form_ui::CriaCampos(movs_, {{"COD", T::Integer}, {"MOTIVO", T::String}, {"HORA_MOVIMENTO", T::Time},
                                {"DC", T::String}, {"ESPECIE", T::String}, {"VALOR_MOVIMENTO", T::Currency},
                                {"CENTRO_CUSTO", T::String}}, 250);
    DBGrid1 = Cria<ui::DBGrid>(this, this, "DBGrid1", 10, 132, 840, 270);
    DBGrid1->SetDataSource(ds_);
    form_ui::Colunas(*DBGrid1, {{"MOTIVO", " Motivo do Movimento", 300},
                                {"HORA_MOVIMENTO", " Hora do Movimento ", 110},
                                {"DC", " DC ", 40},
                                {"ESPECIE", " Espécie", 120},
                                {"VALOR_MOVIMENTO", " Valor do Movimento ", 120, "R$ ,0.00;-R$ ,0.00"},
                                {"CENTRO_CUSTO", "Centro de Custo", 140}});
    DBGrid1->OnRowBackground = [](db::DataSet& d) -> std::optional<ui::TColor> {
        // RGB FF9191 / BBFFBB, as the legend shows them.
        return d.FieldByName("DC").AsString() == "D" ? ui::TColor(0x9191FF) : ui::TColor(0xBBFFBB);
    };
    auto* totais = Cria<ui::GroupBox>(this, this, "GrpTotais", 10, 410, 420, 146);
    totais->SetCaption(" Totais ");
    Valores(this, totais, 20, 24,
            {{&LTotalC, "LTotalC", "Total Créditos :"}, {&LTotalD, "LTotalD", "Total Débitos :"},
             {&LMovimentos, "LMovimentos", "Créditos - Débitos"}, {&LInicial, "LInicial", "Valor inicial do caixa:"},
             {&LSubtotal, "LSubtotal", "Subtotal :"}});
    auto* debito = Cria<ui::Panel>(this, this, "PnlDebito", 450, 420, 90, 22);
    debito->SetCaption("Débito");
    debito->SetColor(ui::TColor(0x9191FF));
    auto* credito = Cria<ui::Panel>(this, this, "PnlCredito", 550, 420, 90, 22);
    credito->SetCaption("Crédito");
    credito->SetColor(ui::TColor(0xBBFFBB));

    EdtData->OnChange = [this](ui::Component&) { CarregaDia(); };
    form_ui::Cliques(this, {{BtnInserir, &TFrm_LancaFluxo::BtnInserirClick},
                            {BtnDeletar, &TFrm_LancaFluxo::BtnDeletarClick}});
    // Made after both edits exist, as it takes them by reference. With sinteticaMantemCodigo left
    // false, a refused synthetic account sets codCentro_ back to 0, so no code of an earlier
    // account lingers.
    centro_ = std::make_unique<common::CampoCodigo>(
        *EdtCentroCusto, *EdtDescricao,
        DefinicaoCentroCusto(this, db_, *EdtCentroCusto,
                             {.tag = 12, .cadastro = true, .nivel3 = true,
                              .escolhido = [this](int c) { codCentro_ = c; }}),
        BtnConsCentro);
    // The lookup's choice moves on to the motive.
    centro_->Definicao().focoAposConsulta = EdtMotivo;
    BtnAddCentro->OnClick = [this](ui::Component&) { centro_->Definicao().abreCadastro(); };
    BtnAddEspecie->OnClick = [this](ui::Component&) {
        TFrmCadFormaPagamento c(this, db_);
        c.SetTag(0);
        c.ShowModal();
        CarregaDia();
    };
    OnShow = [this](ui::Component&) { FormShow(); };
    LiberaAoFechar(*this);
    Criado();
}

// Members are destroyed before the base class frees the owned controls, so movs_ would die while
// the source still pointed to it. The grid is let go first, then the source.
TFrm_LancaFluxo::~TFrm_LancaFluxo() {
    DBGrid1->SetDataSource(nullptr);
    ds_->SetDataSet(nullptr);
}

void TFrm_LancaFluxo::FormShow() {
    EdtData->SetDate(platform::sys::Date());
    Reinicia();
    if (EdtMotivo->CanFocus()) EdtMotivo->SetFocus();
}

// Runs on show, after an insertion and after a deletion. It clears motive and amount and goes back
// to Débito; date, payment kind and cost centre carry over to the next entry.
void TFrm_LancaFluxo::Reinicia() {
    CarregaDia();
    EdtMotivo->SetText("");
    RgTipo->SetItemIndex(0);
    EdtValor->SetValue(0);
}

void TFrm_LancaFluxo::CarregaDia() {
    movs_.EmptyDataSet();
    for (const auto& m : servico_.Movimentos(EdtData->Date()))
        PoeLinha(movs_, {{"COD", m.cod}, {"MOTIVO", m.motivo}, {"HORA_MOVIMENTO", db::Value::Time(m.hora)},
                         {"DC", m.dc}, {"ESPECIE", m.especie}, {"VALOR_MOVIMENTO", m.valor},
                         {"CENTRO_CUSTO", m.centroCusto}});
    // Puts the current record, which Deletar acts on, at the first row instead of the last one
    // added.
    movs_.First();
    Totais(servico_.Soma(EdtData->Date()), LTotalC, LTotalD, LMovimentos, LInicial, LSubtotal);
    // Refilling the list may disturb the typed text, so it is saved and put back, even when it is
    // not among the kinds listed.
    const std::string texto = ComboEspecie->Text();
    ComboEspecie->Items().Clear();
    for (const auto& e : servico_.Especies()) ComboEspecie->Items().Add(e);
    ComboEspecie->SetText(texto);
}

bool TFrm_LancaFluxo::EdtCentroCustoExit() { return centro_->Verifica(); }

void TFrm_LancaFluxo::BtnInserirClick() {
    // An amount it cannot read is refused naming its field; a cost centre its lookup does not know too.
    if (!common::CamposValidos({EdtValor})) return;
    if (centro_ && !centro_->Verifica()) return;
    NovoMovimento m;
    m.motivo = EdtMotivo->Text();
    m.especie = ComboEspecie->Text();
    m.credito = RgTipo->ItemIndex() == 1;
    m.valor = Currency::FromDouble(EdtValor->Value());
    // Says whether an account is on screen, apart from its code: digits with code 0 differ from an
    // empty field, and the service receives both facts.
    m.centroDigitado = !SoDigitosDe(EdtCentroCusto->EditText()).empty();
    m.codCentroCusto = codCentro_;
    try {
        servico_.InsereMovimento(m);
    } catch (const SemPermissao&) {
        common::MostraSemPermissao();
        return;
    } catch (const ErroFinanceiro& e) {
        // The text selects the dialog: this exact sentence shows as ERRO, any other as INFO. The
        // literal must therefore stay equal to the one thrown.
        const bool aviso = std::string(e.what()) != "Erro ao inserir movimento!";
        common::MensagemDialogo(e.what(), "Varnesk - Aviso", aviso ? "INFO" : "ERRO");
        // Missing fields keep the entry on screen to be completed. Other messages fall through to
        // Reinicia, which clears the motive and the amount.
        if (aviso && std::string_view(e.what()).starts_with(kPreenchaCampos)) return;
    }
    Reinicia();
}

void TFrm_LancaFluxo::BtnDeletarClick() {
    if (movs_.RecordCount() == 0) return;
    const int cod = movs_.FieldByName("COD").AsInteger();
    // Rights are tested before the password is asked, so a user without them does not get the
    // prompt.
    if (!common::Acesso("M015", "E")) {
        common::MensagemDialogo(kSemPermisaoFluxo, "Varnesk - Aviso", "INFO");
        return;
    }
    const auto senha = senha_("Excluir movimento " + std::to_string(cod));
    // When the prompt is cancelled nothing is deleted and no message shows, yet Reinicia still
    // runs and clears the entry fields.
    if (senha) {
        try {
            if (servico_.ExcluiMovimento(cod, *senha)) ui::ShowMessage("Movimento excluído com sucesso!");
            else ui::ShowMessage("Senha inválida!");
        } catch (const std::exception& e) {
            ui::ShowMessage(e.what());
        }
    }
    Reinicia();
}

}  // namespace backoffice::finance
