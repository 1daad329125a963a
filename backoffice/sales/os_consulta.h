#pragma once
// The point of sale's DAV service orders seen from the back office
// ("Consulta de Ordem de Serviço", menu "OS &Emitidas"): the search by DAV
// number or by opening or closing dates, the open, closed and overall
// totals, and the printed list (Report/OsEmitidas.rpt). Not the workshop
// orders of os_mma.h.
#include "backoffice/sales/lista_propria.h"
#include "backoffice/sales/ui.h"

#include <backoffice/reports/relatorio.h>
#include <common/interposer.h>
#include <common/lookup_form.h>

#include <platform/db/query.h>
#include <platform/db/transaction.h>
#include <platform/sys/currency.h>
#include <platform/ui/dbctrls.h>
#include <platform/ui/edits.h>
#include <platform/ui/extctrls.h>
#include <platform/ui/stdctrls.h>

#include <cstdint>
#include <string>

namespace backoffice::sales {

using platform::sys::Currency;

enum class TipoConsOS { Codigo = 0, DataAbertura = 1, DataFechamento = 2 };

struct OpcoesConsOS {
    TipoConsOS tipo = TipoConsOS::Codigo;
    std::int64_t sequencia = 0;
    platform::sys::TDateTime inicio = 0, fim = 0;
    int codEmp = 1;
};

// The list's query: orders of a known customer and sale type, never the
// transferred ones, every value a parameter.
reports::ConsultaRelatorio MontaConsultaOS(const OpcoesConsOS& o);
// The printed list's title: "OS Abertas no Período : " / "OS Fechadas no
// Período: " with the dates joined by " a ", or "OS Emitidas".
std::string TituloConsOS(const OpcoesConsOS& o);

struct TotaisConsOS {
    Currency abertas, fechadas, geral;
};
// Walks the list: untransferred rows add TOTAL to the open total while
// DATA_FECHAMENTO is empty, else to the closed one; the list goes back to
// its first row.
TotaisConsOS TotaisDaConsultaOS(platform::db::DataSet& q);
std::string ValorConsOS(Currency v);  // two decimals with thousands separators

// On the lookup base with its own layout: the kind, the number or the
// period, searched by "&OK".
class TFrmConsOrdemServico : public common::TFrmConsNovo, private ListaPropria {
public:
    // `ini`: the program's dovuzazodav.ini, where the search kind is kept.
    TFrmConsOrdemServico(ui::Component* owner, platform::db::Database& db, reports::ContextoRelatorio ctx, int codEmp,
                         std::string ini);
    ~TFrmConsOrdemServico() override;

    ui::GroupBox* GB2;
    ui::DateTimePicker *EdtDataIni, *EdtDataFin;
    ui::Label *LblA, *LblAbertas, *LblFechadas, *LblGeral;
    ui::Button*& BtnOk = BtnOK;
    ui::Button* BtnImprimir;
    ui::DBGrid*& DBGrid1 = DBGrid;

    void FormShow() override;
    void ComboConsChange();
    void BtnOkClick();
    void BtnImprimirClick();
    platform::db::Query& Lista() { return q_; }
    const TotaisConsOS& Totais() const { return totais_; }

private:
    OpcoesConsOS Opcoes() const;
    reports::ContextoRelatorio ctx_;
    int codEmp_;
    std::string ini_;
    TotaisConsOS totais_;
    OpcoesConsOS ultima_;
};

}  // namespace backoffice::sales
