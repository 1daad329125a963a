/*
 * Gives the report selection forms their shared behaviour: making code fields, binding them to
 * lookups, checking the period and sending a query with its template to the report run. A field's
 * definition comes from one of the Def functions, passes through Liga, which adds the rule for
 * skipping the check, and then goes to the field's own binding. Each form owns one query, q_, made
 * on the transaction of its report context. The free functions at the end read code fields, find
 * template texts, fill combos and copy variables.
 */
#include "backoffice/stock/relatorios_base.h"

#include "backoffice/stock/relatorios_comum.h"

#include <common/consultas_nota.h>

namespace backoffice::stock {

using namespace relatorio;

// The inherited form is built first, so Contexto() can already supply the transaction q_ is made
// on. Without a period, the period box and company check are only hidden, so their pointers stay
// usable.
TFrmRelEstoqueBase::TFrmRelEstoqueBase(ui::Component* owner, ContextoRelEstoque ctx, bool comPeriodo)
    : TFrmSelecaoRelatorio(owner, ctx.rel, reports::TeclaEsc::Fecha, reports::TeclaEnter::Proximo), db_(ctx.db),
      codEmp_(ctx.codEmp), q_(ctx.db, Contexto().transacao) {
    if (!comPeriodo) {
        GrpPeriodo->SetVisible(false);
        CheckEmp->SetVisible(false);
        // Unnamed, so a page's own period fields are the ones its names reach.
        for (ui::Control* c : {static_cast<ui::Control*>(GrpPeriodo), static_cast<ui::Control*>(EdtDataIni),
                               static_cast<ui::Control*>(EdtDataFin)})
            c->SetName("");
    }
}

// The other constructor runs to its end first, so db_ and the inherited buttons exist when
// MontaPagina hands over the code fields to bind.
TFrmRelEstoqueBase::TFrmRelEstoqueBase(ui::Component* owner, ContextoRelEstoque ctx, bool comPeriodo,
                                       const reports::DefinicaoEscolha& def)
    : TFrmRelEstoqueBase(owner, std::move(ctx), comPeriodo) {
    MontaPagina(def, [this](common::ControlesCodigo& c, const reports::ItemEscolha& item) {
        // The names in the item are turned into the page's controls. BtnSair is added to each
        // field's list, so moving to it with a half-typed code starts no lookup.
        std::vector<ui::Control*> semVerificar;
        for (const auto& n : item.semVerificar) semVerificar.push_back(NaPagina<ui::Control>(n));
        semVerificar.push_back(BtnSair);
        Liga(c, DefDaBusca(item.busca, item.tag), std::move(semVerificar), item.soComCodigo);
    });
}

// The query is closed before the inherited form, which holds the report context, is torn down.
TFrmRelEstoqueBase::~TFrmRelEstoqueBase() { q_.Close(); }

// Names are matched exactly. An unknown one throws with the name in the message, so a mistyped
// page definition shows itself instead of giving a field with no lookup.
common::DefinicaoCampoCodigo TFrmRelEstoqueBase::DefDaBusca(const std::string& busca, int tag) {
    if (busca == "secao") return DefSecao(tag);
    if (busca == "fabricante") return DefFabricante(tag);
    if (busca == "fornecedor") return DefFornecedor(tag);
    if (busca == "setor") return DefSetorEstoque(tag);
    if (busca == "local") return DefLocal(tag);
    if (busca == "grupoIcms") return DefGrupoIcms(tag);
    if (busca == "cliente") return Def("cliente", "cod_cli", "nome_cli", "Cliente não Cadastrado", "FrmConsCli", tag, {});
    if (busca == "produto")
        return Def("produto", "cod_pro", "nome_pro", "Produto não Cadastrado", "FrmConsProd", tag, {});
    if (busca == "secaoAbc")
        return Def("secao", "cod_sec", "nome_sec", "Seção não cadastrada", "FrmConsSecao", tag,
                   [this] { return products::CriaTFrmConsSecao(this, db_); });
    throw std::invalid_argument("no lookup " + busca);
}

// The template always comes from `rel`, overwriting one set in `e`. Since `e` is a copy, the
// caller's own object is not changed.
void TFrmRelEstoqueBase::Roda(const RelEstoque& rel, reports::ExecucaoRelatorio e, reports::SaidaRelatorio saida) {
    e.modelo = rel.modelo;
    if (e.titulo.empty()) e.titulo = rel.titulo;
    reports::ExecutaRelatorio(Contexto(), q_, rel.consulta, e, saida);
}

// The first entry is chosen at once, so a form read before the user touches the combo gets index
// 0.
common::TComboBox* TFrmRelEstoqueBase::Combo(const std::string& nome, const std::vector<std::string>& itens, int x,
                                             int y, int w) {
    auto* c = Cria<common::TComboBox>(this, this, nome, x, y, w);
    c->SetStyle(ui::ComboStyle::DropDownList);
    for (const auto& i : itens) c->Items().Add(i);
    c->SetItemIndex(0);
    return c;
}

// The controls must be created before Liga, which uses both the code and the name field of `c`.
void TFrmRelEstoqueBase::CaixaCodigo(common::ControlesCodigo& c, ui::Control* pai, const std::string& codigo,
                                     const std::string& nome, const std::string& caption, int x, int y,
                                     common::DefinicaoCampoCodigo def, bool comGrupo,
                                     std::vector<ui::Control*> semVerificar, bool soComCodigo) {
    CriaCaixaCodigo(c, pai, codigo, nome, caption, x, y, comGrupo);
    semVerificar.push_back(BtnSair);
    Liga(c, std::move(def), std::move(semVerificar), soComCodigo);
}

// The returned function answers true when the check is to be skipped. It is evaluated later, when
// a field is left, so the controls it points to must live as long as the binding. Null entries in
// the list are passed over.
std::function<bool()> TFrmRelEstoqueBase::SemVerificar(std::vector<ui::Control*> controles,
                                                       common::TAlignedit* soComCodigo) {
    return [this, controles = std::move(controles), soComCodigo] {
        if (Fechando()) return true;
        if (soComCodigo && Trim(soComCodigo->Text()).empty()) return true;
        return std::any_of(controles.begin(), controles.end(), [](ui::Control* c) { return c && c->Focused(); });
    };
}

void TFrmRelEstoqueBase::Religa(common::ControlesCodigo& c, common::DefinicaoCampoCodigo def,
                                std::vector<ui::Control*> semVerificar, ui::CheckBox* todos, const std::string& caption,
                                const std::string& todosCaption, bool soComCodigo) {
    if (todos) {
        c.grupo->SetCaption(caption);
        todos->SetCaption(todosCaption);
    }
    // The old code goes before the new binding: section 12 and manufacturer 12 are unrelated, so a
    // code kept here would be looked up in the wrong table.
    c.cod->SetText("");
    c.nome->SetText("");
    Liga(c, std::move(def), std::move(semVerificar), soComCodigo);
}

void TFrmRelEstoqueBase::LigaFaixa(common::ControlesCodigo& ini, common::ControlesCodigo& fin, bool fabricante, int tag,
                                   ui::Control* aposFim, std::vector<ui::Control*> semVerificar) {
    // With `tag` 6 the start gets 6 and the end 7. The list of controls is copied for each end.
    // Without `aposFim` the end's focus target is left as the definition has it.
    for (common::ControlesCodigo* c : {&ini, &fin}) {
        auto d = fabricante ? DefFabricante(tag) : DefSecao(tag);
        if (c == &ini) d.focoAposConsulta = fin.cod;
        else if (aposFim) d.focoAposConsulta = aposFim;
        Liga(*c, std::move(d), semVerificar);
        ++tag;
    }
    // The focus moves last, when both ends already carry their new definitions.
    if (ini.cod->CanFocus()) ini.cod->SetFocus();
}

// Overwrites `semVerificar` and `vazioSemMensagem` of `def`, so values a caller put there are
// lost. With `soComCodigo` false the null pointer switches off the test for an empty code.
void TFrmRelEstoqueBase::Liga(common::ControlesCodigo& c, common::DefinicaoCampoCodigo def,
                              std::vector<ui::Control*> semVerificar, bool soComCodigo) {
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
    // The table search is captured by value because the definition is used after Def returns. Only
    // a found entry has its code cleared; a search that finds nothing goes back unchanged.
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


// The form builder captures `this`, so a definition must not be used after the form is gone.
common::DefinicaoCampoCodigo TFrmRelEstoqueBase::DefSecao(int tag) {
    return Def("secao", "cod_sec", "nome_sec", "Seção não Cadastrada", "FrmConsSecao", tag,
               [this] { return products::CriaTFrmConsSecao(this, db_); });
}
common::DefinicaoCampoCodigo TFrmRelEstoqueBase::DefFabricante(int tag) {
    return Def("laboratorio", "cod_lab", "nome_lab", "Fabricante não Cadastrado", "FrmConsLab", tag,
               [this] { return products::CriaTFrmConsLab(this, db_); });
}
common::DefinicaoCampoCodigo TFrmRelEstoqueBase::DefFornecedor(int tag) {
    return Def("fornecedor", "cod_for", "razao_for", "Fornecedor não Cadastrado", "FrmConsFor", tag,
               [this] { return new common::consultas::TFrmConsFor(this, db_); });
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

// The casts drop the time of day, so only whole days are compared: 45000.75 to 45000.25 both
// become 45000 and pass. The message is shown here, so a caller only has to stop on false.
bool TFrmRelEstoqueBase::PeriodoValido() {
    if (static_cast<long>(EdtDataIni->Date()) <= static_cast<long>(EdtDataFin->Date())) return true;
    ui::ShowMessage("A data final não pode ser menor que a data inicial");
    return false;
}

// A null `grupo` chooses the group lookup, otherwise the subgroup one. Section 3 with group 7
// opens the subgroups filtered by SEC 3 and GRUPO 7; the filters are set before the form is handed
// back.
ui::Form* TFrmRelEstoqueBase::ConsultaGrupo(const common::TAlignedit& secao, const common::TAlignedit* grupo) {
    if (Trim(secao.Text()).empty() || (grupo && Trim(grupo->Text()).empty())) return nullptr;
    common::TFrmConsTabela* c = grupo ? CriaTFrmConsSubGrupo(this, db_) : CriaTFrmConsGrupo(this, db_);
    c->filtros["SEC"] = db::Value(reports::CodigoDoCampo(secao));
    if (grupo) c->filtros["GRUPO"] = db::Value(reports::CodigoDoCampo(*grupo));
    return c;
}

// `secao` is captured by reference and read at each search, so a changed section counts without
// binding again. The field must therefore outlive the definition.
common::DefinicaoCampoCodigo TFrmRelEstoqueBase::DefGrupoDaSecao(const common::TAlignedit& secao, int tag) {
    common::DefinicaoCampoCodigo d;
    d.busca = [this, &secao](const std::string& cod) -> std::optional<common::CodigoAchado> {
        auto nome = products::NomeGrupoSecao(db_, reports::CodigoDoCampo(secao), sys::StrToInt(cod));
        if (!nome) return std::nullopt;
        return common::CodigoAchado{"", *nome};
    };
    d.mensagem = "Grupo não Cadastrado";
    d.consulta = "FrmConsGrupo";
    d.tag = tag;
    d.criaConsulta = [this, &secao] { return ConsultaGrupo(secao); };
    d.limpaCodigo = true;
    return d;
}

// Both fields are read when the search runs, so they must outlive the definition. No lookup form
// is set, so a subgroup is found by its typed code.
common::DefinicaoCampoCodigo TFrmRelEstoqueBase::DefSubGrupoDaSecao(const common::TAlignedit& secao,
                                                                    const common::TAlignedit& grupo,
                                                                    const char* mensagem) {
    common::DefinicaoCampoCodigo d;
    d.busca = [this, &secao, &grupo](const std::string& cod) -> std::optional<common::CodigoAchado> {
        auto nome = products::NomeSubGrupoSecao(db_, reports::CodigoDoCampo(secao), reports::CodigoDoCampo(grupo),
                                                sys::StrToInt(cod));
        if (!nome) return std::nullopt;
        return common::CodigoAchado{"", *nome};
    };
    d.mensagem = mensagem;
    return d;
}

namespace relatorio {

int CodigoOuZero(const common::TAlignedit& e) {
    return Trim(e.Text()).empty() ? 0 : reports::CodigoDoCampo(e);
}

// The result is also nullptr when the object of that name is not a text, so callers have to test
// it.
rpt::TextObject* Texto(rpt::Report& r, const std::string& nome) {
    return dynamic_cast<rpt::TextObject*>(r.findObject(nome));
}

// "code - text" of each entry, the code padded with zeros to `digitos`.
void Preenche(common::TComboBox& c, const std::vector<EntradaCodigo>& entradas, int digitos) {
    // Entries are added after those already in the combo. With `digitos` 4 the code "7" gives
    // "0007 - " and the text; with 0 the code stays as it is.
    for (const auto& e : entradas)
        c.Items().Add((digitos ? common::CompletaEsquerda(e.codigoTexto, std::to_string(digitos), "0") : e.codigoTexto) +
                      " - " + e.descricao);
}

void Variaveis(rpt::Report& r, const RelEstoque& rel) {
    for (const auto& [nome, valor] : rel.variaveis) r.setVariable(nome, valor);
}

}  // namespace relatorio

}  // namespace backoffice::stock
