/*
 * Runs the cash-book lookup window and builds its printed list. The filter inputs become one
 * filter value, which the service turns into lines; a search puts them in the window's memory list
 * for the grid, while the report reads them again and lays them out under their cost centres'
 * totals. One column table both defines the memory list and fills it, and the constructor must
 * define the list before any search can fill it. Failures of a search or a report end as a message
 * in the window.
 */
#include "backoffice/finance/cons_caixa_form.h"
#include "backoffice/finance/comum_pagar_form.h"
#include "backoffice/finance/caixa_form.h"
#include "backoffice/finance/registros_form.h"

#include <backoffice/reports/relatorio.h>
#include <common/control_builder.h>
#include <common/table_register_forms.h>

#include <platform/report/engine.h>
#include <platform/report/template.h>
#include <platform/sys/datetime.h>
#include <platform/sys/format.h>
#include <platform/ui/messages.h>
#include <platform/util/text.h>

namespace backoffice::finance {

namespace db = platform::db;
namespace rep = platform::report;
using common::Cria;
using common::CriaRotulo;
using platform::util::Trim;

namespace {

// The lookup's rows: a movement each.
const std::vector<form_ui::ColunaDe<LinhaConsCaixa>>& ColunasCaixa() {
    using L = LinhaConsCaixa;
    // Built once and shared by the list's definition and each fill, so field names and kinds can't
    // drift apart. DC has no grid column, but the row colours read it, so it must stay here.
    static const std::vector<form_ui::ColunaDe<L>> c{form_ui::Data("DATA_MOVIMENTO", &L::data),
                                                      {"CENTROCUSTO", &L::centroCusto, 250},
                                                      {"MOTIVO", &L::motivo, 250},
                                                      {"VALOR", &L::valor},
                                                      {"DC", &L::dc, 250}};
    return c;
}

}  // namespace

// Flattens the lines into one row each, with the centre's total repeated on every row, then
// prepares the template over them. No lines still give a prepared report, over an empty list.
rep::PreparedReport PreparaRelLancamentoCaixa(const std::vector<LinhaConsCaixa>& linhas, TDateTime inicio, TDateTime fim,
                                              const std::string& empresa) {
    using T = db::DataType;
    db::MemDataSet q;
    form_ui::CriaCampos(q, {{"CENTROCUSTO", T::String}, {"TOTAL", T::Currency}, {"DATA_MOVIMENTO", T::Date},
                            {"MOTIVO", T::String}, {"VALOR", T::Currency}, {"DC", T::String}}, 250);
    // The lines ordered under their cost centres, each carrying its centre's total.
    for (const auto& total : TotaisPorCentro(linhas))
        for (const auto& l : linhas) {
            // One pass over the lines per centre: lines of centres A, B, A come out as A, A, B,
            // keeping their given order inside each centre. The totals come from these same lines,
            // so every label has its total and no line is lost.
            if (l.centroCusto != total.centroCusto) continue;
            form_ui::PoeLinha(q, {{"CENTROCUSTO", l.centroCusto}, {"TOTAL", total.valor},
                                  {"DATA_MOVIMENTO", platform::db::Value::DateTime(l.data)}, {"MOTIVO", l.motivo},
                                  {"VALOR", l.valor}, {"DC", l.dc}});
        }
    q.First();
    rep::Report modelo = rep::loadTemplate("LancamentoCaixa.rpt");
    // Debit lines in red, credit lines in black.
    if (rep::Band* linha = modelo.findBand("Detalhe"))
        linha->beforePrint = [&q](rep::Band& banda) {
            // Reads the row the list stands on while the band prints. Both colours are set
            // explicitly because the text objects belong to the band and would otherwise keep the
            // red of an earlier debit.
            const bool debito = q.FieldByName("DC").AsString() == "D";
            for (auto& o : banda.objects)
                if (auto* t = dynamic_cast<rep::TextObject*>(o.get()))
                    t->font.color = debito ? rep::Color::parse("red") : rep::Color::black();
        };
    reports::MontaCabecalho(modelo);
    modelo.bindDataSet("Q", q);
    modelo.setVariable("EMPRESA", empresa);
    modelo.setVariable("TITULO", "Relatório Movimento de Fluxo de Caixa");
    modelo.setVariable("DATAINI", platform::sys::FormatDateTime("dd/mm/yyyy", inicio));
    modelo.setVariable("DATAFIM", platform::sys::FormatDateTime("dd/mm/yyyy", fim));
    // Prepared before returning, while the local list that the template is bound to and the band's
    // handler refers to still exists.
    return rep::prepare(modelo);
}

// The layout creates the inputs, so everything that dereferences them, such as the row colours and
// the cost-centre lookup, comes after it.
TFrmConsLancCaixa::TFrmConsLancCaixa(ui::Component* owner, platform::db::Database& db, int codEmp,
                                     std::string nomeEmpresa)
    : TFrmConsNovo(owner, LayoutDescrito{}), db_(db), servico_(db, codEmp), nomeEmpresa_(std::move(nomeEmpresa)) {
    form_ui::DefineLista(LinhasConsulta(), ColunasCaixa());
    MontaLayout(
        {.nome = "FrmConsLancCaixa", .titulo = "Consulta de Lançamento do Caixa", .largura = 820, .altura = 520,
         .posicao = ui::Position::ScreenCenter, .teclasPrimeiro = true,
         .pecas = {PecaPeriodo("GrpPeriodo", "Período", 8, 4, EdtDataIni, EdtDataFin),
                   PecaRotulo("Centro de Custo", 266, 6, 110),
                   Peca(EdtCentroCusto, "EdtCentroCusto", {266, 24, 80}, {},
                        [](common::TMaskEdit& e) { e.SetEditMask("9.99.999;0;_"); }),
                   Peca(BtnConsCentro, "BtnConsCentro", {348, 24, 24}, "...",
                        [](ui::Button& b) { b.SetHint("Consultar Centro de Custo"); }),
                   PecaRotulo("Descrição", 376, 6, 80),
                   Peca(EdtDescricao, "EdtDescricao", {376, 24, 220}, {},
                        [](common::TEdit& e) { e.SetReadOnly(true); }),
                   PecaRotulo("Motivo", 8, 60, 80),
                   Peca(EdtMotivo, "EdtMotivo", {8, 76, 420}, {},
                        [](common::TEdit& e) {
                            e.SetMaxLength(50);
                            // Only evens out what is typed: the motive is searched whatever its
                            // case.
                            e.SetCharCase(ui::CharCase::UpperCase);
                        }),
                   PecaBotao(BtnConsultar, "BtnConsultar", "&Consultar", {604, 20, 100, 28}),
                   PecaBotao(BtnRelatorio, "BtnRelatorio", "Relatório", {712, 20, 100, 28},
                             [this] { BtnRelatorioClick(); }),
                   PecaGradeLinhas(DBGrid1, "DBGrid1", {8, 108, 804, 370},
                                   {{"DATA_MOVIMENTO", "Data", 80},
                                    {"CENTROCUSTO", "Centro de Custo", 240},
                                    {"MOTIVO", "Motivo", 340},
                                    {"VALOR", "Valor R$", 100, "#,0.00", ui::Alignment::RightJustify}})},
         .pesquisa = [this] { BtnConsultarClick(); },
         .enterComoTab = true,
         .escFecha = true,
         .formShow = true});
    // Any mark other than "D" gets the credit colour. The legend below repeats both values, so
    // change them together.
    DBGrid1->OnRowBackground = [](db::DataSet& d) -> std::optional<ui::TColor> {
        return d.FieldByName("DC").AsString() == "D" ? ui::TColor(0x9191FF) : ui::TColor(0xBBFFBB);
    };
    CriaLegenda(this, 8, 488, {{"PnlDebito", ui::TColor(0x9191FF), "Débito", 60},
                               {"PnlCredito", ui::TColor(0xBBFFBB), "Crédito", 60}});

    // A filter: any account, synthetic ones too. F2 on the description opens the lookup as well.
    centro_ = std::make_unique<common::CampoCodigo>(
        *EdtCentroCusto, *EdtDescricao,
        DefinicaoCentroCusto(this, db_, *EdtCentroCusto, {.tag = 13, .sinteticas = true}),
        BtnConsCentro);
    // After a lookup the focus goes on to the motive, past the read-only description.
    centro_->Definicao().focoAposConsulta = EdtMotivo;
    EdtDescricao->OnKeyDown = [this](ui::Component&, ui::Word& k, ui::ShiftState) {
        if (k == ui::VK_F2) {
            // Zeroed so the key counts as handled and goes no further.
            k = 0;
            AbreConsultaCentro();
        }
    };
    // Freed on closing when shown; a modal one belongs to its opener (often on its stack).
    OnClose = [this](ui::Component&, ui::CloseAction& a) { a = Modal() ? ui::CloseAction::Hide : ui::CloseAction::Free; };
    Criado();
}

// Each show puts both dates back to today, so the first search covers a single day unless the user
// changes them.
void TFrmConsLancCaixa::FormShow() {
    form_ui::Hoje({EdtDataIni, EdtDataFin});
}

void TFrmConsLancCaixa::AbreConsultaCentro() { centro_->AbreConsulta(); }

bool TFrmConsLancCaixa::EdtCentroCustoExit() { return centro_->Verifica(); }

// The mask's punctuation is stripped, so an edit text of "1.02.003" filters by "102003". An
// untouched mask leaves no digits, which means every cost centre.
FiltroConsCaixa TFrmConsLancCaixa::Filtro() const {
    return {EdtDataIni->Date(), EdtDataFin->Date(), SoDigitosDe(EdtCentroCusto->EditText()), EdtMotivo->Text()};
}

void TFrmConsLancCaixa::BtnConsultarClick() {
    std::vector<LinhaConsCaixa> lista;
    try {
        // Read into a local list first: when the read fails, the grid keeps the rows of the
        // previous search.
        lista = servico_.Lancamentos(Filtro());
    } catch (const std::exception& e) {
        ui::ShowMessage(e.what());
        return;
    }
    form_ui::EncheLista(LinhasConsulta(), ColunasCaixa(), lista);
}

void TFrmConsLancCaixa::BtnRelatorioClick() {
    try {
        // The filter is taken once, so the printed period is the one the rows were read with. The
        // rows come from a fresh read of the current inputs, not from the grid, and no earlier
        // search is needed.
        const auto f = Filtro();
        reports::Apresenta(PreparaRelLancamentoCaixa(servico_.Lancamentos(f), f.inicio, f.fim, nomeEmpresa_),
                           reports::SaidaRelatorio::Visualizar, "Relatório Movimento de Fluxo de Caixa");
    } catch (const std::exception& e) {
        ui::ShowMessage(e.what());
    }
}

}  // namespace backoffice::finance
