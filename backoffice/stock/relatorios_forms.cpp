/*
 * Builds the selection forms of the stock, product and sales reports and turns the user's choices
 * into report runs. Each report form's constructor creates its controls, wires their events, sets
 * the starting choices and ends with Termina. Executa later reads the controls into an options or
 * filter struct, gets the query from a MontaRel function or wraps an Abre function, and passes it
 * with the form's q_ to ExecutaRelatorio. Where the template needs variables or changes, a
 * `prepara` callback carries copies of the choices. The code fields are bound through Liga or a
 * CampoCodigo, and a change of kind resets them and binds them again.
 */
#include "backoffice/stock/relatorios_forms.h"

#include "backoffice/stock/formularios.h"
#include "backoffice/stock/layout.h"
#include "backoffice/stock/rel_estoque.h"
#include "backoffice/stock/relatorios_produtos.h"

#include <backoffice/products/formularios.h>
#include <backoffice/products/produto_regras.h>
#include <common/control_builder.h>
#include <common/register_forms.h>
#include <common/text_helpers.h>
#include <platform/report/template.h>
#include <platform/sys/datetime.h>
#include <platform/sys/format.h>
#include <platform/sys/ini.h>
#include <platform/sys/paths.h>
#include <platform/ui/messages.h>
#include <platform/util/text.h>

#include <algorithm>

