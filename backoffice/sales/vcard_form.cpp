/*
 * Shows the customers that match the ticked filters in a grid and exports those same rows to a
 * vCard file. A search turns the check boxes into a query and opens q_; the export then walks that
 * open query, so a search must come first and its result is what gets written. Both work on the
 * one transaction tr_, which stays usable between the clicks so that the grid can go on reading.
 * Errors end as messages in the two click handlers.
 */
#include "backoffice/sales/vcard_form.h"

#include "backoffice/sales/controles.h"
#include "backoffice/sales/eventos.h"
#include "backoffice/sales/mala_direta.h"
#include "backoffice/sales/nomes.h"

#include <common/control_builder.h>
#include <common/dialog.h>
#include <common/register_forms.h>
#include <platform/ui/dialogs.h>
#include <platform/ui/messages.h>

namespace backoffice::sales {

// The query is built on tr_, so tr_ must stay declared before q_ in the class: members are
// initialised in declaration order, not in the order of this list.
TFrmExportCli::TFrmExportCli(ui::Component* owner, platform::db::Database& db, std::string pasta)
    : common::TForm(owner), pasta_(std::move(pasta)), tr_(db), q_(db, tr_) {
    SetName("FrmExportCli");
    SetCaption("Exportar Cliente VCard");
    SetClientSize(760, 460);
    // The four boxes share one row and differ just in name, caption, left edge and width.
    auto marca = [this](const char* nome, const char* texto, int x, int w) {
        auto* c = ComTexto<ui::CheckBox>(this, this, nome, texto, x, 12, w);
        return c;
    };
    CheckTelefone = marca("CheckTelefone", "Contém Telefone/Celular", 8, 170);
    CheckEndereco = marca("CheckEndereco", "Contém Endereço", 184, 130);
    CheckEmail = marca("CheckEmail", "Contém Email", 320, 110);
    CheckCelular = marca("CheckCelular", "Somente Celular", 436, 120);
    BtnPesquisar = ComTexto<ui::Button>(this, this, "BtnPesquisar", "Pesquisar", 8, 40, 100, 28);
    BtnExportar = ComTexto<ui::Button>(this, this, "BtnExportar", "Exportar", 116, 40, 100, 28);
    BtnSair = ComTexto<ui::Button>(this, this, "BtnSair", "&Sair", 652, 40, 100, 28);
    // The data source ties q_ to the grid, so it has to exist before the grid is made.
    ds_ = FonteDe(this, q_);
    DBGrid1 = GradeDe(this, this, "DBGrid1", 8, 76, 744, 376, ds_);
    const std::pair<const char*, const char*> colunas[] = {
        {"NOME_CLI", "Nome"},       {"ENDRES_CLI", "Endereço"},     {"NUMRES_CLI", "Número"},
        {"BAIRES_CLI", "Bairro"},   {"CIDRES_CLI", "Cidade"},       {"ESTRES_CLI", "UF"},
        {"CELULAR_CLI", "Celular"}, {"TELRES_CLI", "Fone Res."},    {"TELCOM_CLI", "Fone Com."},
        {"EMAIL_CLI", "Email"},     {"ENDCOM_CLI", "End. Comercial"}, {"NUMCOM_CLI", "Número"},
        {"CIDCOM_CLI", "Cidade"},   {"ESTCOM_CLI", "UF"}};
    for (const auto& [campo, titulo] : colunas) DBGrid1->AddColumn(campo, titulo, 100);
    // Any phone or mobile makes "only a mobile" meaningless.
    CheckTelefone->OnClick = [this](ui::Component&) {
        // Ticking the phone box clears and disables the mobile-only box. Unticking it enables that
        // box again but doesn't restore an earlier tick.
        if (CheckTelefone->Checked()) CheckCelular->SetChecked(false);
        CheckCelular->SetEnabled(!CheckTelefone->Checked());
    };
    Cliques(this, {{BtnPesquisar, &TFrmExportCli::BtnPesquisarClick}, {BtnExportar, &TFrmExportCli::BtnExportarClick},
            {BtnSair, &TFrmExportCli::Close}});
    FechaAoSair(*this, tr_, {&q_});
    TeclasDeNavegacao(false, true);
    Criado();
}

TFrmExportCli::~TFrmExportCli() {
    // The grid and its source are dealt with before the query closes. After this body the members
    // go in reverse order, so q_ is destroyed while tr_ still exists.
    Solta(DBGrid1, ds_);
    q_.Close();
}

FiltrosExportCli TFrmExportCli::Filtros() const {
    // The values are matched by position to the fields of FiltrosExportCli. All four are bool, so
    // the compiler won't notice if either order changes.
    return {CheckTelefone->Checked(), CheckEndereco->Checked(), CheckEmail->Checked(), CheckCelular->Checked()};
}

void TFrmExportCli::BtnPesquisarClick() {
    if (!common::Acesso(kAcessoExportCli, "C")) return common::MostraSemPermissao();
    try {
        // The previous search left its transaction open through CommitRetaining. Ending it and
        // starting another lets the new search see what was committed since.
        if (tr_.InTransaction()) tr_.Commit();
        tr_.StartTransaction();
        q_.Close();
        q_.SetSQL(SqlExportCli(Filtros()));
        q_.Open();
        if (DBGrid1->CanFocus()) DBGrid1->SetFocus();
        // The empty result is noted here and reported after the commit, so the message box isn't
        // waiting while this step is still to be done.
        const bool vazio = q_.Eof();
        // Commits but keeps the transaction's context, so the cursor stays open and the grid can
        // fetch further rows.
        tr_.CommitRetaining();
        if (vazio) ui::ShowMessage("Nenhuma informação encontrada!");
    } catch (const std::exception& e) {
        if (tr_.InTransaction()) tr_.Rollback();
        ui::ShowMessage(e.what());
    }
}

// Exports the rows of the last search. Boxes ticked since then have no effect until the next
// search.
void TFrmExportCli::BtnExportarClick() {
    // Covers both a window where no search was made and a search that found nothing. Active is
    // tested first because IsEmpty is a question for an open query.
    if (!q_.Active() || q_.IsEmpty()) {
        ui::ShowMessage("Não há dados para serem exportados!");
        return;
    }
    ui::SaveDialog d(this);
    d.SetInitialDir(pasta_);
    d.SetFileName("Contatos");
    d.SetFilter("Arquivos vcf|.vcf");
    if (!d.Execute()) return;
    // The name rule is applied after the dialog, so the success message shows the name the file
    // really has.
    const std::string arquivo = NomeArquivoVcf(d.FileName());
    try {
        // This walks the query the grid is showing and leaves it on the first row. The right is
        // asked again inside, and a refusal gets its own handler ahead of the general one.
        ExportaVcard(q_, arquivo);
        common::MensagemDialogo("Arquivo gerado com sucesso: " + arquivo, "Exportação VCard", "INFO");
    } catch (const MalaSemPermissao&) {
        common::MostraSemPermissao();
    } catch (const std::exception& e) {
        ui::ShowMessage(e.what());
    }
}

}  // namespace backoffice::sales
