/*
 * Shows the user's companies in a grid and passes the chosen one to Entrada. Each showing reloads
 * them: empresas_ keeps the full records, while QEmp holds only code and name for the grid, and
 * BtnOkClick uses the current row's code to find the full record again. Closing is refused until
 * one of the two button handlers sets podeFechar_, so Esc is routed through Sair.
 */
#include "backoffice/company_form.h"

#include "backoffice/login_form.h"
#include "backoffice/main_form.h"

#include <common/grid_builder.h>
#include <common/lista_memoria.h>

#include <platform/ui/messages.h>

namespace backoffice {

namespace ui = platform::ui;

ui::Label* TituloDoPrograma(ui::Component* dono, ui::Control* pai, int tamanho, int x, int y, int w, int h) {
    auto* l = new ui::Label(dono);
    l->SetParent(pai);
    ui::Font fonte;
    fonte.size = tamanho;
    fonte.bold = true;
    fonte.color = ui::RGB(40, 70, 120);
    l->SetFont(fonte);
    // The caption sizes the label in its font; the bounds then set the size.
    l->SetCaption("Mirvanel");
    l->SetBounds(x, y, w, h);
    return l;
}

TFrmSelEmp::TFrmSelEmp(ui::Component* owner, Entrada& entrada) : TForm(owner), entrada_(entrada) {
    common::Janela(*this, "FrmSelEmp", "Selecionar Empresa", 460, 300);
    SetBorderStyle(ui::BorderStyle::Single);
    SetPosition(ui::Position::DesktopCenter);
    QEmp.AddFieldDef("COD_EMP", platform::db::DataType::Integer);
    QEmp.AddFieldDef("RAZAO_EMP", platform::db::DataType::String, 60);
    DSEmp = common::FonteDe(this, QEmp);

    Panel1 = common::Cria<ui::Panel>(this, this, "Panel1", 0, 0, 0);
    Panel1->SetAlign(ui::Align::Client);
    LTitulo = TituloDoPrograma(this, Panel1, 14, 12, 10, 300, 28);
    DBGrid1 = common::Cria<ui::DBGrid>(this, Panel1, "DBGrid1", 12, 44, 436, 170);
    DBGrid1->AddColumn("RAZAO_EMP", "Razão Social", 410);
    DBGrid1->SetDataSource(DSEmp);
    BtnOk = common::CriaBotao(this, Panel1, "BtnOk", "&Entrar", 262, 226, 90, 30, [this] { BtnOkClick(); });
    BtnSair = common::CriaBotao(this, Panel1, "BtnSair", "&Sair", 358, 226, 90, 30, [this] { BtnSairClick(); });
    StatusBar1 = new ui::StatusBar(this);
    StatusBar1->SetName("StatusBar1");
    StatusBar1->SetParent(this);
    StatusBar1->SetAlign(ui::Align::Bottom);
    StatusBar1->SetSimpleText("Selecione a empresa desejada");

    DBGrid1->OnDblClick = [this](ui::Component&) { BtnOkClick(); };
    OnShow = [this](ui::Component&) {
        // Withdraws the permission left by an earlier showing of the same form.
        podeFechar_ = false;
        BuscaEmpresas();
    };
    OnKeyDown = [this](ui::Component&, ui::Word& key, ui::ShiftState) {
        if (key == ui::VK_ESCAPE) {
            key = 0;
            BtnSairClick();
        }
    };
    // Enter moves on: from the list to "Entrar", which a second Enter presses.
    TeclasDeNavegacao(true, false, true);
    OnCloseQuery = [this](ui::Component&, bool& pode) { pode = podeFechar_; };
    Criado();
}

// QEmp is a member and is destroyed before the base class, so the grid and its source let go of it
// first.
TFrmSelEmp::~TFrmSelEmp() { common::SoltaDados(DBGrid1, DSEmp); }

void TFrmSelEmp::BuscaEmpresas() {
    empresas_ = entrada_.Empresas();
    QEmp.Close();
    QEmp.CreateDataSet();
    for (const auto& e : empresas_) common::AcrescentaLinha(QEmp, {{"COD_EMP", e.codigo}, {"RAZAO_EMP", e.razao}});
    QEmp.First();
    // With no company to choose, only Sair is left.
    BtnOk->SetEnabled(!empresas_.empty());
    if (DBGrid1->CanFocus()) DBGrid1->SetFocus();
}

void TFrmSelEmp::BtnOkClick() {
    // The grid's double click also arrives here, and the disabled button does not stop it.
    if (QEmp.IsEmpty()) return;
    const int cod = QEmp.FieldByName("COD_EMP").AsInteger();
    for (const auto& e : empresas_) {
        if (e.codigo != cod) continue;
        // A warning from here or a failed ConfiguraNFe below is only shown: the company stays
        // chosen and the form still closes.
        const std::string aviso = entrada_.EscolheEmpresa(e);
        if (FrmMenu()) FrmMenu()->StatusBar1->SetPanelText(3, e.razao);
        if (!aviso.empty()) ui::ShowMessage(aviso);
        if (!entrada_.ConfiguraNFe()) ui::ShowMessage("Erro ao buscar os parâmetros");
        break;
    }
    podeFechar_ = true;
    Close();
}

void TFrmSelEmp::BtnSairClick() {
    podeFechar_ = true;
    // In EntradaDoModulo, false means that an open transaction is committed and the connection
    // stays open.
    entrada_.Conclui(false);
    if (Tag() == 0) EncerraPrograma();
    Close();
}

}  // namespace backoffice
