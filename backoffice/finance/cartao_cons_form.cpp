// The card-receivable lookup, the administrator statement and the card report.
#include "backoffice/finance/comum_pagar_form.h"
#include "backoffice/finance/cartao_form.h"
#include "backoffice/finance/cartao_form_util.h"

#include "backoffice/finance/receber_form.h"
#include "backoffice/finance/registros_form.h"

#include <common/control_builder.h>
#include <common/text_helpers.h>
#include <platform/sys/format.h>
#include <platform/ui/messages.h>
#include <platform/util/text.h>

namespace backoffice::finance {

namespace db = platform::db;
using common::Cria;
using common::CriaRotulo;
using platform::util::Trim;

using namespace cartao_ui;

namespace {

// The caption goes at `y` and the edit 16 pixels below it, so a caller placing a total at 516 gets
// its box at 532. Both belong to `dono`; the returned pointer is only for setting the value later.
common::TCurrencyEdit* Total(ui::Component* dono, ui::Control* pai, const char* nome, const char* rotulo, int x,
                             int y) {
    CriaRotulo(dono, pai, rotulo, x, y, 110);
    auto* e = Cria<common::TCurrencyEdit>(dono, pai, nome, x, y + 16, 110);
    e->SetDecimalPlaces(2);
    e->SetReadOnly(true);
    return e;
}

// Only places the code, button and name controls. The caller must still call Liga on `c` before
// its `campo` can be used, as both forms below do.
void Administradora(common::ControlesCodigo& c, ui::Component* dono, ui::Control* pai, int x, int y) {
    CodigoNomeLinha(c, dono, pai, "EdtCodAdm", "BtnConsAdm", "EdtNomeAdm", x, y, 240);
}

// "07-VISA": the code padded to two digits, a dash and the name.
void EncheBandeiras(common::TComboBox& combo, std::vector<Bandeira>& guardadas, CartaoReceber& s, int adm) {
    // Both lists are emptied before the query, so a refused read leaves no brands of the previous
    // administrator behind. The combo and `guardadas` must change together.
    combo.Items().Clear();
    guardadas.clear();
    try {
        guardadas = BandeirasDe(s.Banco(), adm);
    } catch (const std::exception&) {
        ui::ShowMessage("Erro ao buscar as bandeiras");
    }
    // The text before the first dash is read back by BandeiraEscolhida, so this format can't
    // change on its own.
    for (const auto& b : guardadas)
        combo.Items().Add(common::CompletaEsquerda(std::to_string(b.codigo), "2", "0") + "-" + b.descricao);
    // The first brand is selected at once, as the list has no blank entry; with no brands the
    // index is -1, which BandeiraEscolhida turns into 0.
    combo.SetItemIndex(guardadas.empty() ? -1 : 0);
}

// Takes the code from the text of the selected item: for "07-VISA" the first dash is at position
// 2, "07" is cut out and 7 returned. Later dashes in the brand's name don't matter. Returns 0 when
// nothing is selected or the prefix is no number.
int BandeiraEscolhida(common::TComboBox& combo) {
    const int i = combo.ItemIndex();
    if (i < 0) return 0;
    const std::string t = combo.Items()[static_cast<std::size_t>(i)];
    return platform::sys::StrToIntDef(t.substr(0, t.find('-')), 0);
}

}  // namespace

// ---------------------------------------------------------------- the lookup

TFrmConsCTRAdm::TFrmConsCTRAdm(ui::Component* owner, platform::db::Database& db, int codEmp, TFrmLancCTRADM* destino,
                               int codUsu)
    : TFrmConsNovo(owner, LayoutDescrito{}), servico_(db, codEmp, 0, codUsu), destino_(destino) {
    // The base is constructed with an empty layout because it comes before this class's members;
    // the real layout refers to `lista_`, `ds_` and the control pointers, so it is built here in
    // the body.
    const auto direita = ui::Alignment::RightJustify;
    MontaLayout(
        {.nome = "FrmConsCTRAdm", .titulo = "Consulta de Contas a Receber Administradora", .largura = 1000,
         .altura = 560,
         .pecas = {Peca<ui::GroupBox>(nullptr, "GB1", {8, 4, 190, 50}, "Consultar por")
                       .Com({PecaLista(ComboCons, "ComboCons", {8, 20, 170},
                                       {"DATA EMISSÃO", "DATA VENCIMENTO", "CÓDIGO", "BANDEIRA", "CLIENTE"})}),
                   Peca(GB3, "GB3", {204, 4, 470, 50})
                       .Com({Peca(EdtCons, "EdtCons", {8, 20, 90}, {}, [](common::TEdit& e) { common::SoDigitos(e); }),
                             {[this](common::TForm&, ui::Control* pai) -> ui::Control* {
                                 // The trio starts at the same position as EdtCons inside GB3.
                                 // ComboConsChange keeps one of the two visible, never both.
                                 CodigoNomeLinha(Cod, this, pai, "EdtCod", "BtnCons", "EdtNome", 8, 20, 200);
                                 return Cod.nome;
                             }},
                             PecaLista(ComboBandeira, "ComboBandeira", {304, 20, 160}, {})}),
                   Peca(GB2, "GB2", {680, 4, 240, 50}, "Período")
                       .Com({Peca(EdtDataIni, "EdtDataIni", {8, 20, 105}),
                             Peca(EdtDataFin, "EdtDataFin", {124, 20, 105})}),
                   Peca(CheckEmp, "CheckEmp", {8, 60, 150}, "Todas as Empresas"),
                   PecaBotao(BtnOk, "BtnOk", "&OK", {780, 58, 100, 26}),
                   PecaBotao(BtnSair, "BtnSair", "&Sair", {886, 58, 100, 26}),
                   PecaGrade(DBGrid1, "DBGrid1", {8, 92, 984, 420}, lista_.Dados(),
                             {{"CODIGO", "CODIGO", 60},
                              {"PARCELA", "PARC.", 40}, {"EMISSAO", "EMISSAO", 84}, {"VENCIMENTO", "VENCIMENTO", 84},
                              {"VALOR", "VALOR", 80, ",#0.00", direita}, {"NOME_CLI", "CLIENTE", 150},
                              {"ADMINISTRADORA", "ADMINISTRADORA", 110}, {"BANDEIRA", "BANDEIRA", 100},
                              {"TAXA", "TAXA", 50, ",#0.00", direita}, {"LIQUIDO", "LÍQUIDO", 80, ",#0.00", direita},
                              {"DOCUMENTO", "DOCUMENTO", 90}, {"DATA_PAGAMENTO", "DT PAGAMENTO", 90},
                              {"COD_CAI", "CAIXA", 44}, {"COD_EMP", "EMP", 36}, {"COD_VEN", "COD.VENDA", 64},
                              {"VALOR_PAGO", "VALOR PAGO", 80, ",#0.00", direita}},
                             &ds_),
                   PecaBotao(BtnLocalizar, "BtnLocalizar", "&Localizar", {8, 522, 100, 26})},
         .pesquisa = [this] { BtnOkClick(); },
         .escolha = [this] { BtnLocalizarClick(); },
         .formShow = true});
    // Linked once here, after the layout has created the controls, so that `Cod.campo` exists from
    // construction on; BtnOkClick reads it for every kind of search.
    LigaCodigo();
    ComboCons->OnChange = [this](ui::Component&) { ComboConsChange(); };
    TeclasDoDialogo(*this, {&Cod});
    Criado();
}

TFrmConsCTRAdm::~TFrmConsCTRAdm() {
    // The field's callbacks capture this form and use its buttons, combo and `bandeiras_`. It is
    // released first, while all of them still exist, and the grid is handled while `ds_` is still
    // alive.
    Cod.campo.reset();
    SoltaGrade(DBGrid1, ds_);
}

// One set of controls serves two lookups: customers when the search is 4, administrators for every
// other index. The definition is rebuilt from the combo's current index, so this must run again
// after each change of it.
void TFrmConsCTRAdm::LigaCodigo() {
    const bool cliente = ComboCons->ItemIndex() == 4;
    common::DefinicaoCampoCodigo d;
    if (cliente) {
        d = DefinicaoClienteCartao(servico_, 42);
    } else {
        d = DefinicaoAdministradora(servico_, this, 5, "Banceira não cadastrada");
        // An administrator found brings its own brands into the combo. An unreadable code counts
        // as 0.
        d.aoAchar = [this](const common::CodigoAchado& a) {
            EncheBandeiras(*ComboBandeira, bandeiras_, servico_, platform::sys::StrToIntDef(a.codigo, 0));
        };
        // Without an administrator the brands no longer apply; leaving them would let a search run
        // on a brand of the code just erased.
        d.aoLimpar = [this] {
            ComboBandeira->Items().Clear();
            bandeiras_.clear();
        };
    }
    // Going to the exit button or to the search combo skips the check of the typed code, so an
    // unfinished code doesn't hold the user in the field.
    d.semVerificar = [this] { return BtnSair->Focused() || ComboCons->Focused(); };
    Cod.Liga(std::move(d));
}

// ComboConsChange is called directly, so the first state of the form doesn't depend on OnChange
// being raised by an index set in code.
void TFrmConsCTRAdm::FormShow() {
    CheckEmp->SetChecked(true);
    ComboCons->SetItemIndex(0);
    ComboConsChange();
}

// Arranges the form for the chosen search. 0 and 1 use the period alone, 2 the typed entry code
// alone, 3 and 4 the period together with the code trio. For 3, for example, GB2 and GB3 are both
// enabled, EdtCons is hidden, and the trio and the brand combo are shown.
void TFrmConsCTRAdm::ComboConsChange() {
    const int i = ComboCons->ItemIndex();
    const bool periodo = i != 2;
    const bool codigo = i == 3 || i == 4;
    GB2->SetEnabled(periodo);
    GB3->SetEnabled(i >= 2);
    GB2->SetCaption(i == 1 ? "Data de Vencimento" : "Data de Emissão");
    GB3->SetCaption(i == 2 ? "Código" : i == 3 ? "Administradora/Bandeira" : i == 4 ? "Cliente" : "");
    EdtCons->SetVisible(!codigo);
    for (ui::Control* c : std::initializer_list<ui::Control*>{Cod.cod, Cod.btn, Cod.nome}) c->SetVisible(codigo);
    ComboBandeira->SetVisible(i == 3);
    // The new definition is linked before the field is cleared, so a number typed as an
    // administrator can't be taken for a customer. The brands are then cleared here as well,
    // because LigaCodigo sets its clearing callback only for administrators.
    LigaCodigo();
    Cod.campo->Limpa();
    ComboBandeira->Items().Clear();
    bandeiras_.clear();
    // Each change to a search with a period sets both dates again, discarding what was typed;
    // search 2 leaves them untouched.
    if (periodo) {
        form_ui::Hoje({EdtDataIni, EdtDataFin});
    }
    // Focus is moved last, when the target control has already been made visible and enabled.
    if (i == 2) {
        EdtCons->SetText("");
        Foca(EdtCons);
    } else if (codigo) {
        Foca(Cod.cod);
    } else {
        Foca(EdtDataIni);
    }
}

void TFrmConsCTRAdm::BtnOkClick() {
    const int i = ComboCons->ItemIndex();
    // Only the days are compared, so a time of day left in either date can't make a one-day period
    // look inverted. Search 2 has no period and skips the test.
    if (i != 2 && platform::sys::DateOf(EdtDataIni->Date()) > platform::sys::DateOf(EdtDataFin->Date()))
        return ui::ShowMessage("A data final não pode ser menor que a data inicial");
    FiltroConsCartao f;
    f.tipo = i;
    f.inicio = EdtDataIni->Date();
    f.fim = EdtDataFin->Date();
    f.todasEmpresas = CheckEmp->Checked();
    if (i == 2) {
        if (Trim(EdtCons->Text()).empty()) {
            ui::ShowMessage("Digite o Código do Lançamento");
            return Foca(EdtCons);
        }
        // Text that can't be converted becomes 0 instead of raising an exception.
        f.codigo = platform::sys::StrToIntDef(Trim(EdtCons->Text()), 0);
    }
    // The same field fills both members, since it holds either an administrator or a customer;
    // `tipo` tells which one is meant.
    f.administradora = Cod.campo->Inteiro();
    f.codCli = Cod.campo->Inteiro();
    f.bandeira = BandeiraEscolhida(*ComboBandeira);
    try {
        // A brand search with no brand selected shows an empty grid without asking the database,
        // so brand 0 is never sent as a criterion for that search.
        lista_.Carrega(i == 3 && f.bandeira == 0 ? std::vector<LinhaCartao>{} : servico_.Consulta(f));
    } catch (const std::exception& e) {
        ui::ShowMessage(e.what());
    }
    Foca(DBGrid1);
}

// Hands the selected instalment to the entry form. It does nothing when the form's Tag is not 0 or
// no `destino_` was given, which leaves the lookup for viewing only. `destino_` is borrowed: the
// destructor doesn't free it.
void TFrmConsCTRAdm::BtnLocalizarClick() {
    if (Tag() != 0 || !destino_) return;
    const int i = DBGrid1->SelectedRow();
    // The grid's row number is used directly as an index into Linhas(), so the grid must show the
    // rows in the list's own order. No selection or an empty list ends here.
    if (i < 0 || i >= static_cast<int>(lista_.Linhas().size())) return;
    const LinhaCartao& l = lista_.Linhas()[static_cast<std::size_t>(i)];
    if (l.codigo <= 0) return;
    // `pagamento` is 0 while an instalment is open. A received one is stopped before it reaches
    // the entry form, in line with the service, which changes and deletes open ones only.
    if (l.pagamento != 0) return ui::ShowMessage("Esta parcela está paga, \rnão pode ser alterada ou excluida");
    // `l` refers to a row inside `lista_`, so it is passed on before this form closes.
    destino_->Mostra(l);
    destino_->Show();
    Close();
}

// ---------------------------------------------------------------- the statement

TFrmConsAdmCartaoCred::TFrmConsAdmCartaoCred(ui::Component* owner, platform::db::Database& db, int codEmp, int codUsu)
    : TFrmConsNovo(owner, LayoutDescrito{}), servico_(db, codEmp, 0, codUsu) {
    const auto direita = ui::Alignment::RightJustify;
    // A total of the foot: its caption above, read-only.
    auto total = [this](common::TCurrencyEdit*& e, const char* nome, const char* rotulo,
                        int x) -> common::PecaConsulta {
        // This inner function runs later, when MontaLayout builds the pieces. `e` then still
        // refers to the form's own member, so the assignment fills the field that BtnOkClick uses;
        // `nome` and `rotulo` are kept as bare pointers and must be literals.
        return {[this, &e, nome, rotulo, x](common::TForm&, ui::Control* pai) -> ui::Control* {
            return e = Total(this, pai, nome, rotulo, x, 516);
        }};
    };
    MontaLayout(
        {.nome = "FrmConsAdmCartaoCred", .titulo = "Consulta do Contas a Receber [Adm.Cartão de Crédito]",
         .largura = 1000, .altura = 580,
         .pecas = {Peca<ui::GroupBox>(nullptr, "GrpPeriodo", {8, 4, 240, 50}, "Período")
                       .Com({Peca(EdtDataIni, "EdtDataIni", {8, 20, 105}), PecaRotulo("A", 116, 23, 10),
                             Peca(EdtDataFin, "EdtDataFin", {128, 20, 105})}),
                   Peca<ui::GroupBox>(nullptr, "GrpAdm", {254, 4, 350, 50}, "Administradora")
                       .Com({{[this](common::TForm&, ui::Control* pai) -> ui::Control* {
                           Administradora(Adm, this, pai, 8, 20);
                           return Adm.nome;
                       }}}),
                   Peca(CheckEmp, "CheckEmp", {612, 22, 150}, "Todas as Empresas"),
                   PecaLista(Rdg, "Rdg", {8, 58, 330, 44}, {"A Receber", "Recebidas", "Todas"}, 3, "Tipo"),
                   PecaBotao(BtnOk, "BtnOk", "&OK", {780, 20, 100, 26}),
                   PecaBotao(BtnSair, "BtnSair", "&Sair", {886, 20, 100, 26}),
                   PecaGrade(DBGrid1, "DBGrid1", {8, 108, 984, 400}, lista_.Dados(),
                             {{"CODIGO", "COD.", 60},
                              {"EMISSAO", "EMISSÃO", 84}, {"VENCIMENTO", "VENCTO", 84},
                              {"DATA_PAGAMENTO", "PAGTO.", 84}, {"VALOR", "VALOR", 80, ",#0.00", direita},
                              {"TAXA", "TAXA", 50, ",#0.00", direita}, {"LIQUIDO", "LIQUIDO", 80, ",#0.00", direita},
                              {"ACRESCIMO", "ACRÉSC.", 70, ",#0.00", direita},
                              {"DESCONTO", "DESCONTO", 70, ",#0.00", direita},
                              {"VALOR_PAGO", "VL.PAGO", 80, ",#0.00", direita}, {"DOCUMENTO", "DOCUMENTO", 90},
                              {"NOME_CLI", "CLIENTE", 150}, {"NOME_TPV", "TIPO VENDA", 100}, {"COD_VEN", "VENDA", 60},
                              {"COD_EMP", "EMP", 36},
                              {"COD_CAI", "CAIXA", 44}},
                             &ds_),
                   total(EdtTotalBruto, "EdtTotalBruto", "Total Bruto", 8),
                   total(EdtTotalTaxa, "EdtTotalTaxa", "Vl. Ref.Taxa", 128),
                   total(EdtTotalAcres, "EdtTotalAcres", "Acréscimo", 248),
                   total(EdtTotalDesc, "EdtTotalDesc", "Desconto", 368),
                   total(EdtTotalLiq, "EdtTotalLiq", "Total Líquido", 488)},
         .pesquisa = [this] { BtnOkClick(); },
         .formShow = true});
    Adm.Liga(DefinicaoAdministradora(servico_, this, 6, "Bandeira não cadastrada"));
    // Set on the definition already held by the linked field, so it has to come after Liga.
    Adm.campo->Definicao().semVerificar = [this] { return BtnSair->Focused(); };
    TeclasDoDialogo(*this, {&Adm});
    Criado();
}

TFrmConsAdmCartaoCred::~TFrmConsAdmCartaoCred() {
    // Same order as in the lookup: the field whose callbacks use this form goes first, then the
    // grid, before the members are destroyed.
    Adm.campo.reset();
    SoltaGrade(DBGrid1, ds_);
}

void TFrmConsAdmCartaoCred::FormShow() {
    form_ui::Hoje({EdtDataIni, EdtDataFin});
    Adm.campo->Limpa();
    // Index 0 is "A Receber". The order of the radio items is also the meaning of Extrato's
    // `tipo`, so the two must stay in step.
    Rdg->SetItemIndex(0);
    Foca(EdtDataIni);
}

void TFrmConsAdmCartaoCred::BtnOkClick() {
    if (Adm.campo->Texto().empty()) {
        ui::ShowMessage("Digite o código da Administradora");
        return Foca(Adm.cod);
    }
    try {
        // With no radio item selected the index is -1; it is raised to 0, so the statement falls
        // back to the open instalments.
        lista_.Carrega(servico_.Extrato(Adm.campo->Inteiro(), std::max(0, Rdg->ItemIndex()), EdtDataIni->Date(),
                                        EdtDataFin->Date(), CheckEmp->Checked()));
    } catch (const std::exception& e) {
        ui::ShowMessage(e.what());
        // Emptied on failure so that the totals below come out as zero and don't describe the rows
        // of an earlier search.
        lista_.Carrega({});
    }
    // The totals are taken from the rows just loaded, not from a second query, so the foot agrees
    // with the grid. One row of 100.00 with a fee of 2.5 gives 100.00 gross, 2.50 fee and 97.50
    // net.
    const auto t = SomaTotaisCartao(lista_.Linhas());
    // The first pair is written out because the list's element type is deduced from it; the bare
    // braces after it are converted to that type.
    for (auto [e, v] : {std::pair{EdtTotalBruto, t.bruto}, {EdtTotalTaxa, t.taxa}, {EdtTotalAcres, t.acrescimo},
                        {EdtTotalDesc, t.desconto}, {EdtTotalLiq, t.liquido}})
        e->SetValue(v.ToDouble());
}

// ---------------------------------------------------------------- the report

TFrmRelContasReceberCartao::TFrmRelContasReceberCartao(ui::Component* owner, platform::db::Database& db,
                                                       reports::ContextoRelatorio ctx, int codEmp)
    : TFrmSelecaoRelatorio(owner, ctx, reports::TeclaEsc::Fecha, reports::TeclaEnter::Proximo),
      servico_(db, codEmp, 0), q_(db, Contexto().transacao), codEmp_(codEmp) {
    // The base is already constructed when the members are, which is why `q_` can take the
    // transaction from Contexto(). The period group, its dates and the companies check box come
    // from the base and are only named or placed here.
    SetName("FrmRelContasReceberCartao");
    SetClientSize(420, 300);
    GrpPeriodo->SetName("GBPeriodo");
    GrpPeriodo->SetBounds(8, 4, 260, 52);
    RdgOrdem = Cria<ui::RadioGroup>(this, this, "RdgOrdem", 8, 60, 260, 44);
    RdgOrdem->SetCaption("Ordem para Impressão");
    RdgOrdem->SetColumns(2);
    RdgOrdem->Items().Add("Cliente");
    RdgOrdem->Items().Add("Vencimento");
    CheckEmp->SetBounds(276, 20, 140, 20);
    auto* ga = Cria<ui::GroupBox>(this, this, "GrpAdm", 8, 108, 404, 50);
    ga->SetCaption("Administradora");
    Administradora(Adm, this, ga, 8, 20);
    auto* gb = Cria<ui::GroupBox>(this, this, "GrpBandeira", 8, 162, 260, 50);
    gb->SetCaption("Bandeira");
    ComboBandeira = Cria<common::TComboBox>(this, gb, "ComboBandeira", 8, 20, 240);
    // The user can pick but not type, so the text always has the form BandeiraEscolhida expects.
    ComboBandeira->SetStyle(ui::ComboStyle::DropDownList);
    Rdg = Cria<ui::RadioGroup>(this, this, "Rdg", 276, 162, 136, 50);
    Rdg->SetCaption("Data");
    Rdg->SetColumns(2);
    // Opcoes reads this group and RdgOrdem by position: index 1 means "Contábil" here and
    // "Vencimento" there. Reordering the items would change the report.
    Rdg->Items().Add("Vencimento");
    Rdg->Items().Add("Contábil");
    auto d = DefinicaoAdministradora(servico_, this, 7, "Bandeira não cadastrada");
    d.semVerificar = [this] { return Fechando() || BtnSair->Focused(); };
    d.focoAposConsulta = nullptr;
    // The administrator serves to fill the brand combo; Opcoes passes on the brand and not the
    // administrator's code.
    d.aoAchar = [this](const common::CodigoAchado& a) {
        EncheBandeiras(*ComboBandeira, bandeiras_, servico_, platform::sys::StrToIntDef(a.codigo, 0));
    };
    Adm.Liga(std::move(d));
    Adm.campo->Definicao().focoAposConsulta = Adm.cod;
    // The starting values and the focus are set once the form is on screen, since a control can't
    // take the focus before that.
    form_ui::AposMostrar(*this, [this] { FormShow(); });
    Termina("Relatório Contas a Receber [Cartão]", 230);
}

void TFrmRelContasReceberCartao::FormShow() {
    form_ui::Hoje({EdtDataIni, EdtDataFin});
    RdgOrdem->SetItemIndex(0);
    Rdg->SetItemIndex(0);
    CheckEmp->SetChecked(false);
    Foca(Adm.cod);
}

// Turns the state of the controls into plain values, so the query can be built without the form.
// Nothing is checked here; Executa does that before calling it. With no brand selected
// `codBandeira` is 0.
OpcoesRelCartao TFrmRelContasReceberCartao::Opcoes() const {
    OpcoesRelCartao o;
    o.codBandeira = BandeiraEscolhida(*ComboBandeira);
    o.codEmp = codEmp_;
    o.contabil = Rdg->ItemIndex() == 1;
    o.porVencimento = RdgOrdem->ItemIndex() == 1;
    o.todasEmpresas = CheckEmp->Checked();
    o.codUsu = Contexto().codUsu;
    o.inicio = EdtDataIni->Date();
    o.fim = EdtDataFin->Date();
    return o;
}

// Both checks come before any query is built, and each returns the focus to the field to be
// corrected. As in the lookup, the dates are compared by day.
void TFrmRelContasReceberCartao::Executa(reports::SaidaRelatorio saida) {
    if (platform::sys::DateOf(EdtDataIni->Date()) > platform::sys::DateOf(EdtDataFin->Date())) {
        ui::ShowMessage("A data final não pode ser menor que a data inicial");
        return Foca(EdtDataIni);
    }
    if (Adm.campo->Texto().empty()) {
        ui::ShowMessage("Digite o código da administradora");
        return Foca(Adm.cod);
    }
    // Model, title and query come from one call with the same options, so the printed heading
    // can't differ from the rows selected.
    const auto r = MontaRelContasReceberCartao(Opcoes());
    reports::ExecucaoRelatorio e;
    e.modelo = r.modelo;
    e.dataset = "QAReceber";
    e.titulo = r.titulo;
    try {
        // Runs on `q_`, which was bound to the context's transaction in the constructor. A failure
        // is shown as a message and the form stays open with its choices.
        reports::ExecutaRelatorio(Contexto(), q_, r.consulta, e, saida);
    } catch (const std::exception& ex) {
        ui::ShowMessage(ex.what());
    }
}

}  // namespace backoffice::finance
