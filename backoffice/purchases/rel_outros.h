#pragma once
// The reports of other entries and exits (TFrmRelOutrasEntradas R120,
// TFrmRelOutrasSaidas R119): quantities per type and product over a period,
// exits also at today's sale price against their value; on the report
// conventions of backoffice/reports.
#include <backoffice/purchases/notas_fiscais.h>
#include <backoffice/reports/selecao.h>
#include <common/campo_codigo.h>
#include <common/interposer.h>
#include <platform/db/query.h>

#include <functional>
#include <memory>
#include <string>

namespace backoffice::purchases {

namespace ui = platform::ui;

struct OpcoesRelOutros {
    OrigemNota origem = OrigemNota::OutraEntrada;
    platform::sys::TDateTime inicio = 0, fim = 0;
    int codEs = 0;     // 0 all types
    int codParte = 0;  // 0 all suppliers / customers
    std::string nomeParte;
    bool todasEmpresas = false;
    int codEmp = 0;
    int codUsu = 0;  // "Todas as Empresas" reads this user's companies
};
struct RelOutros {
    reports::ConsultaRelatorio consulta{""};
    std::string titulo, modelo, parte;
};
RelOutros MontaRelOutros(const OpcoesRelOutros& o);

class TFrmRelOutros : public reports::TFrmSelecaoRelatorio {
public:
    TFrmRelOutros(ui::Component* owner, platform::db::Database& db, reports::ContextoRelatorio ctx, int codEmp,
                  OrigemNota origem);
    ~TFrmRelOutros() override;

    ui::CheckBox *CheckTipo, *CheckParte;
    ui::GroupBox *GrpTipo, *GrpParte;
    common::TAlignedit *EdtCodTipo, *EdtCodParte;
    common::TEdit *EdtNomeTipo, *EdtNomeParte;
    // Opens a lookup by class, modally (the program's registry): F2 in the
    // type (Tag 7, exits 6) and in the party (supplier 15, customer 17).
    std::function<void(const std::string& classe, int tag)> AbreForm;

    void FormShow();
    void Executa(reports::SaidaRelatorio saida) override;
    OpcoesRelOutros Opcoes() const;

private:
    int codEmp_;
    OrigemNota origem_;
    platform::db::Query q_;
    std::unique_ptr<common::CampoCodigo> campoTipo_, campoParte_;
};

class TFrmRelOutrasEntradas : public TFrmRelOutros {
public:
    TFrmRelOutrasEntradas(ui::Component* owner, platform::db::Database& db, reports::ContextoRelatorio ctx, int codEmp)
        : TFrmRelOutros(owner, db, std::move(ctx), codEmp, OrigemNota::OutraEntrada) {}
};
class TFrmRelOutrasSaidas : public TFrmRelOutros {
public:
    TFrmRelOutrasSaidas(ui::Component* owner, platform::db::Database& db, reports::ContextoRelatorio ctx, int codEmp)
        : TFrmRelOutros(owner, db, std::move(ctx), codEmp, OrigemNota::OutraSaida) {}
};

}  // namespace backoffice::purchases
