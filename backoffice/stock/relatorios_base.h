#pragma once
// What the selection forms of the stock, product and sales reports share:
// the context and the base form with its code fields. Each form
// fills one query and hands it to its template (Report/) on the conventions
// of backoffice/reports.
#include <backoffice/reports/selecao.h>
#include <common/campo_codigo.h>
#include <common/interposer.h>
#include <platform/db/database.h>
#include <platform/db/query.h>
#include <platform/report/model.h>
#include <platform/ui/extctrls.h>
#include <platform/ui/stdctrls.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace backoffice::stock {

namespace ui = platform::ui;
struct RelEstoque;

// What every form here needs of the program: the database (for the
// lookups), the run's transaction and company name, the signed-in company.
struct ContextoRelEstoque {
    platform::db::Database& db;
    reports::ContextoRelatorio rel;
    int codEmp = 0;
};

class TFrmRelEstoqueBase : public reports::TFrmSelecaoRelatorio {
public:
    TFrmRelEstoqueBase(ui::Component* owner, ContextoRelEstoque ctx, bool comPeriodo);
    // The page of `def`, its code fields bound to the lookups their `busca`
    // names: "secao", "fabricante", "fornecedor", "setor", "local",
    // "grupoIcms", and the ABC curve's "cliente", "produto", "secaoAbc".
    TFrmRelEstoqueBase(ui::Component* owner, ContextoRelEstoque ctx, bool comPeriodo,
                       const reports::DefinicaoEscolha& def);
    ~TFrmRelEstoqueBase() override;
    platform::db::Query& Dados() { return q_; }

protected:
    common::TComboBox* Combo(const std::string& nome, const std::vector<std::string>& itens, int x, int y, int w);
    // Code `codigo`, its button and name `nome` in a box captioned `caption`
    // (or straight on `pai`), bound to `def` as Liga does.
    void CaixaCodigo(common::ControlesCodigo& c, ui::Control* pai, const std::string& codigo, const std::string& nome,
                     const std::string& caption, int x, int y, common::DefinicaoCampoCodigo def, bool comGrupo = true,
                     std::vector<ui::Control*> semVerificar = {}, bool soComCodigo = true);
    // Binds `c` to `def`: leaving it looks nothing up while the form closes or
    // one of `semVerificar` has the focus, nor an empty code when `soComCodigo`
    // (else an empty code is refused with the message).
    void Liga(common::ControlesCodigo& c, common::DefinicaoCampoCodigo def, std::vector<ui::Control*> semVerificar,
              bool soComCodigo = true);
    // `c` emptied and bound to `def` again, for a choice that changes its kind;
    // with `todos`, the box and that check take their captions too (`soComCodigo` as Liga's).
    void Religa(common::ControlesCodigo& c, common::DefinicaoCampoCodigo def, std::vector<ui::Control*> semVerificar,
                ui::CheckBox* todos = nullptr, const std::string& caption = {}, const std::string& todosCaption = {},
                bool soComCodigo = true);
    // A range of manufacturers (or sections): both ends emptied, bound under
    // tags `tag` and `tag + 1` (a pick at the start moves to the end, one at
    // the end to `aposFim` when given), then the start focused.
    void LigaFaixa(common::ControlesCodigo& ini, common::ControlesCodigo& fin, bool fabricante, int tag,
                   ui::Control* aposFim, std::vector<ui::Control*> semVerificar);
    std::function<bool()> SemVerificar(std::vector<ui::Control*> controles, common::TAlignedit* soComCodigo);
    // The name of `tabela`'s code, the typed code kept as it is.
    common::DefinicaoCampoCodigo Def(const char* tabela, const char* cod, const char* nome, const char* mensagem,
                                     const char* consulta, int tag, std::function<ui::Form*()> cria);
    // The definitions of the code fields the forms share.
    common::DefinicaoCampoCodigo DefSecao(int tag);
    common::DefinicaoCampoCodigo DefFabricante(int tag);
    common::DefinicaoCampoCodigo DefFornecedor(int tag);
    common::DefinicaoCampoCodigo DefSetorEstoque(int tag);
    common::DefinicaoCampoCodigo DefLocal(int tag);
    common::DefinicaoCampoCodigo DefGrupoIcms(int tag);
    // The lookup `busca` names (see the constructor) under `tag`.
    common::DefinicaoCampoCodigo DefDaBusca(const std::string& busca, int tag);
    // Runs `rel`'s query through its template (and title, when `e` has none).
    void Roda(const RelEstoque& rel, reports::ExecucaoRelatorio e, reports::SaidaRelatorio saida);
    // The start date after the end date: "A data final não pode ser menor que a data inicial".
    bool PeriodoValido();
    // The group lookup of section `secao` (or, with a group, the subgroup
    // lookup); none while the codes it needs are empty.
    ui::Form* ConsultaGrupo(const common::TAlignedit& secao, const common::TAlignedit* grupo = nullptr);
    // The group of the section typed in `secao` under `tag` (its lookup
    // through ConsultaGrupo; a code not found is emptied), and the subgroup of
    // that section and `grupo`, found by code, refused with `mensagem`.
    common::DefinicaoCampoCodigo DefGrupoDaSecao(const common::TAlignedit& secao, int tag);
    common::DefinicaoCampoCodigo DefSubGrupoDaSecao(const common::TAlignedit& secao, const common::TAlignedit& grupo,
                                                    const char* mensagem);

    platform::db::Database& db_;
    int codEmp_;
    platform::db::Query q_;
};

}  // namespace backoffice::stock