namespace backoffice::stock {

namespace db = platform::db;
namespace rpt = platform::report;
namespace sys = platform::sys;
using common::Cria;
using platform::util::Trim;
using reports::ConsultaRelatorio;
using reports::ExecucaoRelatorio;

// The inherited form is built before q_, so Contexto() can already supply the transaction. With
// `comPeriodo` false the period box and the company check are hidden but still exist; the minimum
// stock form relies on this to show the company check again.
TFrmRelEstoqueBase::TFrmRelEstoqueBase(ui::Component* owner, ContextoRelEstoque ctx, bool comPeriodo)
    : TFrmSelecaoRelatorio(owner, ctx.rel, reports::TeclaEsc::Fecha, reports::TeclaEnter::Proximo), db_(ctx.db),
      codEmp_(ctx.codEmp), q_(ctx.db, Contexto().transacao) {
    if (!comPeriodo) {
        GrpPeriodo->SetVisible(false);
        CheckEmp->SetVisible(false);
    }
}

TFrmRelEstoqueBase::~TFrmRelEstoqueBase() { q_.Close(); }

// The first item is chosen before the caller can set OnClick, so a constructor that depends on the
// handler has to call it once itself.
ui::RadioGroup* TFrmRelEstoqueBase::Radio(const std::string& nome, const std::string& caption,
                                          const std::vector<std::string>& itens, int x, int y, int w, int h,
                                          int colunas) {
    auto* r = Cria<ui::RadioGroup>(this, this, nome, x, y, w, h);
    r->SetCaption(caption);
    r->SetColumns(colunas);
    for (const auto& i : itens) r->Items().Add(i);
    r->SetItemIndex(0);
    return r;
}

ui::CheckBox* TFrmRelEstoqueBase::Caixa(const std::string& nome, const std::string& caption, int x, int y, int w) {
    auto* c = Cria<ui::CheckBox>(this, this, nome, x, y, w, 20);
    c->SetCaption(caption);
    return c;
}

// The list style keeps the user to the given entries, and the first is chosen at once, so the
// index can be read as an option without a text check.
common::TComboBox* TFrmRelEstoqueBase::Combo(const std::string& nome, const std::vector<std::string>& itens, int x,
                                             int y, int w) {
    auto* c = Cria<common::TComboBox>(this, this, nome, x, y, w);
    c->SetStyle(ui::ComboStyle::DropDownList);
    for (const auto& i : itens) c->Items().Add(i);
    c->SetItemIndex(0);
    return c;
}

// Control names are built from `codigo`: "EdtCod" gives "GrpEdtCod" and "BtnConsEdtCod", so two
// fields of one form need different values.
void TFrmRelEstoqueBase::CaixaCodigo(common::ControlesCodigo& c, ui::Control* pai, const std::string& codigo,
                                     const std::string& nome, const std::string& caption, int x, int y,
                                     common::DefinicaoCampoCodigo def, bool comGrupo,
                                     std::vector<ui::Control*> semVerificar, bool soComCodigo) {
    ui::Control* dentro = pai;
    int bx = x, by = y;
    // Positions are relative to the parent. Inside its own box the code starts at 8, 20, which
    // puts the button at 70, 19 and the name at 100, 20. Without a box `x` and `y` count from
    // `pai`, and `c.grupo` is not set here, so such a caller must not use it.
    if (comGrupo) {
        c.grupo = Cria<ui::GroupBox>(this, pai, "Grp" + codigo, x, y, 420, 52);
        c.grupo->SetCaption(caption);
        dentro = c.grupo;
        bx = 8;
        by = 20;
    }
    c.cod = Cria<common::TAlignedit>(this, dentro, codigo, bx, by, 60);
    c.btn = Cria<ui::Button>(this, dentro, "BtnCons" + codigo, bx + 62, by - 1, 26, 24);
    c.btn->SetCaption("...");
    c.nome = Cria<common::TEdit>(this, dentro, nome, bx + 92, by, 300);
    // The exit button is added for each field here, so callers list only the further controls that
    // may take the focus without a check.
    semVerificar.push_back(BtnSair);
    Liga(c, std::move(def), std::move(semVerificar), soComCodigo);
}

// The function returned here runs when a field is left, not now, so it sees the focus and text of
// that moment. The list is moved into it, while the controls themselves are only pointed to and
// must outlive it.
std::function<bool()> TFrmRelEstoqueBase::SemVerificar(std::vector<ui::Control*> controles,
                                                       common::TAlignedit* soComCodigo) {
    return [this, controles = std::move(controles), soComCodigo] {
        if (Fechando()) return true;
        if (soComCodigo && Trim(soComCodigo->Text()).empty()) return true;
        return std::any_of(controles.begin(), controles.end(), [](ui::Control* c) { return c && c->Focused(); });
    };
}

// This is the one place that fills `semVerificar` and `vazioSemMensagem` for fields bound through
// it; what a caller set there is replaced. The controls of `c` must exist already.
void TFrmRelEstoqueBase::Liga(common::ControlesCodigo& c, common::DefinicaoCampoCodigo def,
                              std::vector<ui::Control*> semVerificar, bool soComCodigo) {
    // A null pointer stands for "do not skip an empty code". The ICMS group field uses this, so
    // leaving it empty reaches the check.
    def.semVerificar = SemVerificar(std::move(semVerificar), soComCodigo ? c.cod : nullptr);
    def.vazioSemMensagem = false;
    c.nome->SetCharCase(ui::CharCase::UpperCase);
    c.Liga(std::move(def));
}

common::DefinicaoCampoCodigo TFrmRelEstoqueBase::Def(const char* tabela, const char* cod, const char* nome,
                                                     const char* mensagem, const char* consulta, int tag,
                                                     std::function<ui::Form*()> cria) {
    common::DefinicaoCampoCodigo d;
    auto busca = common::BuscaNaTabela(db_, tabela, cod, nome);
    // The search function is copied into the lambda, as it is called long after this method
    // returns. The code of a found entry is cleared and its name is passed on; a miss is returned
    // as it came.
    d.busca = [busca](const std::string& codigo) {
        auto a = busca(codigo);
        if (a) a->codigo.clear();
        return a;
    };
    d.mensagem = mensagem;
    d.consulta = consulta;
    d.tag = tag;
    d.criaConsulta = std::move(cria);
    return d;
}

namespace {

// The text is tested before it is converted, so an empty field never reaches CodigoDoCampo.
// Filters built with this take 0 for no code given.
int CodigoOuZero(const common::TAlignedit& e) {
    return Trim(e.Text()).empty() ? 0 : reports::CodigoDoCampo(e);
}

// The cast gives nullptr both for a missing name and for an object of another kind, which is why
// callers test the result before setting its text.
rpt::TextObject* Texto(rpt::Report& r, const std::string& nome) {
    return dynamic_cast<rpt::TextObject*>(r.findObject(nome));
}

// "code - text" of each entry, the code padded with zeros to `digitos`.
void Preenche(common::TComboBox& c, const std::vector<EntradaCodigo>& entradas, int digitos = 0) {
    // The combo is not cleared first, which lets PreencheTodos put its own entry at the top. With
    // `digitos` 4, code "12" becomes "0012"; with 0 it is left alone.
    for (const auto& e : entradas)
        c.Items().Add((digitos ? common::CompletaEsquerda(e.codigoTexto, std::to_string(digitos), "0") : e.codigoTexto) +
                      " - " + e.descricao);
}

void Variaveis(rpt::Report& r, const RelEstoque& rel) {
    for (const auto& [nome, valor] : rel.variaveis) r.setVariable(nome, valor);
}

}  // namespace

// `tag` is passed through unchanged, so a form with two section fields gives each its own, as the
// turnover form does with 6 and 7.
common::DefinicaoCampoCodigo TFrmRelEstoqueBase::DefSecao(int tag) {
    return Def("secao", "cod_sec", "nome_sec", "Seção não Cadastrada", "FrmConsSecao", tag,
               [this] { return products::CriaTFrmConsSecao(this, db_); });
}
common::DefinicaoCampoCodigo TFrmRelEstoqueBase::DefFabricante(int tag) {
    return Def("laboratorio", "cod_lab", "nome_lab", "Fabricante não Cadastrado", "FrmConsLab", tag,
               [this] { return products::CriaTFrmConsLab(this, db_); });
}
// No form builder is given here, unlike the section and manufacturer definitions.
common::DefinicaoCampoCodigo TFrmRelEstoqueBase::DefFornecedor(int tag) {
    return Def("fornecedor", "cod_for", "razao_for", "Fornecedor não Cadastrado", "FrmConsFor", tag, {});
}
common::DefinicaoCampoCodigo TFrmRelEstoqueBase::DefSetorEstoque(int tag) {
    return Def("setores_estoque", "codigo", "descricao", "Setor de Estoque não Cadastrado", "FrmConsSetorEstoque", tag,
               [this] { return products::CriaTFrmConsSetorEstoque(this, db_); });
}
common::DefinicaoCampoCodigo TFrmRelEstoqueBase::DefLocal(int tag) {
    return Def("locais_estoque", "codigo", "descricao", "Local de Estoque não Cadastrado", "FrmConsLocaisEstoque", tag,
               [this] { return CriaTFrmConsLocaisEstoque(this, db_); });
}
common::DefinicaoCampoCodigo TFrmRelEstoqueBase::DefGrupoIcms(int tag) {
    return Def("grupo_icms", "cod_grp", "nome_grp", "Grupo de ICMS não cadastrado", "FrmConsGRP", tag,
               [this] { return CriaTFrmConsGRP(this, db_); });
}

bool TFrmRelEstoqueBase::PeriodoValido() {
    if (static_cast<long>(EdtDataIni->Date()) <= static_cast<long>(EdtDataFin->Date())) return true;
    ui::ShowMessage("A data final não pode ser menor que a data inicial");
    return false;
}

// Returns nullptr while the section, or the group when one is passed, is empty, so callers of the
// builder must allow for no form. `grupo` also chooses the kind of lookup: null opens groups, a
// field opens the subgroups of that group.
ui::Form* TFrmRelEstoqueBase::ConsultaGrupo(const common::TAlignedit& secao, const common::TAlignedit* grupo) {
    if (Trim(secao.Text()).empty() || (grupo && Trim(grupo->Text()).empty())) return nullptr;
    common::TFrmConsTabela* c = grupo ? CriaTFrmConsSubGrupo(this, db_) : CriaTFrmConsGrupo(this, db_);
    // The filters narrow the lookup to what has been typed: section 3 and group 7 give SEC 3 and
    // GRUPO 7. They are set before the form is returned, so it never opens on the whole table.
    c->filtros["SEC"] = db::Value(reports::CodigoDoCampo(secao));
    if (grupo) c->filtros["GRUPO"] = db::Value(reports::CodigoDoCampo(*grupo));
    return c;
}

// ---- Products sold

TFrmRelProdutosVendidos::TFrmRelProdutosVendidos(ui::Component* owner, ContextoRelEstoque ctx)
    : TFrmRelEstoqueBase(owner, std::move(ctx), true) {
    SetName("FrmRelProdutosVendidos");
    SetClientSize(440, 330);
    // The item order matters: index 1 is read as manufacturer in both RdgTipoClick and Executa.
    RdgTipo = Radio("RdgTipo", "", {"SEÇÃO", "FABRICANTE"}, 276, 8, 156, 70);
    CheckTipo = Caixa("CheckTipo", "Todas as Seções", 8, 66);
    CaixaCodigo(GB, this, "EdtCod", "EdtNome", "Seção", 8, 88, DefSecao(3));
    reports::LigaCaixaTodos(*CheckTipo, *GB.grupo, *GB.cod, *GB.nome);
    GrpOperador = Cria<ui::GroupBox>(this, this, "GrpOperador", 8, 146, 420, 76);
    GrpOperador->SetCaption("Operador");
    Operador = Cria<common::TComboBox>(this, GrpOperador, "Operador", 8, 20, 300);
    Operador->SetStyle(ui::ComboStyle::DropDownList);
    todosop = Cria<ui::CheckBox>(this, GrpOperador, "todosop", 8, 48, 200, 20);
    todosop->SetCaption("Todos operadores");
    CheckEmp->SetBounds(8, 228, 200, 20);
    // Codes are padded to two digits, so 5 is listed as "05 - " and the name. This whole entry
    // text is what Executa passes on as the operator.
    for (const auto& u : Operadores(db_))
        Operador->Items().Add(common::CompletaEsquerda(u.codigoTexto, "2", "0") + " - " + u.descricao);
    // No entry chosen stands for all operators, because Executa sets the operator only for an
    // index of 0 or more.
    Operador->SetItemIndex(-1);
    // Ticking removes the choice, which means all operators. Unticking picks the first operator,
    // so the run is limited to one; with an empty list nothing is chosen.
    todosop->OnClick = [this](ui::Component&) {
        if (todosop->Checked()) {
            Operador->SetItemIndex(-1);
        } else if (Operador->Items().Count() > 0) {
            Operador->SetItemIndex(0);
            if (Operador->CanFocus()) Operador->SetFocus();
        }
    };
    RdgTipo->OnClick = [this](ui::Component&) { RdgTipoClick(); };
    // Called directly so that the captions and the binding match the first item from the start.
    RdgTipoClick();
    CheckTipo->SetChecked(true);
    todosop->SetChecked(true);
    // The box starts disabled, in step with the ticked check for all sections.
    GB.grupo->SetEnabled(false);
    Termina("Relatório de Produtos Vendidos", 260);
}

// Code and name are reset before the new binding, since the same number means something else in
// the other table. With CheckTipo and RdgTipo in the list, the user can tick "all" or change the
// kind with a half-typed code and get no lookup message.
void TFrmRelProdutosVendidos::RdgTipoClick() {
    const bool fab = RdgTipo->ItemIndex() == 1;
    GB.grupo->SetCaption(fab ? "Fabricante" : "Seção");
    CheckTipo->SetCaption(fab ? "Todos os Fabricantes" : "Todas as Seções");
    GB.cod->SetText("");
    GB.nome->SetText("");
    Liga(GB, fab ? DefFabricante(3) : DefSecao(3), {BtnSair, CheckTipo, RdgTipo});
}

void TFrmRelProdutosVendidos::Executa(reports::SaidaRelatorio saida) {
    // An end date before the start stops the run here, before options or query are built.
    if (!PeriodoValido()) return;
    OpcoesProdutosVendidos o;
    o.inicio = EdtDataIni->Date();
    o.fim = EdtDataFin->Date();
    o.porFabricante = RdgTipo->ItemIndex() == 1;
    // With the check ticked the code keeps the struct's default, and the field is not read.
    if (!CheckTipo->Checked()) o.codigo = reports::CodigoDoCampo(*GB.cod);
    o.todasEmpresas = CheckEmp->Checked();
    o.codEmp = codEmp_;
    // The guard matters because the index is -1 when all operators are wanted.
    if (Operador->ItemIndex() >= 0) o.operador = Operador->Items()[Operador->ItemIndex()];
    const RelEstoque rel = MontaRelProdutosVendidos(o);
    ExecucaoRelatorio e;
    e.modelo = rel.modelo;
    e.titulo = rel.titulo;
    // The template is used as it stands for sections. For manufacturers the group band must break
    // on COD_LAB and print that code and name instead. A template without the band or the text is
    // passed over. The flag is copied, as `o` is gone once Executa ends.
    e.prepara = [fab = o.porFabricante](rpt::Report& r) {
        if (!fab) return;
        if (auto* b = r.findBand("Grupo")) b->condition = "Q.COD_LAB";
        if (auto* t = Texto(r, "QRGrupo")) t->text = "[Q.COD_LAB] - [Q.NOME_LAB]";
    };
    reports::ExecutaRelatorio(Contexto(), q_, rel.consulta, e, saida);
}

// ---- Turnover

TFrmRelGiro::TFrmRelGiro(ui::Component* owner, ContextoRelEstoque ctx) : TFrmRelEstoqueBase(owner, std::move(ctx), true) {
    SetName("FrmRelGiro");
    SetClientSize(440, 290);
    CheckSecao = Caixa("CheckSecao", "Todas as Seções", 8, 66);
    GrpSecao = Cria<ui::GroupBox>(this, this, "GrpSecao", 8, 88, 420, 84);
    GrpSecao->SetCaption("Seção Inicial/Final");
    // Both ends sit directly in GrpSecao and share its caption, so neither gets a box of its own.
    // The "all" check therefore enables or disables GrpSecao, not `grupo` of the two fields.
    CaixaCodigo(Ini, GrpSecao, "EdtCodIni", "EdtNomeIni", "", 8, 20, DefSecao(6), false);
    CaixaCodigo(Fin, GrpSecao, "EdtCodFin", "EdtNomeFin", "", 8, 50, DefSecao(7), false);
    Rdg = Radio("Rdg", "Ordem de Impressão", {"Código", "Nome"}, 276, 8, 156, 56, 2);
    CheckEmp->SetBounds(8, 180, 200, 20);
    // The box is enabled before CanFocus is asked, because a field in a disabled box cannot take
    // the focus. The codes are reset both ways, so an old range does not come back when the check
    // is unticked again.
    CheckSecao->OnClick = [this](ui::Component&) {
        for (auto* e : {Ini.cod, Fin.cod}) e->SetText("");
        for (auto* e : {Ini.nome, Fin.nome}) e->SetText("");
        GrpSecao->SetEnabled(!CheckSecao->Checked());
        if (!CheckSecao->Checked() && Ini.cod->CanFocus()) Ini.cod->SetFocus();
    };
    // Ticked after OnClick is set, so the handler is already in place for this first change.
    CheckSecao->SetChecked(true);
    Termina("Relatório de Giro", 220);
}

void TFrmRelGiro::Executa(reports::SaidaRelatorio saida) {
    const bool todas = CheckSecao->Checked();
    OpcoesGiro o;
    o.inicio = EdtDataIni->Date();
    o.fim = EdtDataFin->Date();
    // Company 0 asks for all companies and the section pair 0 and 0 for all sections. Unticked
    // with 3 and 8 typed, the range goes out as 3 to 8.
    o.codEmp = CheckEmp->Checked() ? 0 : codEmp_;
    o.secaoIni = todas ? 0 : reports::CodigoDoCampo(*Ini.cod);
    o.secaoFin = todas ? 0 : reports::CodigoDoCampo(*Fin.cod);
    o.porNome = Rdg->ItemIndex() == 1;
    const RelEstoque rel = MontaRelGiro(o);
    ExecucaoRelatorio e;
    e.modelo = rel.modelo;
    e.titulo = rel.titulo;
    reports::ExecutaRelatorio(Contexto(), q_, rel.consulta, e, saida);
}

// ---- Purchase and sale balance

TFrmRelBal::TFrmRelBal(ui::Component* owner, ContextoRelEstoque ctx) : TFrmRelEstoqueBase(owner, std::move(ctx), true) {
    SetName("FrmRelBal");
    SetClientSize(440, 260);
    RDG = Radio("RDG", "", {"SEÇÃO", "FORNECEDOR"}, 276, 8, 156, 70);
    Check = Caixa("Check", "Todas as Seções", 8, 66);
    CaixaCodigo(GB, this, "EdtCod", "EdtNome", "Seção", 8, 88, DefSecao(3));
    RdgOrdem = Radio("RdgOrdem", "Ordem Impressão", {"Código", "Nome"}, 8, 146, 200, 56, 2);
    CheckEmp->SetBounds(220, 160, 200, 20);
    reports::LigaCaixaTodos(*Check, *GB.grupo, *GB.cod, *GB.nome);
    RDG->OnClick = [this](ui::Component&) { RDGClick(); };
    // A change of print order resets the code and name too, so a section or supplier has to be
    // chosen after the order.
    RdgOrdem->OnClick = [this](ui::Component&) {
        GB.cod->SetText("");
        GB.nome->SetText("");
    };
    // The handler already on OnShow is kept in the capture and run first; assigning without it
    // would drop the inherited behaviour. The check is then ticked at each showing, so a reopened
    // form starts again on everything.
    OnShow = [this, show = OnShow](ui::Component& c) {
        if (show) show(c);
        Check->SetChecked(true);
    };
    Check->SetChecked(true);
    Termina("Relatório de Balanço de Compra e Venda", 212);
}

// The field is bound anew for each kind, with tag 8 for suppliers and 3 for sections. Check and
// RDG are exempt from the lookup, so changing the kind is possible while an unfinished code is in
// the field.
void TFrmRelBal::RDGClick() {
    const bool fornecedor = RDG->ItemIndex() == 1;
    GB.grupo->SetCaption(fornecedor ? "Fornecedor" : "Seção");
    Check->SetCaption(fornecedor ? "Todos os Fornecedores" : "Todas as Seções");
    GB.cod->SetText("");
    GB.nome->SetText("");
    Liga(GB, fornecedor ? DefFornecedor(8) : DefSecao(3), {BtnSair, Check, RDG});
}

void TFrmRelBal::Executa(reports::SaidaRelatorio saida) {
    OpcoesBalanco o;
    o.porFornecedor = RDG->ItemIndex() == 1;
    o.porNome = RdgOrdem->ItemIndex() == 1;
    // Zero stands for all companies, and in the next line for all sections or suppliers.
    // `porFornecedor` tells which of the two tables `codigo` belongs to.
    o.codEmp = CheckEmp->Checked() ? 0 : codEmp_;
    o.codigo = Check->Checked() ? 0 : reports::CodigoDoCampo(*GB.cod);
    o.inicio = EdtDataIni->Date();
    o.fim = EdtDataFin->Date();
    const RelEstoque rel = MontaRelBal(o);
    std::string aux;
    if (o.porFornecedor) aux = Check->Checked() ? "Fornecedor: Todos" : "Fornecedor: " + Trim(GB.nome->Text());
    else aux = Check->Checked() ? "Seção: Todas" : "Seção: " + Trim(GB.nome->Text());
    ExecucaoRelatorio e;
    e.modelo = rel.modelo;
    e.titulo = rel.titulo;
    e.prepara = [aux](rpt::Report& r) { r.setVariable("AUX", aux); };
    reports::ExecutaRelatorio(Contexto(), q_, rel.consulta, e, saida);
}

// ---- Stock report

TFrmRelEstoque::TFrmRelEstoque(ui::Component* owner, ContextoRelEstoque ctx)
    : TFrmRelEstoqueBase(owner, std::move(ctx), false) {
    SetName("FrmRelEstoque");
    SetClientSize(460, 420);
    // The index drives the whole form: 0 section, 1 stock sector, 2 manufacturer.
    // RDGSecaoSetorFabClick and Executa both test these numbers, so the items cannot be reordered
    // alone.
    RDGSecaoSetorFab = Radio("RDGSecaoSetorFab", "", {"Seção/Grupo/SubGrupo", "Setores de Estoque", "Fabricante"}, 8, 8,
                             444, 44, 3);
    // PanelSecao and PanelSetor take the same rectangle, and only one is visible at a time. The
    // second serves both sectors and manufacturers with a single code field.
    PanelSecao = Cria<ui::Panel>(this, this, "PanelSecao", 8, 56, 444, 110);
    CheckSecao = Cria<ui::CheckBox>(this, PanelSecao, "CheckSecao", 4, 2, 200, 20);
    CheckSecao->SetCaption("Todas as Seções");
    EdtCodSec = Cria<common::TAlignedit>(this, PanelSecao, "EdtCodSec", 4, 26, 60);
    EdtNomeSec = Cria<common::TEdit>(this, PanelSecao, "EdtNomeSec", 70, 26, 360);
    EdtCodGrupo = Cria<common::TAlignedit>(this, PanelSecao, "EdtCodGrupo", 4, 52, 60);
    EdtNomeGrupo = Cria<common::TEdit>(this, PanelSecao, "EdtNomeGrupo", 70, 52, 360);
    EdtCodSub = Cria<common::TAlignedit>(this, PanelSecao, "EdtCodSub", 4, 78, 60);
    EdtNomeSub = Cria<common::TEdit>(this, PanelSecao, "EdtNomeSub", 70, 78, 360);
    auto sec = DefSecao(14);
    sec.semVerificar = SemVerificar({}, EdtCodSec);  // always looked up when not empty
    sec.vazioSemMensagem = false;
    EdtNomeSec->SetCharCase(ui::CharCase::UpperCase);
    // The definition is moved into the CampoCodigo, so it must be complete by this line.
    campoSecao_ = std::make_unique<common::CampoCodigo>(*EdtCodSec, *EdtNomeSec, std::move(sec));
    // The group and subgroup of the typed section; leaving them checks the codes they need first.
    common::DefinicaoCampoCodigo grupo;
    // The section is read from its field when the search runs, not when it is set up, so one
    // definition serves whatever section is typed later. Group 2 is then searched as group 2 of
    // that section.
    grupo.busca = [this](const std::string& cod) -> std::optional<common::CodigoAchado> {
        auto nome = products::NomeGrupoSecao(db_, reports::CodigoDoCampo(*EdtCodSec), sys::StrToInt(cod));
        if (!nome) return std::nullopt;
        return common::CodigoAchado{"", *nome};
    };
    grupo.mensagem = "Grupo não Cadastrado";
    grupo.consulta = "FrmConsGrupo";
    grupo.tag = 4;
    grupo.criaConsulta = [this] { return ConsultaGrupo(*EdtCodSec); };
    grupo.limpaCodigo = true;
    campoGrupo_ = std::make_unique<common::CampoCodigo>(*EdtCodGrupo, *EdtNomeGrupo, std::move(grupo));
    common::DefinicaoCampoCodigo sub;
    // A subgroup is only known by all three codes, so the section and group fields are read along
    // with the typed one. EdtCodSubExit makes sure both are filled before it asks for this search.
    sub.busca = [this](const std::string& cod) -> std::optional<common::CodigoAchado> {
        auto nome = products::NomeSubGrupoSecao(db_, reports::CodigoDoCampo(*EdtCodSec),
                                                reports::CodigoDoCampo(*EdtCodGrupo), sys::StrToInt(cod));
        if (!nome) return std::nullopt;
        return common::CodigoAchado{"", *nome};
    };
    sub.mensagem = "Sub-Grupo não Cadastrado";
    sub.limpaCodigo = true;
    campoSub_ = std::make_unique<common::CampoCodigo>(*EdtCodSub, *EdtNomeSub, std::move(sub));
    // The group definition has no skip rule of its own, so the exit button and closing are tested
    // here. Without this, leaving the form with a half-typed group would start the check.
    EdtCodGrupo->OnExit = [this](ui::Component&) {
        if (!BtnSair->Focused() && !Fechando()) EdtCodGrupoExit();
    };
    EdtCodSub->OnExit = [this](ui::Component&) {
        if (!BtnSair->Focused() && !Fechando()) EdtCodSubExit();
    };
    PanelSetor = Cria<ui::Panel>(this, this, "PanelSetor", 8, 56, 444, 110);
    Check = Cria<ui::CheckBox>(this, PanelSetor, "Check", 4, 2, 200, 20);
    Check->SetCaption("Todos os Setores");
    CaixaCodigo(Setor, PanelSetor, "EdtCod", "EdtNome", "", 4, 30, DefSetorEstoque(2), false);
    Rdg = Radio("Rdg", "Ordem de Impressão", {"Código", "Nome"}, 8, 170, 150, 72);
    Rdg1 = Radio("Rdg1", "", {"Todos", "Só zerados", "Só negativos", "Só com estoque"}, 166, 170, 286, 72, 2);
    CheckPrecoVenda = Caixa("CheckPrecoVenda", "Incluir Preço Venda", 8, 248);
    CheckCustoVenda = Caixa("CheckCustoVenda", "Incluir Preço de Custo e Venda", 8, 270, 260);
    CheckValidade = Caixa("CheckValidade", "Incluir Data Validade", 8, 292);
    CaixaCodigo(Local, this, "EdtCodLocal", "EdtNomeLocal", "Local do Estoque", 8, 314, DefLocal(4));
    CheckLocal = Cria<ui::CheckBox>(this, this, "CheckLocal", 240, 292, 212, 20);
    CheckLocal->SetCaption("Todos os Locais de Estoque");
    reports::LigaCaixaTodos(*CheckLocal, *Local.grupo, *Local.cod, *Local.nome);
    // The two price choices exclude each other: ticking one unticks the other. Each handler acts
    // only when its own box is ticked, so the two do not keep undoing each other, and both may be
    // off.
    CheckPrecoVenda->OnClick = [this](ui::Component&) {
        if (CheckPrecoVenda->Checked()) CheckCustoVenda->SetChecked(false);
    };
    CheckCustoVenda->OnClick = [this](ui::Component&) {
        if (CheckCustoVenda->Checked()) CheckPrecoVenda->SetChecked(false);
    };
    // The section, group and subgroup are reset together, since the last two mean nothing without
    // the first. The fields are enabled before the focus is offered to the section.
    CheckSecao->OnClick = [this](ui::Component&) {
        LimpaGBSecao();
        DesabilitaSecao(!CheckSecao->Checked());
        if (!CheckSecao->Checked() && EdtCodSec->CanFocus()) EdtCodSec->SetFocus();
    };
    Check->OnClick = [this](ui::Component&) {
        Setor.cod->SetText("");
        Setor.nome->SetText("");
        // Only the code and its button follow the check; the name field is left as it is.
        for (ui::Control* c : std::initializer_list<ui::Control*>{Setor.cod, Setor.btn}) c->SetEnabled(!Check->Checked());
        if (!Check->Checked() && Setor.cod->CanFocus()) Setor.cod->SetFocus();
    };
    RDGSecaoSetorFab->OnClick = [this](ui::Component&) { RDGSecaoSetorFabClick(); };
    CheckSecao->SetChecked(true);
    Check->SetChecked(true);
    CheckLocal->SetChecked(true);
    Local.grupo->SetEnabled(false);
    // The fields are set disabled directly, so the start agrees with the ticked checks. The same
    // is done for the sector code and button below.
    DesabilitaSecao(false);
    for (ui::Control* c : std::initializer_list<ui::Control*>{Setor.cod, Setor.btn}) c->SetEnabled(false);
    // Run once by hand so that only the section panel shows and the shared code field has its
    // first binding.
    RDGSecaoSetorFabClick();
    Termina("Relatório de Estoque", 376);
}

void TFrmRelEstoque::LimpaGBSecao() {
    for (auto* e : {EdtCodSec, EdtCodGrupo, EdtCodSub}) e->SetText("");
    for (auto* e : {EdtNomeSec, EdtNomeGrupo, EdtNomeSub}) e->SetText("");
}

// The argument is the new enabled state: true opens the six fields for typing and false closes
// them, so callers pass the opposite of the "all" check.
void TFrmRelEstoque::DesabilitaSecao(bool habilita) {
    for (auto* e : {EdtCodSec, EdtCodGrupo, EdtCodSub}) e->SetEnabled(habilita);
    for (auto* e : {EdtNomeSec, EdtNomeGrupo, EdtNomeSub}) e->SetEnabled(habilita);
}

// The shared field is reset and bound again on each change, so a sector code is not taken for a
// manufacturer. Index 2 binds manufacturers; the other two bind sectors, even while the section
// panel is the one shown.
void TFrmRelEstoque::RDGSecaoSetorFabClick() {
    const int i = RDGSecaoSetorFab->ItemIndex();
    PanelSecao->SetVisible(i == 0);
    PanelSetor->SetVisible(i != 0);
    Setor.cod->SetText("");
    Setor.nome->SetText("");
    Liga(Setor, i == 2 ? DefFabricante(11) : DefSetorEstoque(2), {BtnSair, Check});
}

// Returns true when the group is empty or found. A group without a section cannot be looked up, so
// the group is reset and the focus goes to the section. An emptied group also loses the name left
// beside it.
bool TFrmRelEstoque::EdtCodGrupoExit() {
    if (Trim(EdtCodGrupo->Text()).empty()) {
        EdtNomeGrupo->SetText("");
        return true;
    }
    if (Trim(EdtCodSec->Text()).empty()) {
        EdtCodGrupo->SetText("");
        if (EdtCodSec->CanFocus()) EdtCodSec->SetFocus();
        return false;
    }
    return campoGrupo_->Verifica();
}

// The codes it depends on are tested from the top down, section and then group, so the focus goes
// to the first one missing. The search runs only when all three are present.
bool TFrmRelEstoque::EdtCodSubExit() {
    if (Trim(EdtCodSub->Text()).empty()) {
        EdtNomeSub->SetText("");
        return true;
    }
    if (Trim(EdtCodSec->Text()).empty()) {
        if (EdtCodSec->CanFocus()) EdtCodSec->SetFocus();
        return false;
    }
    if (Trim(EdtCodGrupo->Text()).empty()) {
        EdtCodSub->SetText("");
        if (EdtCodGrupo->CanFocus()) EdtCodGrupo->SetFocus();
        return false;
    }
    return campoSub_->Verifica();
}

void TFrmRelEstoque::Executa(reports::SaidaRelatorio saida) {
    // The right to print is tested before the form is read; without it the user gets the message
    // and no report is run.
    if (!common::Acesso(kFuncaoRelEstoque, "I")) return common::MostraSemPermissao();
    using F = FiltroRelEstoque;
    F f;
    const int por = RDGSecaoSetorFab->ItemIndex();
    // Index 1 is the sector and 2 the manufacturer; anything else, including no choice, falls back
    // to the section.
    f.por = por == 1 ? F::Por::Setor : (por == 2 ? F::Por::Fabricante : F::Por::Secao);
    // Each panel has its own "all" check, so the one belonging to the visible panel is read.
    f.todos = por == 0 ? CheckSecao->Checked() : Check->Checked();
    f.secao = CodigoOuZero(*EdtCodSec);
    f.grupo = CodigoOuZero(*EdtCodGrupo);
    f.subGrupo = CodigoOuZero(*EdtCodSub);
    // This one field holds a sector or a manufacturer code; `f.por` tells which.
    f.codigo = CodigoOuZero(*Setor.cod);
    f.local = CheckLocal->Checked() ? 0 : CodigoOuZero(*Local.cod);
    // The index is cast straight to the enum, so the radio items and the enum values must keep the
    // same order. The max turns -1, no choice, into 0.
    f.sinal = static_cast<F::Sinal>(std::max(0, Rdg1->ItemIndex()));
    f.porNome = Rdg->ItemIndex() == 1;

    std::string titulo;
    if (por == 0) {
        // The filter line grows with the levels chosen, as in "Seção: A / B / C" for section A,
        // group B and subgroup C. With no section name, or "all" ticked, it reads "Seção: Todas".
        titulo = f.todos || Trim(EdtNomeSec->Text()).empty() ? "Seção: Todas" : "Seção: " + Trim(EdtNomeSec->Text());
        if (!f.todos && f.grupo) titulo += " / " + Trim(EdtNomeGrupo->Text());
        if (!f.todos && f.subGrupo) titulo += " / " + Trim(EdtNomeSub->Text());
    } else {
        const std::string rotulo = por == 1 ? "Setor de Estoque: " : "Fabricante: ";
        titulo = rotulo + (f.todos || !f.codigo ? "Todos" : Trim(Setor.nome->Text()));
    }
    const std::string local =
        f.local ? "Local de Estoque: " + Trim(Local.nome->Text()) : std::string("Local de Estoque: Todos");
    ExecucaoRelatorio e;
    // The choice of prices picks the template. Cost and sale is tested first and wins over sale
    // price alone; with neither ticked the plain template is used.
    e.modelo = CheckCustoVenda->Checked() ? "RelEstoqueCustoVenda.rpt"
                                          : (CheckPrecoVenda->Checked() ? "RelEstoquePrecoVenda.rpt" : "RelEstoque.rpt");
    const bool validade = CheckValidade->Checked();
    // The texts are built beforehand and copied, so the callback does not read the form's controls
    // again.
    e.prepara = [titulo, local, validade](rpt::Report& r) {
        r.setVariable("LOCAL", local);
        r.setVariable("FILTRO", titulo);
        r.setVariable("VALIDADE", validade ? 1 : 0);
    };
    // The filter is copied into the function that opens the query, because ExecutaRelatorio
    // receives it as a function to call, not as a query already open.
    reports::ExecutaRelatorio(
        Contexto(), q_, [f](db::Query& q) { AbreRelatorioEstoque(q, f); }, e, saida);
}

// ---- Product list

TFrmRelProd::TFrmRelProd(ui::Component* owner, ContextoRelEstoque ctx) : TFrmRelEstoqueBase(owner, std::move(ctx), false) {
    SetName("FrmRelProd");
    SetClientSize(480, 408);
    // RdgTipoClick and Executa rely on these positions: 3 is the code range, 4 section, group and
    // subgroup, 5 the product type. A new item must go at the end or those numbers change.
    RdgTipo = Radio("RdgTipo", "Produtos",
                    {"Pesados", "Não Pesados", "Todos", "Intervalo", "Secção/Grupo/Subgrupo", "Tipo de Produto"}, 8, 8,
                    230, 160);
    RdgEstoque = Radio("RdgEstoque", "", {"Controla Estoque", "Não Controla Estoque", "Todos"}, 246, 8, 226, 94);
    RdgOrdem = Radio("RdgOrdem", "Ordem de Impressão", {"Código", "Nome"}, 246, 106, 226, 62, 2);
    GB = Cria<ui::GroupBox>(this, this, "GB", 8, 174, 464, 52);
    GB->SetCaption("Produto Inicial/Final");
    EdtCodIni = Cria<common::TAlignedit>(this, GB, "EdtCodIni", 8, 20, 80);
    EdtCodFin = Cria<common::TAlignedit>(this, GB, "EdtCodFin", 100, 20, 80);
    for (auto* e : {EdtCodIni, EdtCodFin}) common::SoDigitos(*e);
    GBGrupo = Cria<ui::GroupBox>(this, this, "GBGrupo", 8, 230, 464, 78);
    GBGrupo->SetCaption("Secção/Grupo/Subgrupo");
    Sec = Cria<common::TComboBox>(this, GBGrupo, "Sec", 8, 20, 220);
    Grupo = Cria<common::TComboBox>(this, GBGrupo, "Grupo", 236, 20, 220);
    Subgrupo = Cria<common::TComboBox>(this, GBGrupo, "Subgrupo", 8, 48, 220);
    gbTipo = Cria<ui::GroupBox>(this, this, "gbTipo", 8, 312, 464, 50);
    gbTipo->SetCaption(" Tipo do Produto ");
    TipoProduto = Cria<common::TComboBox>(this, gbTipo, "TipoProduto", 8, 20, 300);
    for (auto* c : {Sec, Grupo, Subgrupo, TipoProduto}) c->SetStyle(ui::ComboStyle::DropDownList);
    RdgTipo->OnClick = [this](ui::Component&) { RdgTipoClick(); };
    Sec->OnChange = [this](ui::Component&) { SecChange(); };
    Grupo->OnChange = [this](ui::Component&) { GrupoChange(); };
    RdgTipo->SetItemIndex(2);
    RdgEstoque->SetItemIndex(2);
    // The direct call leaves the range, section and type boxes disabled from the start, as none of
    // them belongs to kind 2.
    RdgTipoClick();
    Termina("Relatório de Produto", 370);
}

namespace {

// "0 - TODOS" then the entries.
void PreencheTodos(common::TComboBox& c, const std::vector<EntradaCodigo>& entradas) {
    c.Items().Clear();
    c.Items().Add("0 - TODOS");
    Preenche(c, entradas);
    c.SetItemIndex(0);
}

// With nothing chosen a default string is returned, so the list is never indexed with -1.
std::string Entrada(common::TComboBox& cb) {
    return cb.ItemIndex() >= 0 ? cb.Items()[cb.ItemIndex()] : std::string();
}

}  // namespace

// Old codes and lists are dropped on each change of kind, and only the box of the new kind is
// enabled. The range box is enabled before the focus is offered to its first field.
void TFrmRelProd::RdgTipoClick() {
    EdtCodIni->SetText("");
    EdtCodFin->SetText("");
    for (auto* c : {Sec, Grupo, Subgrupo}) c->Items().Clear();
    const int k = RdgTipo->ItemIndex();
    GB->SetEnabled(k == 3);
    if (k == 3 && EdtCodIni->CanFocus()) EdtCodIni->SetFocus();
    GBGrupo->SetEnabled(k == 4);
    gbTipo->SetEnabled(k == 5);
    if (k == 4) {
        PreencheTodos(*Sec, Secoes(db_));
        PreencheTodos(*Grupo, {});
        PreencheTodos(*Subgrupo, {});
    } else if (k == 5) {
        TipoProduto->Items().Clear();
        // Type codes are padded to four digits, so 7 shows as "0007 - " and its text. An empty
        // list leaves the index at -1, which Entrada allows for.
        Preenche(*TipoProduto, TiposProduto(db_, false), 4);
        TipoProduto->SetItemIndex(TipoProduto->Items().Count() ? 0 : -1);
    }
}

// The code is taken back out of the entry's text. A new section loads its groups and resets the
// subgroups, because a subgroup kept from the old section would not belong to the new one. No
// choice or a negative code changes nothing.
void TFrmRelProd::SecChange() {
    if (Sec->ItemIndex() < 0) return;
    const int sec = CodigoDaEntrada(Sec->Items()[Sec->ItemIndex()]);
    if (sec < 0) return;
    PreencheTodos(*Grupo, GruposDaSecao(db_, sec));
    PreencheTodos(*Subgrupo, {});
}

// The third level is read by the group's code alone. The subgroup list is rebuilt, so a choice
// made under the previous group is lost.
void TFrmRelProd::GrupoChange() {
    if (Grupo->ItemIndex() < 0) return;
    const int grupo = CodigoDaEntrada(Grupo->Items()[Grupo->ItemIndex()]);
    if (grupo < 0) return;
    PreencheTodos(*Subgrupo, SubgruposDoGrupo(db_, grupo));
}

void TFrmRelProd::Executa(reports::SaidaRelatorio saida) {
    OpcoesListaProdutos o;
    o.tipo = RdgTipo->ItemIndex();
    // The two code fields are read only for kind 3; for the other kinds they are reset and the
    // struct keeps its defaults.
    if (o.tipo == 3) {
        o.codIni = reports::CodigoDoCampo(*EdtCodIni);
        o.codFin = reports::CodigoDoCampo(*EdtCodFin);
    }
    // The chosen entries go out as whole texts, code and description together, not as numbers.
    o.secao = Entrada(*Sec);
    o.grupo = Entrada(*Grupo);
    o.subGrupo = Entrada(*Subgrupo);
    o.tipoProduto = Entrada(*TipoProduto);
    o.estoque = RdgEstoque->ItemIndex();
    o.porNome = RdgOrdem->ItemIndex() == 1;
    const RelEstoque rel = MontaRelProd(o);
    ExecucaoRelatorio e;
    e.modelo = rel.modelo;
    // `rel` is copied into the callback because its variables are handed to the template later
    // than this line.
    e.prepara = [rel](rpt::Report& r) { Variaveis(r, rel); };
    reports::ExecutaRelatorio(Contexto(), q_, rel.consulta, e, saida);
}

// ---- Profit margin

TFrmRelMargemLucro::TFrmRelMargemLucro(ui::Component* owner, ContextoRelEstoque ctx)
    : TFrmRelEstoqueBase(owner, std::move(ctx), false) {
    SetName("FrmRelMargemLucro");
    SetClientSize(440, 250);
    RdgOrdem = Radio("RdgOrdem", "Ordem de Impressão", {"Código", "Nome"}, 8, 8, 200, 56, 2);
    Check = Caixa("Check", "Todas as Seções", 8, 70);
    CheckAgrupar = Caixa("CheckAgrupar", "Agrupar por Seção", 220, 70);
    GrpSecao = Cria<ui::GroupBox>(this, this, "GrpSecao", 8, 94, 420, 84);
    GrpSecao->SetCaption("Seção Inicial/Final");
    CaixaCodigo(Ini, GrpSecao, "EdtCodIni", "EdtNomeIni", "", 8, 20, DefSecao(6), false);
    CaixaCodigo(Fin, GrpSecao, "EdtCodFin", "EdtNomeFin", "", 8, 50, DefSecao(7), false);
    Check->OnClick = [this](ui::Component&) { CheckClick(); };
    // Each showing starts again on order by name and all sections. CheckClick is called directly,
    // so the range is reset even when the check was ticked already and its state does not change.
    OnShow = [this, show = OnShow](ui::Component& c) {
        if (show) show(c);
        RdgOrdem->SetItemIndex(1);
        Check->SetChecked(true);
        CheckClick();
    };
    Check->SetChecked(true);
    CheckClick();
    // The query is closed before the earlier OnClose handler runs. That handler is kept and called
    // with the same arguments, so its close action still counts.
    OnClose = [this, fecha = OnClose](ui::Component& c, ui::CloseAction& a) {
        q_.Close();
        if (fecha) fecha(c, a);
    };
    Termina("Relatório de Margem de Lucro", 190);
}

// With all sections the range is closed and grouping starts off but is free to choose. With a
// range the grouping is ticked and locked, so Executa reads it as true.
void TFrmRelMargemLucro::CheckClick() {
    const bool todas = Check->Checked();
    for (auto* e : {Ini.cod, Fin.cod}) e->SetText("");
    for (auto* e : {Ini.nome, Fin.nome}) e->SetText("");
    GrpSecao->SetEnabled(!todas);
    // A range is always grouped by section.
    CheckAgrupar->SetChecked(!todas);
    CheckAgrupar->SetEnabled(todas);
    if (!todas && Ini.cod->CanFocus()) Ini.cod->SetFocus();
}

void TFrmRelMargemLucro::Executa(reports::SaidaRelatorio saida) {
    OpcoesMargemLucro o;
    o.codEmp = codEmp_;
    o.todas = Check->Checked();
    // The range is read only when one was asked for; with all sections its fields are empty and
    // the struct keeps its defaults.
    if (!o.todas) {
        o.secaoIni = reports::CodigoDoCampo(*Ini.cod);
        o.secaoFin = reports::CodigoDoCampo(*Fin.cod);
    }
    o.agrupar = CheckAgrupar->Checked();
    o.porNome = RdgOrdem->ItemIndex() == 1;
    const RelEstoque rel = MontaRelMargemLucro(o);
    ExecucaoRelatorio e;
    e.modelo = rel.modelo;
    // `manterAberta` is set for this report, and the form closes q_ itself in its OnClose.
    e.manterAberta = true;
    // The grouping choice only shows or hides the section band. The flag is copied into the
    // callback by name, since the options struct does not outlive Executa.
    e.prepara = [agrupar = o.agrupar](rpt::Report& r) {
        if (auto* b = r.findBand("Secao")) b->visible = agrupar;
    };
    reports::ExecutaRelatorio(Contexto(), q_, rel.consulta, e, saida);
}

// ---- Below minimum

TFrmRelAbaixoMinimo::TFrmRelAbaixoMinimo(ui::Component* owner, ContextoRelEstoque ctx)
    : TFrmRelEstoqueBase(owner, std::move(ctx), false) {
    SetName("FrmRelAbaixoMinimo");
    SetClientSize(440, 260);
    RDG = Radio("RDG", "Ordem para Impressão", {"Código", "Nome"}, 8, 8, 200, 56, 2);
    CheckSecao = Caixa("CheckSecao", "Todas as Seções", 8, 70);
    CaixaCodigo(Secao, this, "EdtCodSec", "EdtNomeSec", "Seção", 8, 92, DefSecao(3));
    reports::LigaCaixaTodos(*CheckSecao, *Secao.grupo, *Secao.cod, *Secao.nome);
    GrpClassif = Cria<ui::GroupBox>(this, this, "GrpClassif", 8, 148, 420, 52);
    GrpClassif->SetCaption("Classificação do Produto");
    ComboClassif = Cria<common::TComboBox>(this, GrpClassif, "ComboClassif", 8, 20, 300);
    ComboClassif->SetStyle(ui::ComboStyle::DropDownList);
    // The base constructor hid this check along with the period, as the form has no period. It is
    // brought back because Executa still lets the user ask for all companies.
    CheckEmp->SetVisible(true);
    CheckEmp->SetBounds(220, 70, 200, 20);
    ComboClassif->Items().Add("[00] TODOS");
    tipos_.push_back(0);
    try {
        for (const auto& t : TiposProduto(db_, true)) {
            tipos_.push_back(t.codigo);
            // The constructor with a count makes a one-character string to append to. Code 3 with
            // the text X ends up as "[03] X".
            std::string entrada(1, '[');
            entrada += common::CompletaEsquerda(t.codigoTexto, "2", "0");
            entrada += "] " + Trim(t.descricao);
            ComboClassif->Items().Add(entrada);
        }
    } catch (const std::exception&) {
        ui::ShowMessage("Erro ao buscar a classificação do produto");
    }
    ComboClassif->SetItemIndex(0);
    CheckSecao->SetChecked(true);
    Termina("Relatório de Estoque Mínimo", 210);
}

void TFrmRelAbaixoMinimo::Executa(reports::SaidaRelatorio saida) {
    OpcoesAbaixoMinimo o;
    if (!CheckSecao->Checked()) o.secao = reports::CodigoDoCampo(*Secao.cod);
    const int i = ComboClassif->ItemIndex();
    // The entry's position is turned into its code through tipos_. Position 0 is all types and -1
    // no choice, and both leave the struct's default.
    if (i > 0) o.tipoProduto = tipos_[static_cast<size_t>(i)];
    o.todasEmpresas = CheckEmp->Checked();
    o.codEmp = codEmp_;
    o.porNome = RDG->ItemIndex() == 1;
    const RelEstoque rel = MontaRelAbaixoMinimo(o);
    const std::string secao = CheckSecao->Checked() ? "Seção: Todas" : "Seção: " + Trim(Secao.nome->Text());
    // The whole entry is printed, brackets and code included. The test on the index avoids reading
    // the list at -1.
    const std::string classif = "Classificação: " + (i >= 0 ? ComboClassif->Items()[i] : std::string());
    ExecucaoRelatorio e;
    e.modelo = rel.modelo;
    e.prepara = [secao, classif](rpt::Report& r) {
        r.setVariable("SECAO", secao);
        r.setVariable("CLASSIF", classif);
    };
    reports::ExecutaRelatorio(Contexto(), q_, rel.consulta, e, saida);
}

// ---- Cost and average cost

TFrmRelCusto::TFrmRelCusto(ui::Component* owner, ContextoRelEstoque ctx) : TFrmRelEstoqueBase(owner, std::move(ctx), false) {
    SetName("FrmRelCusto");
    SetClientSize(440, 230);
    auto* l = new ui::Label(this);
    l->SetParent(this);
    l->SetCaption("Imprimir por");
    l->SetBounds(8, 8, 120, 16);
    // Index 0 is everything, 1 manufacturers and 2 sections; the number goes to the query builder
    // as it is and also decides the group band.
    ComboTipo = Combo("ComboTipo", {"TODOS", "FABRICANTE", "SEÇÃO"}, 8, 26, 160);
    rdg = Radio("rdg", "Ordem para Impressão", {"Código", "Nome"}, 220, 8, 208, 56, 2);
    GB = Cria<ui::GroupBox>(this, this, "GB", 8, 70, 420, 84);
    CaixaCodigo(Ini, GB, "EdtCodIni", "EdtNomeIni", "", 8, 20, DefFabricante(6), false);
    CaixaCodigo(Fin, GB, "EdtCodFin", "EdtNomeFin", "", 8, 50, DefFabricante(7), false);
    ComboTipo->OnChange = [this](ui::Component&) { ComboTipoChange(); };
    rdg->SetItemIndex(1);
    // The first item is everything, so this call leaves the range box disabled.
    ComboTipoChange();
    Termina("Relatório de Custo/Custo Médio dos Produtos", 166);
}

void TFrmRelCusto::ComboTipoChange() {
    const int k = ComboTipo->ItemIndex();
    for (auto* e : {Ini.cod, Fin.cod}) e->SetText("");
    for (auto* e : {Ini.nome, Fin.nome}) e->SetText("");
    // Kind 0 has no range, so the box is closed and the rest is skipped. The fields keep their
    // last binding, which does no harm as they cannot be reached; kinds 1 and 2 bind them again.
    GB->SetEnabled(k > 0);
    if (k == 0) return;
    GB->SetCaption(k == 1 ? "Fabricante Inicial/Final" : "Seção Inicial/Final");
    int tag = 6;
    for (common::ControlesCodigo* c : {&Ini, &Fin}) {
        auto d = k == 1 ? DefFabricante(tag) : DefSecao(tag);
        // A pick at the start moves to the end, and a pick at the end moves on to the print order.
        // The cast gives the two pointers a common type, which the conditional needs.
        d.focoAposConsulta = c == &Ini ? static_cast<ui::Control*>(Fin.cod) : rdg;
        Liga(*c, std::move(d), {BtnSair});
        ++tag;
    }
    if (Ini.cod->CanFocus()) Ini.cod->SetFocus();
}

void TFrmRelCusto::Executa(reports::SaidaRelatorio saida) {
    OpcoesCusto o;
    o.codEmp = codEmp_;
    o.por = ComboTipo->ItemIndex();
    o.porNome = rdg->ItemIndex() == 1;
    // Kind 0 leaves the range at the struct's defaults, as its fields were reset and are disabled.
    if (o.por > 0) {
        o.ini = reports::CodigoDoCampo(*Ini.cod);
        o.fin = reports::CodigoDoCampo(*Fin.cod);
    }
    const RelEstoque rel = MontaRelCusto(o);
    ExecucaoRelatorio e;
    e.modelo = rel.modelo;
    // Kind 0 hides the group band, 1 shows it grouped by manufacturer, and 2 shows it with the
    // template's own condition and text. Without the band the template is left alone.
    e.prepara = [k = o.por](rpt::Report& r) {
        auto* b = r.findBand("Grupo");
        if (!b) return;
        b->visible = k > 0;
        if (k == 1) {
            b->condition = "Q.COD_LAB";
            if (auto* t = Texto(r, "QRGrupo")) t->text = "[Q.COD_LAB] - [Q.NOME_LAB]";
        }
    };
    reports::ExecutaRelatorio(Contexto(), q_, rel.consulta, e, saida);
}

// ---- Products by ICMS group

TFrmRelProdGRP::TFrmRelProdGRP(ui::Component* owner, ContextoRelEstoque ctx)
    : TFrmRelEstoqueBase(owner, std::move(ctx), false) {
    SetName("FrmRelProdGRP");
    SetClientSize(440, 240);
    RdgOrdem = Radio("RdgOrdem", "Ordem de Impressão", {"Código", "Nome"}, 8, 8, 200, 56, 2);
    // The labels come from the shared table, and the position chosen is passed on as `tipo`, so
    // labels and query builder must agree on the order.
    RdgTipo = Radio("RdgTipo", "Tipo", {kTiposGrupoIcms[0], kTiposGrupoIcms[1], kTiposGrupoIcms[2], kTiposGrupoIcms[3]},
                    216, 8, 216, 76, 2);
    CheckGrupos = Caixa("CheckGrupos", "Todos os Grupos", 8, 98);
    // The last argument is false, so an empty code is refused with the message instead of being
    // skipped. CheckGrupos is exempt, which gives the user a way out of the empty field by ticking
    // all groups.
    CaixaCodigo(Grupo, this, "EdtCod", "EdtNome", "Grupo de ICMS", 8, 120, DefGrupoIcms(2), true, {CheckGrupos}, false);
    reports::LigaCaixaTodos(*CheckGrupos, *Grupo.grupo, *Grupo.cod, *Grupo.nome);
    CheckGrupos->SetChecked(true);
    Grupo.grupo->SetEnabled(false);
    // The focus can only be placed once the form is on screen, so it is done here after the
    // earlier handler has run.
    OnShow = [this, show = OnShow](ui::Component& c) {
        if (show) show(c);
        if (BtnVis->CanFocus()) BtnVis->SetFocus();
    };
    Termina("Relatório de Produtos por Grupo de ICMS", 186);
}

void TFrmRelProdGRP::Executa(reports::SaidaRelatorio saida) {
    OpcoesProdutosGrupoIcms o;
    o.tipo = RdgTipo->ItemIndex();
    o.todos = CheckGrupos->Checked();
    if (!o.todos) o.grupo = reports::CodigoDoCampo(*Grupo.cod);
    o.porNome = RdgOrdem->ItemIndex() == 1;
    const RelEstoque rel = MontaRelProdGRP(o);
    const std::string grupo =
        CheckGrupos->Checked() ? "Grupo de ICMS = TODOS" : "Grupo de ICMS = " + Trim(Grupo.nome->Text());
    ExecucaoRelatorio e;
    e.modelo = rel.modelo;
    // GRUPO is set first and the query's own variables after it, so one of the same name in `rel`
    // would win.
    e.prepara = [grupo, rel](rpt::Report& r) {
        r.setVariable("GRUPO", grupo);
        Variaveis(r, rel);
    };
    reports::ExecutaRelatorio(Contexto(), q_, rel.consulta, e, saida);
}

// ---- Price table

TFrmRelProduto::TFrmRelProduto(ui::Component* owner, ContextoRelEstoque ctx)
    : TFrmRelEstoqueBase(owner, std::move(ctx), false) {
    SetName("FrmRelProduto");
    SetClientSize(460, 300);
    // Builds the small captions above the combos. Each label is created with the form as owner and
    // parent, so no pointer is kept here.
    auto rotulo = [this](const char* t, int x, int y) {
        auto* l = new ui::Label(this);
        l->SetParent(this);
        l->SetCaption(t);
        l->SetBounds(x, y, 150, 16);
    };
    rotulo("Impressão por", 8, 8);
    ComboTipo = Combo("ComboTipo", {"GERAL", "FABRICANTE", "SEÇÃO"}, 8, 26, 140);
    rotulo("Ativo/Não Ativo", 156, 8);
    ComboAtivo = Combo("ComboAtivo", {"TODOS", "ATIVOS", "NÃO ATIVOS"}, 156, 26, 140);
    // This check belongs to the manufacturer and section kinds; ComboTipoChange hides it for the
    // general list and changes its caption for the others.
    Check = Caixa("Check", "Todos os Fabricantes", 304, 28, 150);
    GB = Cria<ui::GroupBox>(this, this, "GB", 8, 56, 444, 84);
    CaixaCodigo(Ini, GB, "EdtCodIni", "EdtNomeIni", "", 8, 20, DefFabricante(4), false);
    CaixaCodigo(Fin, GB, "EdtCodFin", "EdtNomeFin", "", 8, 50, DefFabricante(5), false);
    rotulo("Produtos Pesados", 8, 148);
    ComboPesados = Combo("ComboPesados", {"Pesados", "Não Pesados", "Todos"}, 8, 166, 140);
    rotulo("Produtos Marcados", 156, 148);
    ComboMarcados = Combo("ComboMarcados", {"Marcados", "Não Marcados", "Todos"}, 156, 166, 140);
    rotulo("Ordem para Impressão", 304, 148);
    ComboOrdem = Combo("ComboOrdem", {"Código", "Nome", "Referência"}, 304, 166, 148);
    ComboTipo->OnChange = [this](ui::Component&) { ComboTipoChange(); };
    // Ticking closes the range box and unticking opens it, with both ends reset either way. The
    // focus goes to the start only after the box is enabled.
    Check->OnClick = [this](ui::Component&) {
        for (auto* e : {Ini.cod, Fin.cod}) e->SetText("");
        for (auto* e : {Ini.nome, Fin.nome}) e->SetText("");
        GB->SetEnabled(!Check->Checked());
        if (!Check->Checked() && Ini.cod->CanFocus()) Ini.cod->SetFocus();
    };
    // q_ is closed with the form, ahead of the handler that was there before, which still runs and
    // may set the close action.
    OnClose = [this, fecha = OnClose](ui::Component& c, ui::CloseAction& a) {
        q_.Close();
        if (fecha) fecha(c, a);
    };
    ComboOrdem->SetItemIndex(1);
    ComboPesados->SetItemIndex(2);
    ComboMarcados->SetItemIndex(2);
    ComboTipoChange();
    Termina("Relatório da Tabela de Preço", 210);
}

// The general list hides the check and closes the range, then returns. For the other kinds the
// check is unticked, so a new kind starts by asking for a range, with the fields bound under tags
// 4 and 5.
void TFrmRelProduto::ComboTipoChange() {
    const int k = ComboTipo->ItemIndex();
    for (auto* e : {Ini.cod, Fin.cod}) e->SetText("");
    for (auto* e : {Ini.nome, Fin.nome}) e->SetText("");
    Check->SetVisible(k > 0);
    GB->SetEnabled(k > 0);
    if (k == 0) return;
    Check->SetChecked(false);
    Check->SetCaption(k == 1 ? "Todos os Fabricantes" : "Todos as Seções");
    GB->SetCaption(k == 1 ? "Fabricante Inicial/Final" : "Seção Inicial/Final");
    int tag = 4;
    for (common::ControlesCodigo* c : {&Ini, &Fin}) {
        auto d = k == 1 ? DefFabricante(tag) : DefSecao(tag);
        if (c == &Ini) d.focoAposConsulta = Fin.cod;
        // Check is exempt from the lookup along with the exit button, so "all" can be ticked while
        // an end holds an unfinished code.
        Liga(*c, std::move(d), {BtnSair, Check});
        ++tag;
    }
    if (Ini.cod->CanFocus()) Ini.cod->SetFocus();
}

void TFrmRelProduto::Executa(reports::SaidaRelatorio saida) {
    OpcoesTabelaPreco o;
    o.por = ComboTipo->ItemIndex();
    o.todos = Check->Checked();
    // Both tests are needed: the general list has no range, and the other kinds have none while
    // "all" is ticked.
    if (o.por > 0 && !o.todos) {
        o.ini = reports::CodigoDoCampo(*Ini.cod);
        o.fin = reports::CodigoDoCampo(*Fin.cod);
    }
    o.ativo = ComboAtivo->ItemIndex();
    o.pesados = ComboPesados->ItemIndex();
    o.marcados = ComboMarcados->ItemIndex();
    o.ordem = ComboOrdem->ItemIndex();
    const RelEstoque rel = MontaRelProduto(o);
    ExecucaoRelatorio e;
    e.modelo = rel.modelo;
    // Only the section kind changes the template, setting the header of its group with the
    // section's code and name. For the general and manufacturer lists no callback is given.
    if (o.por == 2)
        e.prepara = [](rpt::Report& r) { RepeteCabecalhoGrupo(r, "Secao", "[Q.COD_SEC] - [Q.NOME_SEC]"); };
    reports::ExecutaRelatorio(Contexto(), q_, rel.consulta, e, saida);
}

// ---- Changed products

TFrmRelProdutosAlterados::TFrmRelProdutosAlterados(ui::Component* owner, ContextoRelEstoque ctx)
    : TFrmRelEstoqueBase(owner, std::move(ctx), false) {
    SetName("FrmRelProdutosAlterados");
    SetClientSize(400, 150);
    // This report needs times as well as dates, so it has its own box of masked fields; the
    // inherited period box is hidden by the false given to the base.
    auto* g = Cria<ui::GroupBox>(this, this, "GrpPeriodoHora", 8, 8, 384, 80);
    g->SetCaption("Período");
    EdtDtIni = Cria<common::TMaskEdit>(this, g, "EdtDataIni", 8, 20, 90);
    EdtHoraIni = Cria<common::TMaskEdit>(this, g, "EdtHoraIni", 104, 20, 70);
    EdtDtFin = Cria<common::TMaskEdit>(this, g, "EdtDataFin", 8, 48, 90);
    EdtHoraFin = Cria<common::TMaskEdit>(this, g, "EdtHoraFin", 104, 48, 70);
    for (auto* e : {EdtDtIni, EdtDtFin}) e->SetEditMask("00/00/0000;1;_");
    for (auto* e : {EdtHoraIni, EdtHoraFin}) e->SetEditMask("!90:00:00;1;_");
    CheckSecao = Caixa("CheckSecao", "Agrupar por Seção", 200, 40, 180);
    // Sets the exit check of one field, `hora` choosing between time and date. The inner lambda's
    // reference is to the control itself, not to the parameter, so it stays good after `valida`
    // returns. A wrong value brings the message and then the focus back to the field.
    auto valida = [this](common::TMaskEdit& e, bool hora) {
        e.OnExit = [this, &e, hora](ui::Component&) {
            // Leaving through the exit button or by closing is let pass; otherwise a wrong value
            // would hold the user in the form.
            if (BtnSair->Focused() || Fechando()) return;
            sys::TDateTime v;
            const bool ok = hora ? sys::TryStrToTime(Trim(e.Text()), v) : sys::TryStrToDate(e.Text(), v);
            if (ok) return;
            ui::ShowMessage(hora ? "Hora Inválida" : "Data Inválida");
            if (e.CanFocus()) e.SetFocus();
        };
    };
    valida(*EdtDtIni, false);
    valida(*EdtDtFin, false);
    valida(*EdtHoraIni, true);
    valida(*EdtHoraFin, true);
    // Each showing starts on the whole of the current day, from 00:00:00 to 23:59:59, with
    // grouping off. Values typed the last time are not kept.
    OnShow = [this, show = OnShow](ui::Component& c) {
        if (show) show(c);
        CheckSecao->SetChecked(false);
        EdtHoraIni->SetText("00:00:00");
        EdtHoraFin->SetText("23:59:59");
        EdtDtIni->SetText(sys::DateToStr(sys::Date()));
        EdtDtFin->SetText(sys::DateToStr(sys::Date()));
        if (EdtDtIni->CanFocus()) EdtDtIni->SetFocus();
    };
    Termina("Relatório de Produtos Alterados", 100);
}

void TFrmRelProdutosAlterados::Executa(reports::SaidaRelatorio saida) {
    sys::TDateTime di, df, hi, hf;
    // The fields are parsed again here, since the exit check only warns and moves the focus; it
    // does not guarantee a good value when the report is started. The dates are tested first, then
    // the times, and either failure ends the run.
    if (!sys::TryStrToDate(EdtDtIni->Text(), di) || !sys::TryStrToDate(EdtDtFin->Text(), df)) {
        ui::ShowMessage("Data Inválida");
        return;
    }
    if (!sys::TryStrToTime(Trim(EdtHoraIni->Text()), hi) || !sys::TryStrToTime(Trim(EdtHoraFin->Text()), hf)) {
        ui::ShowMessage("Hora Inválida");
        return;
    }
    const bool porSecao = CheckSecao->Checked();
    ExecucaoRelatorio e;
    e.modelo = "RelProdutosAlterados.rpt";
    e.titulo = "Relatório de Produtos Alterados no Período: " + Trim(EdtDtIni->Text()) + " a " + Trim(EdtDtFin->Text());
    e.prepara = [porSecao](rpt::Report& r) {
        if (auto* b = r.findBand("Secao")) b->visible = porSecao;
    };
    // A moment is the day part of one field plus the time part of the other: day 45000 with
    // 06:00:00, a quarter of a day, gives 45000.25. DateOf and TimeOf keep only the half that each
    // field is meant to supply.
    const sys::TDateTime inicio = sys::DateOf(di) + sys::TimeOf(hi), fim = sys::DateOf(df) + sys::TimeOf(hf);
    // The two moments and the grouping flag are captured by value, so the function that opens the
    // query does not depend on the locals of Executa.
    reports::ExecutaRelatorio(
        Contexto(), q_, [=](db::Query& q) { AbreProdutosAlterados(q, inicio, fim, porSecao); }, e, saida);
}

// ---- Accumulated cost of sales

TFrmRelVendasCustoAcumulado::TFrmRelVendasCustoAcumulado(ui::Component* owner, ContextoRelEstoque ctx)
    : TFrmRelEstoqueBase(owner, std::move(ctx), true) {
    SetName("FrmRelVendasCustoAcumulado");
    SetClientSize(320, 140);
    CheckEmp->SetBounds(8, 66, 200, 20);
    // Both dates go back to today at each showing, after the handler that was there before. The
    // focus is offered last, when the form can take it.
    OnShow = [this, show = OnShow](ui::Component& c) {
        if (show) show(c);
        EdtDataIni->SetDate(sys::Date());
        EdtDataFin->SetDate(sys::Date());
        if (EdtDataIni->CanFocus()) EdtDataIni->SetFocus();
    };
    Termina("Relatório Custo Acumulado de Vendas", 96);
}

void TFrmRelVendasCustoAcumulado::Executa(reports::SaidaRelatorio saida) {
    // Company 0 stands for all companies; otherwise the signed-in one is used.
    const int emp = CheckEmp->Checked() ? 0 : codEmp_;
    const sys::TDateTime ini = EdtDataIni->Date(), fim = EdtDataFin->Date();
    ExecucaoRelatorio e;
    e.modelo = "RelVendasCustoAcumulado.rpt";
    e.titulo = "Relatório de Vendas / Custo Acumulado";
    // The station's report printer, for the preview's print button.
    e.impressora = sys::TIniFile(sys::FindFileNoCase(sys::ProgramFolder(), "dovuzazodav.ini"))
                       .ReadString("ConfiguracaoLocal", "IMPRESSORA_REL");
    const std::string periodo = "Período: " + sys::FormatDateTime("dd/mm/yyyy", ini) + " a " +
                                sys::FormatDateTime("dd/mm/yyyy", fim);
    e.prepara = [periodo](rpt::Report& r) {
        r.setVariable("PERIODO", periodo);
        // PERIODO is set in either case; without a detail band the rest is skipped and the lines
        // keep the template's own fill.
        auto* b = r.findBand("Detalhe");
        if (!b) return;
        // The lines alternate: the light 3-D colour, then white.
        auto linha = std::make_shared<int>(0);
        // The counter is shared because the band keeps this function after `prepara` has returned;
        // a plain local would be gone by then. It starts at 0 for each run and is not reset in
        // between.
        b->beforePrint = [linha](rpt::Band& band) {
            // The count is read and then raised: 0 gives grey, 1 white, 2 grey again.
            const rpt::Color fundo = (*linha)++ % 2 == 0 ? rpt::Color{227, 227, 227, 255} : rpt::Color::white();
            // The colour goes on the band's text objects one by one; objects of other kinds are
            // left as they are.
            for (auto& o : band.objects)
                if (auto* t = dynamic_cast<rpt::TextObject*>(o.get())) t->fill = fundo;
        };
    };
    reports::ExecutaRelatorio(
        Contexto(), q_, [=](db::Query& q) { AbreCustoAcumulado(q, emp, ini, fim); }, e, saida);
}

// ---- ABC curve

TFrmRelCurvaABC::TFrmRelCurvaABC(ui::Component* owner, ContextoRelEstoque ctx)
    : TFrmRelEstoqueBase(owner, std::move(ctx), true) {
    SetName("FrmRelCurvaABC");
    SetClientSize(470, 514);
    CaixaCodigo(Cliente, this, "EdtCodCli", "EdtNomeCli", "Cliente", 8, 66,
                Def("cliente", "cod_cli", "nome_cli", "Cliente não Cadastrado", "FrmConsCli", 50, {}));
    CaixaCodigo(Produto, this, "EdtCodProd", "EdtProduto", "Produto", 8, 122,
                Def("produto", "cod_pro", "nome_pro", "Produto não Cadastrado", "FrmConsProd", 104, {}));
    CaixaCodigo(SecaoAbc, this, "edtCodSecao", "edtSecao", "Seção", 8, 178,
                Def("secao", "cod_sec", "nome_sec", "Seção não cadastrada", "FrmConsSecao", 22,
                    [this] { return products::CriaTFrmConsSecao(this, db_); }));
    auto* g = Cria<ui::GroupBox>(this, this, "GrpGrupo", 8, 234, 454, 80);
    g->SetCaption("Grupo / SubGrupo");
    edtCodGrupo = Cria<common::TAlignedit>(this, g, "edtCodGrupo", 8, 20, 60);
    edtGrupo = Cria<common::TEdit>(this, g, "edtGrupo", 76, 20, 300);
    edtCodSubGrupo = Cria<common::TAlignedit>(this, g, "edtCodSubGrupo", 8, 48, 60);
    edtSubGrupo = Cria<common::TEdit>(this, g, "edtSubGrupo", 76, 48, 300);
    // The field exists only after CaixaCodigo has bound it, so its definition is changed
    // afterwards: a picked section leads on to the group. Binding the section again would lose
    // this.
    SecaoAbc.campo->Definicao().focoAposConsulta = edtCodGrupo;
    // The group and subgroup of the chosen section: a code not found keeps the focus where it goes.
    common::DefinicaoCampoCodigo grupo;
    // The group is searched within the section typed at that moment. edtCodGrupoExit refuses to
    // come this far with an empty section.
    grupo.busca = [this](const std::string& cod) -> std::optional<common::CodigoAchado> {
        auto nome = products::NomeGrupoSecao(db_, reports::CodigoDoCampo(*SecaoAbc.cod), sys::StrToInt(cod));
        if (!nome) return std::nullopt;
        return common::CodigoAchado{"", *nome};
    };
    grupo.mensagem = "Grupo não Cadastrado";
    grupo.consulta = "FrmConsGrupo";
    grupo.tag = 6;
    grupo.criaConsulta = [this] { return ConsultaGrupo(*SecaoAbc.cod); };
    grupo.limpaCodigo = true;
    grupo.voltaFoco = false;
    campoGrupo_ = std::make_unique<common::CampoCodigo>(*edtCodGrupo, *edtGrupo, std::move(grupo));
    common::DefinicaoCampoCodigo sub;
    sub.busca = [this](const std::string& cod) -> std::optional<common::CodigoAchado> {
        auto nome = products::NomeSubGrupoSecao(db_, reports::CodigoDoCampo(*SecaoAbc.cod),
                                                reports::CodigoDoCampo(*edtCodGrupo), sys::StrToInt(cod));
        if (!nome) return std::nullopt;
        return common::CodigoAchado{"", *nome};
    };
    sub.mensagem = "SubGrupo não cadastrado";
    sub.consulta = "FrmConsSubGrupo";
    sub.tag = 5;
    // Passing the group field makes ConsultaGrupo open subgroups, and it gives no form while the
    // section or group is empty.
    sub.criaConsulta = [this] { return ConsultaGrupo(*SecaoAbc.cod, edtCodGrupo); };
    sub.voltaFoco = false;
    campoSub_ = std::make_unique<common::CampoCodigo>(*edtCodSubGrupo, *edtSubGrupo, std::move(sub));
    // Neither definition above sets a skip rule, so both exit handlers test the exit button and
    // closing before they check the codes.
    edtCodGrupo->OnExit = [this](ui::Component&) {
        if (!BtnSair->Focused() && !Fechando()) edtCodGrupoExit();
    };
    edtCodSubGrupo->OnExit = [this](ui::Component&) {
        if (!BtnSair->Focused() && !Fechando()) edtCodSubGrupoExit();
    };
    // The position is passed to the query as the order, so these items must stay in step with what
    // AbreCurvaABC expects. The two radios below are read by position as well.
    rdgOrdem = Radio("rdgOrdem", "Ordenar por ",
                     {"Produto", "Venda Bruta", "Valor Custo", "Lucro Líquido", "Quantidade Venda", "Quantidade Estoque"},
                     8, 318, 454, 74, 3);
    rgLucro = Radio("rgLucro", "Analisar ", {"Lucro da Venda", "Lucro do Custo"}, 8, 396, 224, 74);
    rgCusto = Radio("rgCusto", "Custo ", {"Último Custo", "Custo da Venda"}, 238, 396, 224, 74);
    // The period stays but the company choice goes: Executa always uses the signed-in company.
    CheckEmp->SetVisible(false);
    SetKeyPreview(true);
    Termina("Relatório de Curva ABC", 478);
}

// The constructor binds the product field without a form builder; this lets the caller supply one.
// The field is bound again with the same table, message and tag, so only the lookup changes.
void TFrmRelCurvaABC::DefineConsultaProduto(std::function<ui::Form*()> cria) {
    Liga(Produto, Def("produto", "cod_pro", "nome_pro", "Produto não Cadastrado", "FrmConsProd", 104, std::move(cria)),
         {BtnSair});
}

// Empty and "0" both mean no group and are accepted. After a group passes the check the subgroup
// is reset, even if the group did not change, because it may belong to another group. False means
// the group could not be accepted.
bool TFrmRelCurvaABC::edtCodGrupoExit() {
    const std::string cod = Trim(edtCodGrupo->Text());
    if (cod.empty() || cod == "0") {
        edtCodGrupo->SetText("");
        edtGrupo->SetText("");
        return true;
    }
    if (Trim(SecaoAbc.cod->Text()).empty()) {
        ui::ShowMessage("Selecione uma seção!");
        return false;
    }
    if (!campoGrupo_->Verifica()) return false;
    edtCodSubGrupo->SetText("");
    edtSubGrupo->SetText("");
    return true;
}

// Empty and "0" both mean no subgroup. A subgroup needs its group first, and the group's own exit
// check has already asked for the section.
bool TFrmRelCurvaABC::edtCodSubGrupoExit() {
    const std::string cod = Trim(edtCodSubGrupo->Text());
    if (cod.empty() || cod == "0") {
        edtCodSubGrupo->SetText("");
        edtSubGrupo->SetText("");
        return true;
    }
    if (Trim(edtCodGrupo->Text()).empty()) {
        ui::ShowMessage("Selecione um grupo!");
        return false;
    }
    return campoSub_->Verifica();
}

void TFrmRelCurvaABC::Executa(reports::SaidaRelatorio saida) {
    // The template is loaded here only to find out whether it can be; the result is dropped. This
    // way the user gets the message before the query is run. Any standard exception while loading
    // leads to the same message.
    try {
        rpt::loadTemplate("EstoqueCurvaABC.rpt");
    } catch (const std::exception&) {
        ui::ShowMessage("Arquivo EstoqueCurvaABC.rpt não encontrado!");
        return;
    }
    FiltroCurvaABC f;
    f.codEmp = codEmp_;
    f.inicio = EdtDataIni->Date();
    f.fim = EdtDataFin->Date();
    f.codPro = CodigoOuZero(*Produto.cod);
    f.codCli = CodigoOuZero(*Cliente.cod);
    f.secao = CodigoOuZero(*SecaoAbc.cod);
    f.grupo = CodigoOuZero(*edtCodGrupo);
    f.subGrupo = CodigoOuZero(*edtCodSubGrupo);
    // The two radios are tested so that no choice falls on their first item: profit on the sale
    // and last cost.
    f.lucroDaVenda = rgLucro->ItemIndex() != 1;
    f.custoDaVenda = rgCusto->ItemIndex() == 1;
    // The max turns -1, no choice, into the first order.
    f.ordem = std::max(0, rdgOrdem->ItemIndex());
    const std::string produto = f.codPro ? Trim(Produto.nome->Text()) : "Todos";
    const std::string cliente = f.codCli ? Trim(Cliente.nome->Text()) : "Todos";
    ExecucaoRelatorio e;
    e.modelo = "EstoqueCurvaABC.rpt";
    // The run is given the dataset name ABC and told not to use the standard header; `prepara`
    // sets the variables for the period, product and client itself.
    e.dataset = "ABC";
    e.cabecalhoPadrao = false;
    // Everything but the query is captured by value. `this` is needed for q_, from which the
    // average is worked out when the callback runs, not at this line, so q_ must hold the report's
    // rows by then.
    e.prepara = [this, f, produto, cliente](rpt::Report& r) {
        r.setVariable("DATAINI", sys::DateToStr(f.inicio));
        r.setVariable("DATAFIM", sys::DateToStr(f.fim));
        r.setVariable("PRODUTO", produto);
        r.setVariable("CLIENTE", cliente);
        // The heading follows the same choice as the filter, so the percentage column is labelled
        // by sale or by cost.
        r.setVariable("LUCRO", f.lucroDaVenda ? "Lucro Venda %" : "Lucro Custo %");
        r.setVariable("MEDIA", MediaPercentualPositivo(q_));
    };
    reports::ExecutaRelatorio(
        Contexto(), q_, [f](db::Query& q) { AbreCurvaABC(q, f); }, e, saida);
}

}  // namespace backoffice::stock
