#pragma once
// The receivables report windows: TFrmRelCTR (open, in detail),
// TFrmRelAReceberRes (open, per customer), TFrmRelCTREmitidas (issued) and
// TFrmRelRecebimento (received). No SQL here: rel_receber.h.
#include "backoffice/finance/janelas.h"
#include "backoffice/finance/convenio_form.h"
#include "backoffice/finance/rel_receber.h"

#include <backoffice/reports/selecao.h>
#include <common/campo_codigo.h>
#include <common/interposer.h>

#include <platform/db/memdataset.h>
#include <platform/db/query.h>
#include <platform/ui/extctrls.h>

#include <memory>
#include <string>

namespace backoffice::finance {

// A filter box: "all" ticked empties and disables the code and name.
struct FiltroRelReceber {
    ui::CheckBox* todos = nullptr;
    common::ControlesCodigo controles;
    int Codigo() const;  // 0 while "all" is ticked
    std::string Nome() const;
};

// What the four windows share: the company, the query of the run and its
// name and size.
class TFrmRelReceberBase : public reports::TFrmSelecaoRelatorio {
public:
    TFrmRelReceberBase(ui::Component* owner, platform::db::Database& db, reports::ContextoRelatorio ctx, int codEmp,
                       reports::TeclaEnter enter, const char* nome, int largura, int altura);

protected:
    // The period, the companies switch and the company into any report's options.
    template <class Opcoes>
    Opcoes Periodo() const {
        Opcoes o;
        o.inicio = EdtDataIni->Date();
        o.fim = EdtDataFin->Date();
        o.todasEmpresas = CheckEmp->Checked();
        o.codEmp = codEmp_;
        o.codUsu = Contexto().codUsu;
        return o;
    }
    int codEmp_;
    platform::db::Query q_;
};

class TFrmRelCTR : public TFrmRelReceberBase {
public:
    TFrmRelCTR(ui::Component* owner, platform::db::Database& db, reports::ContextoRelatorio ctx, int codEmp,
               JanelasConvenio janelas);
    ui::RadioGroup *RdgOpcao, *RdgOrdem;
    common::TAlignedit* EdtDias;
    FiltroRelReceber Convenio, Cobranca, Cliente, Classificacao, Vendedor;
    void FormShow();
    void Executa(reports::SaidaRelatorio saida) override;
    OpcoesRelCTR Opcoes() const;

private:
    platform::db::MemDataSet linhas_;
};

class TFrmRelAReceberRes : public TFrmRelReceberBase {
public:
    TFrmRelAReceberRes(ui::Component* owner, platform::db::Database& db, reports::ContextoRelatorio ctx, int codEmp);
    ui::RadioGroup *RdgOpcao, *RdgOrdem;
    common::TAlignedit* EdtDias;
    void FormShow();
    void Executa(reports::SaidaRelatorio saida) override;
};

class TFrmRelCTREmitidas : public TFrmRelReceberBase {
public:
    TFrmRelCTREmitidas(ui::Component* owner, platform::db::Database& db, reports::ContextoRelatorio ctx, int codEmp);
    ui::RadioGroup* RdgOrdem;
    void FormShow();
    void Executa(reports::SaidaRelatorio saida) override;
};

class TFrmRelRecebimento : public TFrmRelReceberBase {
public:
    TFrmRelRecebimento(ui::Component* owner, platform::db::Database& db, reports::ContextoRelatorio ctx, int codEmp,
                       JanelasConvenio janelas);
    ui::RadioGroup *RdgTipo, *RdgOrdem;
    common::TComboBox* CmbCaixa;
    FiltroRelReceber Convenio;
    void FormShow();
    void Executa(reports::SaidaRelatorio saida) override;
    OpcoesRelRecebimento Opcoes() const;
};

}  // namespace backoffice::finance
