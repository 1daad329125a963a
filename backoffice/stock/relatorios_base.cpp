#include "backoffice/stock/relatorios_base.h"

#include "backoffice/stock/relatorios_comum.h"

namespace backoffice::stock {

using namespace relatorio;

TFrmRelEstoqueBase::TFrmRelEstoqueBase(ui::Component* owner, ContextoRelEstoque ctx, bool comPeriodo)
    : TFrmSelecaoRelatorio(owner, ctx.rel, reports::TeclaEsc::Fecha, reports::TeclaEnter::Proximo), db_(ctx.db),
      codEmp_(ctx.codEmp), q_(ctx.db, Contexto().transacao) {
    if (!comPeriodo) {
        GrpPeriodo->SetVisible(false);
        CheckEmp->SetVisible(false);
    }
}

TFrmRelEstoqueBase::~TFrmRelEstoqueBase() { q_.Close(); }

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

common::TComboBox* TFrmRelEstoqueBase::Combo(const std::string& nome, const std::vector<std::string>& itens, int x,
                                             int y, int w) {
    auto* c = Cria<common::TComboBox>(this, this, nome, x, y, w);
    c->SetStyle(ui::ComboStyle::DropDownList);
    for (const auto& i : itens) c->Items().Add(i);
    c->SetItemIndex(0);
    return c;
}

void TFrmRelEstoqueBase::CaixaCodigo(common::ControlesCodigo& c, ui::Control* pai, const std::string& codigo,
                                     const std::string& nome, const std::string& caption, int x, int y,
                                     common::DefinicaoCampoCodigo def, bool comGrupo,
                                     std::vector<ui::Control*> semVerificar, bool soComCodigo) {
    ui::Control* dentro = pai;
    int bx = x, by = y;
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
    semVerificar.push_back(BtnSair);
    Liga(c, std::move(def), std::move(semVerificar), soComCodigo);
}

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
                                const std::string& todosCaption) {
    if (todos) {
        c.grupo->SetCaption(caption);
        todos->SetCaption(todosCaption);
    }
    c.cod->SetText("");
    c.nome->SetText("");
    Liga(c, std::move(def), std::move(semVerificar));
}

void TFrmRelEstoqueBase::LimpaFaixa(common::ControlesCodigo& ini, common::ControlesCodigo& fin) {
    for (auto* e : {ini.cod, fin.cod}) e->SetText("");
    for (auto* e : {ini.nome, fin.nome}) e->SetText("");
}

ui::GroupBox* TFrmRelEstoqueBase::CaixaFaixa(common::ControlesCodigo& ini, common::ControlesCodigo& fin,
                                             const char* nome, const std::string& caption, int x, int y, int w,
                                             bool fabricante, int tag) {
    auto* g = Cria<ui::GroupBox>(this, this, nome, x, y, w, 84);
    if (!caption.empty()) g->SetCaption(caption);
    CaixaCodigo(ini, g, "EdtCodIni", "EdtNomeIni", "", 8, 20, fabricante ? DefFabricante(tag) : DefSecao(tag), false);
    CaixaCodigo(fin, g, "EdtCodFin", "EdtNomeFin", "", 8, 50, fabricante ? DefFabricante(tag + 1) : DefSecao(tag + 1),
                false);
    return g;
}

void TFrmRelEstoqueBase::TodosNaFaixa(const ui::CheckBox& todos, ui::GroupBox& caixa, common::ControlesCodigo& ini,
                                      common::ControlesCodigo& fin) {
    LimpaFaixa(ini, fin);
    caixa.SetEnabled(!todos.Checked());
    if (!todos.Checked() && ini.cod->CanFocus()) ini.cod->SetFocus();
}

void TFrmRelEstoqueBase::LigaFaixa(common::ControlesCodigo& ini, common::ControlesCodigo& fin, bool fabricante, int tag,
                                   ui::Control* aposFim, std::vector<ui::Control*> semVerificar) {
    for (common::ControlesCodigo* c : {&ini, &fin}) {
        auto d = fabricante ? DefFabricante(tag) : DefSecao(tag);
        if (c == &ini) d.focoAposConsulta = fin.cod;
        else if (aposFim) d.focoAposConsulta = aposFim;
        Liga(*c, std::move(d), semVerificar);
        ++tag;
    }
    if (ini.cod->CanFocus()) ini.cod->SetFocus();
}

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


common::DefinicaoCampoCodigo TFrmRelEstoqueBase::DefSecao(int tag) {
    return Def("secao", "cod_sec", "nome_sec", "Seção não Cadastrada", "FrmConsSecao", tag,
               [this] { return products::CriaTFrmConsSecao(this, db_); });
}
common::DefinicaoCampoCodigo TFrmRelEstoqueBase::DefFabricante(int tag) {
    return Def("laboratorio", "cod_lab", "nome_lab", "Fabricante não Cadastrado", "FrmConsLab", tag,
               [this] { return products::CriaTFrmConsLab(this, db_); });
}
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

ui::Form* TFrmRelEstoqueBase::ConsultaGrupo(const common::TAlignedit& secao, const common::TAlignedit* grupo) {
    if (Trim(secao.Text()).empty() || (grupo && Trim(grupo->Text()).empty())) return nullptr;
    common::TFrmConsTabela* c = grupo ? CriaTFrmConsSubGrupo(this, db_) : CriaTFrmConsGrupo(this, db_);
    c->filtros["SEC"] = db::Value(reports::CodigoDoCampo(secao));
    if (grupo) c->filtros["GRUPO"] = db::Value(reports::CodigoDoCampo(*grupo));
    return c;
}

namespace relatorio {

int CodigoOuZero(const common::TAlignedit& e) {
    return Trim(e.Text()).empty() ? 0 : reports::CodigoDoCampo(e);
}

rpt::TextObject* Texto(rpt::Report& r, const std::string& nome) {
    return dynamic_cast<rpt::TextObject*>(r.findObject(nome));
}

// "code - text" of each entry, the code padded with zeros to `digitos`.
void Preenche(common::TComboBox& c, const std::vector<EntradaCodigo>& entradas, int digitos) {
    for (const auto& e : entradas)
        c.Items().Add((digitos ? common::CompletaEsquerda(e.codigoTexto, std::to_string(digitos), "0") : e.codigoTexto) +
                      " - " + e.descricao);
}

void Variaveis(rpt::Report& r, const RelEstoque& rel) {
    for (const auto& [nome, valor] : rel.variaveis) r.setVariable(nome, valor);
}

}  // namespace relatorio

}  // namespace backoffice::stock
