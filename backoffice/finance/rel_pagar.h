#pragma once
// The payables reports: open ones ("Relatório de Contas a Pagar",
// TFrmRelContasAPagar, by date or supplier), paid ones ("Relatório de Contas
// Pagas", TFrmRelPagas) and the supplier statement ("Relatório de Extrato de
// Fornecedor", TFrmRelExtratoFor). Each run is a pure Monta... (query, title,
// third header line and template, Report/RelContasPagar*.rpt,
// RelPagas*.rpt, RelExtratoFor.rpt) on the report conventions of backoffice/reports.
#include "backoffice/finance/mensagens.h"
#include "backoffice/finance/pagar_form.h"

#include <backoffice/reports/selecao.h>
#include <common/campo_codigo.h>

#include <memory>
#include <string>

namespace backoffice::finance {

struct OpcoesRelPagar {
    bool pagas = false;
    int agrupamento = 0;  // Rdg: 0 by date, 1 by supplier
    int data = 0;         // RdgData of the open report: 0 "Por Vencimento", 1 "Por Emissão", 2 "Contabil"
    TDateTime inicio = 0, fim = 0;
    bool todosFornecedores = true;
    int codIni = 0, codFin = 0;
    bool todasClassificacoes = true;
    int codCla = 0;
    std::string nomeCla;
    bool todasEmpresas = false;
    int codEmp = 0;
    int codUsu = 0;  // "Todas as Empresas" reads this user's companies
};

struct OpcoesExtratoFor {
    TDateTime inicio = 0, fim = 0;
    int codFor = 0;
    std::string nomeFor;
    bool todasEmpresas = false;
    int codEmp = 0;
    int codUsu = 0;  // "Todas as Empresas" reads this user's companies
};

struct RelPagar {
    reports::ConsultaRelatorio consulta{""};
    std::string titulo, linha3, modelo, rotuloGrupo, rotuloColuna;
};

// The refusals come first, before any query (ErroFinanceiro): an inverted
// period, a supplier range ending below its start.
RelPagar MontaRelPagar(const OpcoesRelPagar& o);
// An empty supplier refused; an inverted period gives an empty statement.
RelPagar MontaRelExtratoFor(const OpcoesExtratoFor& o);

// The open and paid reports' form: period, supplier range, classification,
// grouping (and for the open report the date kind).
class TFrmRelPagar : public reports::TFrmSelecaoRelatorio {
public:
    // `impressora`: the printer the open report's preview prints on.
    TFrmRelPagar(ui::Component* owner, platform::db::Database& db, reports::ContextoRelatorio ctx, int codEmp,
                 bool pagas, JanelasPagar janelas = {}, std::string impressora = {});
    ~TFrmRelPagar() override;

    ui::GroupBox *GrpFornecedor, *GrpClassificacao;
    common::TAlignedit *EdtCodIni, *EdtCodFin, *EdtCodCla;
    common::TEdit *EdtNomeIni, *EdtNomeFin, *EdtNomeCla;
    ui::Button *BtnConsIni, *BtnConsFin, *BtnConsCla;
    ui::CheckBox *CheckFor, *CheckCla;
    ui::RadioGroup *Rdg, *RdgData;  // RdgData only on the open report

    void FormShow();
    void Executa(reports::SaidaRelatorio saida) override;
    OpcoesRelPagar Opcoes() const;

private:
    bool pagas_;
    int codEmp_;
    std::string impressora_;
    platform::db::Query q_;
    std::unique_ptr<common::CampoCodigo> campoIni_, campoFin_, campoCla_;
};

class TFrmRelContasAPagar : public TFrmRelPagar {
public:
    TFrmRelContasAPagar(ui::Component* owner, platform::db::Database& db, reports::ContextoRelatorio ctx, int codEmp,
                        JanelasPagar janelas = {}, std::string impressora = {})
        : TFrmRelPagar(owner, db, std::move(ctx), codEmp, false, std::move(janelas), std::move(impressora)) {}
};

class TFrmRelPagas : public TFrmRelPagar {
public:
    TFrmRelPagas(ui::Component* owner, platform::db::Database& db, reports::ContextoRelatorio ctx, int codEmp,
                 JanelasPagar janelas = {})
        : TFrmRelPagar(owner, db, std::move(ctx), codEmp, true, std::move(janelas)) {}
};

class TFrmRelExtratoFor : public reports::TFrmSelecaoRelatorio {
public:
    TFrmRelExtratoFor(ui::Component* owner, platform::db::Database& db, reports::ContextoRelatorio ctx, int codEmp,
                      JanelasPagar janelas = {});
    ~TFrmRelExtratoFor() override;

    ui::GroupBox* GrpFornecedor;
    common::TAlignedit* EdtCod;
    common::TEdit* EdtNome;
    ui::Button* BtnCons;

    void FormShow();
    void Executa(reports::SaidaRelatorio saida) override;

private:
    int codEmp_;
    platform::db::Query q_;
    std::unique_ptr<common::CampoCodigo> campoFor_;
};

}  // namespace backoffice::finance
