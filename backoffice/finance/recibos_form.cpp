// The receipt screen's printouts: the 40-column receipt, the statements
// (40 columns, page, and the NF-e program's matrix one) and where matrix
// printouts go.
#include "backoffice/finance/extratos.h"
#include "backoffice/finance/receber_form.h"

#include <common/control_builder.h>
#include <common/dialog.h>
#include <common/matrix_printer.h>
#include <common/saida_matricial_form.h>
#include <platform/report/engine.h>
#include <platform/report/preview/previewform.h>
#include <platform/sys/datetime.h>
#include <platform/sys/format.h>
#include <platform/ui/messages.h>
#include <platform/util/text.h>

#include <algorithm>
#include <set>

namespace backoffice::finance {

using platform::util::Trim;

// Walks the whole received dataset and copies each row into plain structs, so callers can total or
// print without touching the cursor again. A closed dataset gives an empty list, not an error.
std::vector<ParcelaRecebida> TFrmContasRecRec::LinhasRecebidas() {
    std::vector<ParcelaRecebida> linhas;
    if (!recebidas_.Active()) return linhas;
    const std::size_t posicao = recebidas_.RecNo();
    for (recebidas_.First(); !recebidas_.Eof(); recebidas_.Next())
        linhas.push_back({recebidas_.FieldByName("COD_CTR").AsInteger(), recebidas_.FieldByName("SEQUENCIA_CTR").AsInteger(),
                          recebidas_.FieldByName("VENCTO_CTR").AsDateTime(), recebidas_.FieldByName("VALOR_CTR").AsCurrency(),
                          recebidas_.FieldByName("ACRESCIMO_RECEBIDO_CTR").AsCurrency(),
                          recebidas_.FieldByName("VLRPAGO_CTR").AsCurrency()});
    // The loop leaves the dataset at its end, and the screen reads the same dataset, so the row
    // that was current is selected again. A saved position of 0 means there is no row to go back
    // to.
    if (posicao > 0) recebidas_.SetRecNo(posicao);
    return linhas;
}

// The receipt total is the sum of the paid amounts of every listed row, not of the original
// values: rows paid 100.00 and 50.50 print 150.50. A customer that is not found only leaves the
// CPF blank.
void TFrmContasRecRec::Recibo40() {
    try {
        const auto cliente = LeClienteExtrato(db_, campoCliente_->Inteiro());
        DadosRecibo40 d;
        d.empresa = servico_.EmpresaDoRecibo().first;
        d.recebimento = platform::sys::FormatDateTime("dd/mm/yyyy", platform::sys::Date());
        d.cliente = EdtNomeCli->Text();
        d.cpf = cliente ? cliente->cpf : "";
        Currency total;
        for (const auto& l : LinhasRecebidas()) total += l.pago;
        d.valor = platform::sys::FormatCurr(",#0.00", total);
        // The report receives a pointer to this local query, so query and transaction must stay
        // alive and open until the pages are prepared.
        platform::db::Transaction tr(db_);
        platform::db::Query pendentes(db_, tr);
        if (parametros_.imprimePendentes) {
            BuscaParcelasPendentes(pendentes, campoCliente_->Inteiro());
            d.pendentes = &pendentes;
        }
        auto r = MontaRecibo40(d, recebidas_);
        auto paginas = platform::report::prepare(r);
        // By now the pages hold the data, so the query is closed and the transaction ended before
        // the preview opens instead of staying open behind it.
        pendentes.Close();
        if (tr.InTransaction()) tr.Commit();
        platform::report::showPreview(paginas);
    } catch (const std::exception& e) {
        common::MensagemDialogo(e.what(), "", "INFO");
    }
}

void TFrmContasRecRec::BtnExtClick() {
    // The statement prints the totals: they are finished first.
    if (soma_->Termina() && !BtnExt->Enabled()) return;
    if (!aReceber_.Active() || campoCliente_->Inteiro() <= 0) return;
    if (nfe_) return ExtratoMatriz();
    // No is the default button, so a plain Enter gives the page layout.
    const bool quarenta = ui::MessageBox("Imprimir em 40 colunas?", "Tipo de Coluna",
                                         ui::MB_YESNO | ui::MB_ICONQUESTION | ui::MB_DEFBUTTON2) == ui::IDYES;
    // A read failure is swallowed here and leaves the customer empty, so it ends in the same
    // message as a customer that does not exist.
    std::optional<ClienteExtrato> cliente;
    try {
        cliente = LeClienteExtrato(db_, campoCliente_->Inteiro());
    } catch (const std::exception&) {
    }
    if (!cliente) return ui::ShowMessage("Erro ao buscar dados do cliente");
    try {
        auto r = quarenta ? MontaExtrato40(*cliente, aReceber_)
                          : MontaExtratoPagina(servico_.EmpresaDoRecibo().first, *cliente, totais_.vencido,
                                               totais_.vencer, aReceber_);
        auto paginas = platform::report::prepare(r);
        // The report was built on the screen's own dataset, so the cursor is put back on the first
        // row.
        aReceber_.First();
        platform::report::showPreview(paginas);
    } catch (const std::exception& e) {
        common::MensagemDialogo(e.what(), "", "INFO");
    }
}

// Yes prints only the rows selected in the grid, No prints all of them and Cancel leaves before
// anything is read.
void TFrmContasRecRec::ExtratoMatriz() {
    const int resposta = ui::MessageBox("Impressão da(s) Nota(s) Selecionadas?", "Atenção",
                                        ui::MB_YESNOCANCEL | ui::MB_ICONQUESTION);
    if (resposta == ui::IDCANCEL) return;
    std::set<int> marcadas;
    if (resposta == ui::IDYES) {
        const auto sel = DBGridARec->SelectedRows();
        marcadas.insert(sel.begin(), sel.end());
    }
    finance::ExtratoMatriz e;
    e.data = platform::sys::Date();
    e.codCli = campoCliente_->Inteiro();
    e.cliente = EdtNomeCli->Text();
    e.linhasFinal = parametros_.linhasFinal;
    // Counts rows from 0 in dataset order to match the grid's selection. It advances in the loop
    // header, so skipped rows count too: a selection of 0 and 2 prints the first and third rows.
    int i = 0;
    for (aReceber_.First(); !aReceber_.Eof(); aReceber_.Next(), ++i) {
        if (resposta == ui::IDYES && !marcadas.count(i)) continue;
        auto c = [this](const char* n) { return aReceber_.FieldByName(n).AsCurrency(); };
        e.linhas.push_back({aReceber_.FieldByName("COD_CTR").AsInteger(), aReceber_.FieldByName("SEQUENCIA_CTR").AsInteger(),
                            aReceber_.FieldByName("VENCTO_CTR").AsDateTime(), aReceber_.FieldByName("DIAS").AsInteger(),
                            c("VALOR_CTR"), c("DEVOLUCAO_CTR"), c("ACRESCIMO"), c("TOTAL")});
    }
    aReceber_.First();
    try {
        const auto m = MontaExtratoMatriz(e);
        extratoMatriz_ = m.Texto();
        // The statement always shows in the preview first.
        common::PreviaMatricial(this, "Extrato", m, common::LeSaidaMatricial().porta, false);
    } catch (const std::exception& ex) {
        ui::ShowMessage(ex.what());
    }
}

}  // namespace backoffice::finance
