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
    ~TFrmRelEstoqueBase() override;
    platform::db::Query& Dados() { return q_; }

protected:
    ui::RadioGroup* Radio(const std::string& nome, const std::string& caption, const std::vector<std::string>& itens,
                          int x, int y, int w, int h, int colunas = 1);
    ui::CheckBox* Caixa(const std::string& nome, const std::string& caption, int x, int y, int w = 220);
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
    // with `todos`, the box and that check take their captions too.
    void Religa(common::ControlesCodigo& c, common::DefinicaoCampoCodigo def, std::vector<ui::Control*> semVerificar,
                ui::CheckBox* todos = nullptr, const std::string& caption = {}, const std::string& todosCaption = {});
    // A range of manufacturers (or sections): both ends emptied, bound under
    // tags `tag` and `tag + 1` (a pick at the start moves to the end, one at
    // the end to `aposFim` when given), then the start focused.
    static void LimpaFaixa(common::ControlesCodigo& ini, common::ControlesCodigo& fin);
    // The box of a range: its start and end codes one under the other, bound
    // to manufacturers (or sections) under tags `tag` and `tag + 1`.
    ui::GroupBox* CaixaFaixa(common::ControlesCodigo& ini, common::ControlesCodigo& fin, const char* nome,
                             const std::string& caption, int x, int y, int w, bool fabricante, int tag);
    // `todos` checked: the range emptied and closed; unchecked: open, the start focused.
    static void TodosNaFaixa(const ui::CheckBox& todos, ui::GroupBox& caixa, common::ControlesCodigo& ini,
                             common::ControlesCodigo& fin);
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
    // The start date after the end date: "A data final não pode ser menor que a data inicial".
    bool PeriodoValido();
    // The group lookup of section `secao` (or, with a group, the subgroup
    // lookup); none while the codes it needs are empty.
    ui::Form* ConsultaGrupo(const common::TAlignedit& secao, const common::TAlignedit* grupo = nullptr);

    platform::db::Database& db_;
    int codEmp_;
    platform::db::Query q_;
};

}  // namespace backoffice::stock
