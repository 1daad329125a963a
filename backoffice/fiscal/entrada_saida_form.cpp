/*
 * Builds the dialog for month, year and document kinds and turns the choice into a previewed
 * report. A click on the view button reads the controls into an options struct, normalises it,
 * opens two queries and binds them to the loaded template. Both queries belong to the form and run
 * in the transaction of the report context. They have to stay open until the report has been
 * prepared and shown, after which the transaction is committed and they are closed.
 */
#include "backoffice/fiscal/entrada_saida_form.h"

#include <common/control_builder.h>
#include <common/dialog.h>
#include <platform/report/engine.h>
#include <platform/report/template.h>
#include <platform/sys/datetime.h>
#include <platform/sys/paths.h>

namespace backoffice::fiscal {

namespace db = platform::db;
namespace rp = platform::report;
using common::Cria;

// The queries take ctx_.transacao, so ctx_ has to stay declared before them in the class: members
// are initialised in declaration order.
TFrmRelEntradaSaida::TFrmRelEntradaSaida(ui::Component* owner, db::Database& db, reports::ContextoRelatorio ctx,
                                         int codEmp)
    : TForm(owner), ctx_(std::move(ctx)), codEmp_(codEmp), qVendas_(db, ctx_.transacao), qFormas_(db, ctx_.transacao) {
    SetName("FrmRelEntradaSaida");
    SetCaption("Registro de Entrada e Saída");
    SetBorderStyle(ui::BorderStyle::Dialog);
    SetPosition(ui::Position::ScreenCenter);
    SetClientSize(400, 170);
    SetKeyPreview(true);
    GrpEspecie = Cria<ui::GroupBox>(this, this, "GrpEspecie", 8, 8, 180, 110);
    GrpEspecie->SetCaption("Espécie de Documento ");
    chkNF = Cria<ui::CheckBox>(this, GrpEspecie, "chkNF", 10, 22, 160);
    chkNF->SetCaption("Nota Fiscal");
    chkNFCE = Cria<ui::CheckBox>(this, GrpEspecie, "chkNFCE", 10, 50, 160);
    chkNFCE->SetCaption("NFCe");
    chkEspelhoNFCE = Cria<ui::CheckBox>(this, GrpEspecie, "chkEspelhoNFCE", 10, 78, 160);
    chkEspelhoNFCE->SetCaption("Orçamento");
    GrpMesAno = Cria<ui::GroupBox>(this, this, "GrpMesAno", 196, 8, 196, 110);
    GrpMesAno->SetCaption("Mês / Ano ");
    cbMes = Cria<common::TComboBox>(this, GrpMesAno, "cbMes", 10, 26, 176);
    cbMes->SetStyle(ui::ComboStyle::DropDownList);
    for (const char* m : kMesesEntradaSaida) cbMes->Items().Add(m);
    cbAno = Cria<common::TComboBox>(this, GrpMesAno, "cbAno", 10, 62, 176);
    cbAno->SetStyle(ui::ComboStyle::DropDownList);
    for (int a = 2015; a <= 2500; ++a) cbAno->Items().Add(std::to_string(a));
    int ano = 0, mes = 0, dia = 0;
    platform::sys::DecodeDate(platform::sys::Date(), ano, mes, dia);
    cbMes->SetItemIndex(mes - 1);
    // The list position is the year minus 2015, so 2024 is item 9, and Opcoes adds the 2015 back.
    // A clock outside the list falls to its first year.
    cbAno->SetItemIndex(ano >= 2015 && ano <= 2500 ? ano - 2015 : 0);
    BtnVis = Cria<ui::Button>(this, this, "BtnVis", 8, 130, 110, 30);
    BtnVis->SetCaption("Visualizar");
    BtnVis->OnClick = [this](ui::Component&) { BtnVisClick(); };
    BtnSair = Cria<ui::Button>(this, this, "BtnSair", 282, 130, 110, 30);
    BtnSair->SetCaption("Sair");
    BtnSair->OnClick = [this](ui::Component&) { Close(); };
    // Enter moves to the next control; zeroing the key keeps it from being processed further.
    OnKeyPress = [this](ui::Component&, char32_t& k) {
        if (k != 13) return;
        k = 0;
        SelectNext(ActiveControl());
    };
    OnKeyDown = [this](ui::Component&, ui::Word& k, ui::ShiftState) {
        if (k != ui::VK_ESCAPE) return;
        k = 0;
        Close();
    };
    OnShow = [this](ui::Component&) { FormShow(); };
    // A click that raised midway can leave the transaction open, so closing the form ends it after
    // the queries are closed.
    OnClose = [this](ui::Component&, ui::CloseAction&) {
        qVendas_.Close();
        qFormas_.Close();
        if (ctx_.transacao.InTransaction()) ctx_.transacao.Commit();
    };
    Criado();
}

// Covers a form destroyed without passing through OnClose; the transaction is not touched here.
TFrmRelEntradaSaida::~TFrmRelEntradaSaida() {
    qVendas_.Close();
    qFormas_.Close();
}

void TFrmRelEntradaSaida::FormShow() {
    chkEspelhoNFCE->SetChecked(false);
    chkNF->SetChecked(true);
    chkNFCE->SetChecked(true);
}

// Counts on both lists having a selection, which the constructor makes: with none, index -1 would
// read as month 0 of 2014.
OpcoesEntradaSaida TFrmRelEntradaSaida::Opcoes() const {
    OpcoesEntradaSaida o;
    o.mes = cbMes->ItemIndex() + 1;
    o.ano = 2015 + cbAno->ItemIndex();
    o.nfce = chkNFCE->Checked();
    o.notaFiscal = chkNF->Checked();
    o.orcamento = chkEspelhoNFCE->Checked();
    o.codEmp = codEmp_;
    return o;
}

void TFrmRelEntradaSaida::BtnVisClick() {
    const std::string modelo = platform::sys::IncludeTrailingPathDelimiter(platform::sys::ProgramFolder()) +
                               "Report/Entrada_Saida.fr3";
    if (!platform::sys::FileExists(modelo)) {
        common::MensagemDialogo("Arquivo Entrada_Saida.fr3 não encontrado!");
        return;
    }
    // Loaded before the transaction starts, so a template that fails to load leaves no transaction
    // behind.
    rp::Report r = rp::loadTemplate(modelo);
    const OpcoesEntradaSaida antes = Opcoes();
    const OpcoesEntradaSaida o = NormalizaEspecies(antes);
    // NFC-e going from ticked to unticked can only come from the all-ticked case, so this one test
    // is enough to clear the three boxes and show the user what was applied.
    if (!o.nfce && antes.nfce) {
        chkNF->SetChecked(false);
        chkNFCE->SetChecked(false);
        chkEspelhoNFCE->SetChecked(false);
    }
    auto& tr = ctx_.transacao;
    // Ends a transaction still open from earlier, so that both queries of this report read in a
    // new one.
    if (tr.InTransaction()) tr.Commit();
    tr.StartTransaction();
    AbreEntradaSaida(qVendas_, qFormas_, o);
    const VariaveisEntradaSaida v = VariaveisEntradaSaidaDe(o);
    r.bindDataSet("VENDAS", qVendas_);
    r.bindDataSet("FORMAS", qFormas_);
    r.setVariable("EMPRESA", ctx_.nomeEmpresa);
    r.setVariable("MES", cbMes->Text());
    r.setVariable("ANO", cbAno->Text());
    r.setVariable("DOCUMENTO", v.documento);
    r.setVariable("LEGENDA", v.legenda);
    const rp::PreparedReport p = rp::prepare(r);
    reports::Apresenta(p, reports::SaidaRelatorio::Visualizar, "Registro de Entrada e Saída");
    if (tr.InTransaction()) tr.Commit();
    qVendas_.Close();
    qFormas_.Close();
}

}  // namespace backoffice::fiscal
