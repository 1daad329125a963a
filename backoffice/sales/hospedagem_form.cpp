#include "backoffice/sales/hospedagem_form.h"

#include "backoffice/sales/controles.h"
#include "backoffice/sales/eventos.h"
#include "backoffice/sales/modelo_relatorio.h"
#include "backoffice/sales/nomes.h"

#include <common/control_builder.h>
#include <common/dialog.h>
#include <common/register_forms.h>
#include <platform/report/engine.h>
#include <platform/report/template.h>
#include <platform/sys/datetime.h>
#include <platform/sys/format.h>
#include <platform/ui/messages.h>
#include <platform/util/text.h>

namespace backoffice::sales {

// `ctx` is moved into the base, so q_ must take its transaction from Contexto() and not from the
// parameter.
TFrmRelEstadia::TFrmRelEstadia(ui::Component* owner, db::Database& db, reports::ContextoRelatorio ctx, int codEmp,
                               std::function<ui::Form*()> consultaCliente)
    : TFrmSelecaoRelatorio(owner, std::move(ctx), reports::TeclaEsc::Fecha, reports::TeclaEnter::Proximo), db_(db),
      codEmp_(codEmp), q_(db, Contexto().transacao) {
    SetName("FrmRelEstadia");
    SetClientSize(560, 250);

    GrpCliente = ComTexto<ui::GroupBox>(this, this, "GrpCliente", "Cliente", 8, 8, 544, 56);
    EdtCodCli = Cria<common::TAlignedit>(this, GrpCliente, "EdtCodCli", 8, 22, 60);
    BtnConsCli = ComTexto<ui::Button>(this, GrpCliente, "BtnConsCli", "...", 70, 21, 28, 24);
    EdtNomeCli = Cria<common::TEdit>(this, GrpCliente, "EdtNomeCli", 102, 22, 280);
    EdtNomeCli->SetReadOnly(true);
    chkTodosClientes = ComTexto<ui::CheckBox>(this, GrpCliente, "chkTodosClientes", "Todos os Clientes", 392, 24, 146);

    GrpPeriodo->SetBounds(8, 70, 260, 70);
    CriaRotulo(this, GrpPeriodo, "Abertura", 10, 16);
    CriaRotulo(this, GrpPeriodo, "Fechamento", 140, 16);
    EdtDataIni->SetBounds(10, 34, 105, 22);
    EdtDataFin->SetBounds(140, 34, 105, 22);
    LblA->SetVisible(false);
    rgOrdenacao = ComTexto<ui::RadioGroup>(this, this, "rgOrdenacao", "Ordenação ", 276, 70, 276, 70);
    rgOrdenacao->Items().Add("Data Abertura");
    rgOrdenacao->Items().Add("Data Fechamento");
    rgOrdenacao->SetItemIndex(0);
    CheckEmp->SetBounds(8, 148, 180, 20);

    GrpQuarto = ComTexto<ui::GroupBox>(this, this, "GrpQuarto", "Quarto", 196, 144, 356, 52);
    cbQuarto = Cria<common::TComboBox>(this, GrpQuarto, "cbQuarto", 8, 20, 160);
    cbQuarto->SetStyle(ui::ComboStyle::DropDownList);
    chkTodosQuartos = ComTexto<ui::CheckBox>(this, GrpQuarto, "chkTodosQuartos", "Todos os Quartos", 180, 22, 160);

    {
        common::DefinicaoCampoCodigo d;
        d.busca = common::MantendoCodigo(common::BuscaNaTabela(db, "cliente", "cod_cli", "nome_cli"));
        d.mensagem = "Cliente não Cadastrado";
        d.consulta = "FrmConsCli";
        d.tag = 47;
        d.criaConsulta = std::move(consultaCliente);
        d.focoAposConsulta = BtnVis;
        // True while the form is closing or BtnSair has the focus.
        d.semVerificar = [this] { return Fechando() || BtnSair->Focused(); };
        cliente_ = std::make_unique<common::CampoCodigo>(*EdtCodCli, *EdtNomeCli, std::move(d), BtnConsCli);
    }
    EdtCodCli->OnEnter = [this](ui::Component&) { EdtCodCli->SelectAll(); };
    // Clearing goes through cliente_ so that code and name empty together; the focus moves only
    // after the field is enabled again, as a disabled control can't take it.
    chkTodosClientes->OnClick = [this](ui::Component&) {
        const bool todos = chkTodosClientes->Checked();
        if (todos) cliente_->Limpa();
        EdtCodCli->SetEnabled(!todos);
        EdtNomeCli->SetEnabled(!todos);
        BtnConsCli->SetEnabled(!todos);
        if (!todos && EdtCodCli->CanFocus()) EdtCodCli->SetFocus();
    };
    // Index -1 leaves no room chosen. Unticking proposes the first room, unless the list is empty.
    chkTodosQuartos->OnClick = [this](ui::Component&) {
        const bool todos = chkTodosQuartos->Checked();
        cbQuarto->SetEnabled(!todos);
        if (todos) {
            cbQuarto->SetItemIndex(-1);
            return;
        }
        if (cbQuarto->Items().Count() > 0) cbQuarto->SetItemIndex(0);
        if (cbQuarto->CanFocus()) cbQuarto->SetFocus();
    };
    ConsultaNaTecla(*this, cliente_);
    // The handler already set is kept and runs first, so FormShow adds to it and has the last word
    // on the dates.
    auto mostra = OnShow;
    OnShow = [this, mostra](ui::Component& c) {
        if (mostra) mostra(c);
        FormShow();
    };
    // A failed room query only shows its message: the window still opens, with an empty room list,
    // and can report on all rooms.
    try {
        for (const auto& q : QuartosDoRelEstadia(db_)) cbQuarto->Items().Add(q);
    } catch (const std::exception& e) {
        ui::ShowMessage(e.what());
    }
    Termina("Relatório de Estadia", 210);
}

TFrmRelEstadia::~TFrmRelEstadia() {
    cliente_.reset();
    q_.Close();
}

// Each showing starts at today with both filters open, so an earlier customer or room doesn't
// carry over; rgOrdenacao is left as it was.
void TFrmRelEstadia::FormShow() {
    EdtDataIni->SetDate(platform::sys::Date());
    EdtDataFin->SetDate(platform::sys::Date());
    chkTodosClientes->SetChecked(true);
    chkTodosQuartos->SetChecked(true);
    if (EdtDataIni->CanFocus()) EdtDataIni->SetFocus();
}

OpcoesRelEstadia TFrmRelEstadia::Opcoes() const {
    OpcoesRelEstadia o;
    o.inicio = EdtDataIni->Date();
    o.fim = EdtDataFin->Date();
    o.codEmp = codEmp_;
    o.todasEmpresas = CheckEmp->Checked();
    o.codUsu = Contexto().codUsu;
    o.codCli = chkTodosClientes->Checked() ? 0 : cliente_->Inteiro();
    o.quarto = chkTodosQuartos->Checked() ? std::string() : platform::util::Trim(cbQuarto->Text());
    o.ordem = rgOrdenacao->ItemIndex() == 1 ? OrdemEstadia::Fechamento : OrdemEstadia::Abertura;
    return o;
}

void TFrmRelEstadia::Executa(reports::SaidaRelatorio saida) {
    if (!common::Acesso(kAcessoRelEstadia, "C")) return common::MostraSemPermissao();
    // No code typed means every customer; ticking the box makes the window show what is about to
    // be printed.
    if (!chkTodosClientes->Checked() && cliente_->Texto().empty()) chkTodosClientes->SetChecked(true);
    auto modelo = ModeloRelatorio("Hotel/", "EstadiaHotel.fr3");
    if (!modelo) return;
    rp::Report& r = *modelo;
    // Read once, so the query and the period, room and customer printed in the heading agree.
    const OpcoesRelEstadia o = Opcoes();
    RodaRelatorio(Contexto().transacao, [&] {
        MontaRelEstadia(o).Aplica(q_);
        q_.Open();
        r.bindDataSet("ESTADIA", q_);
        r.setVariable("EMPRESA", Contexto().nomeEmpresa);
        r.setVariable("DATAINI", platform::sys::FormatDateTime("dd/mm/yyyy", o.inicio));
        r.setVariable("DATAFIM", platform::sys::FormatDateTime("dd/mm/yyyy", o.fim));
        r.setVariable("QUARTO", o.quarto.empty() ? std::string("Todos") : o.quarto);
        r.setVariable("CLIENTE", o.codCli ? std::to_string(o.codCli) + " - " + EdtNomeCli->Text() : "Todos");
        // The pages are prepared while q_ is still open, since the engine reads its rows from it.
        auto paginas = rp::prepare(r);
        reports::Apresenta(paginas, saida, "Relatório de Estadia");
    });
    q_.Close();
}

}  // namespace backoffice::sales
