/*
 * Connects the invoice-report screen to its two results, the printed report and the text files.
 * Both paths read the screen through Opcoes, so the same period, company, grouping and program
 * flag apply to each. The report runs on the form's own query, while the export is given the
 * database.
 */
#include "backoffice/fiscal/rel_nf_form.h"

#include "backoffice/fiscal/export_nf.h"

#include <backoffice/purchases/form_helpers.h>
#include <common/control_builder.h>
#include <platform/sys/datetime.h>
#include <platform/ui/messages.h>

namespace backoffice::fiscal {

namespace db = platform::db;

// The base class is built first and takes ctx by move, so q_ has to get its transaction from
// Contexto() and not from the emptied parameter.
TFrmRelNF::TFrmRelNF(ui::Component* owner, db::Database& db, reports::ContextoRelatorio ctx, int codEmp)
    : TFrmSelecaoRelatorio(owner, std::move(ctx), reports::TeclaEsc::PorSair, reports::TeclaEnter::Nenhuma),
      db_(db), codEmp_(codEmp), q_(db, Contexto().transacao) {
    SetName("FrmRelNF");
    SetClientSize(420, 150);
    CheckEmp->SetVisible(false);
    CheckTransp = common::Cria<ui::CheckBox>(this, this, "CheckTransp", 276, 26, 200);
    CheckTransp->SetCaption("Agrupar por Transportadora");
    BitBtn1 = common::Cria<ui::Button>(this, this, "BitBtn1", 8, 72, 198, 28);
    BitBtn1->SetCaption("&Gerar TXT de notas e itens");
    BitBtn1->OnClick = [this](ui::Component&) { BitBtn1Click(); };
    purchases::detail::TambemAoMostrar(*this, [this] { FormShow(); });
    Termina("Relatório das Notas Fiscais", 110);
}

TFrmRelNF::~TFrmRelNF() { q_.Close(); }

void TFrmRelNF::FormShow() {
    purchases::detail::HojeNoPeriodo(EdtDataIni, EdtDataFin);
    EdtDataIni->SetFocus();
}

OpcoesRelNF TFrmRelNF::Opcoes() const {
    OpcoesRelNF o;
    o.inicio = EdtDataIni->Date();
    o.fim = EdtDataFin->Date();
    o.codEmp = codEmp_;
    o.porTransportadora = CheckTransp->Checked();
    o.programaNFe = ProgramaNFe;
    return o;
}

void TFrmRelNF::Executa(reports::SaidaRelatorio saida) {
    const OpcoesRelNF o = Opcoes();
    RelNF r = MontaRelNF(o);
    reports::ExecucaoRelatorio e;
    e.modelo = r.modelo;
    e.titulo = r.titulo;
    const bool agrupa = o.porTransportadora;
    // One template serves both layouts: the hook only shows or hides the carrier's group band. It
    // captures a plain bool, so it needs nothing from this function's locals.
    e.prepara = [agrupa](platform::report::Report& rep) {
        for (auto& b : rep.bands)
            if (b->name == "GrupoTransportadora") b->visible = agrupa;
    };
    reports::ExecutaRelatorio(Contexto(), q_, r.consulta, e, saida);
}

void TFrmRelNF::BitBtn1Click() {
    OpcoesExportNF o;
    const OpcoesRelNF r = Opcoes();
    o.inicio = r.inicio;
    o.fim = r.fim;
    o.codEmp = r.codEmp;
    o.porTransportadora = r.porTransportadora;
    o.programaNFe = r.programaNFe;
    // A folder set on the form wins; an empty one falls back to the program's export folder.
    o.pasta = PastaExportacao.empty() ? PastaExportacaoNF() : PastaExportacao;
    o.hoje = platform::sys::Date();
    BitBtn1->SetEnabled(false);
    try {
        const auto a = ExportaNotasTxt(db_, o);
        // The button is enabled again before any message, here and in the handler, so neither
        // outcome leaves it disabled.
        BitBtn1->SetEnabled(true);
        if (!a) ui::ShowMessage("Nehuma nota neste periodo!");
        else ui::ShowMessage("Arquivos gerados :\r" + a->notas + "\r" + a->itens);
    } catch (const std::exception& ex) {
        BitBtn1->SetEnabled(true);
        ui::ShowMessage(ex.what());
    }
}

}  // namespace backoffice::fiscal
