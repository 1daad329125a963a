#include "backoffice/company_form.h"

#include "backoffice/login_form.h"
#include "backoffice/main_form.h"
#include "backoffice/nfe_setup.h"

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
    l->SetCaption("Mirvanel");
    l->SetBounds(x, y, w, h);
    return l;
}

TFrmSelEmp::TFrmSelEmp(ui::Component* owner, TDM& dm) : TForm(owner), dm_(dm) {
    SetName("FrmSelEmp");
    SetCaption("Selecionar Empresa");
    SetBorderStyle(ui::BorderStyle::Single);
    SetPosition(ui::Position::DesktopCenter);
    SetKeyPreview(true);
    SetClientSize(460, 300);
    QEmp.AddFieldDef("COD_EMP", platform::db::DataType::Integer);
    QEmp.AddFieldDef("RAZAO_EMP", platform::db::DataType::String, 60);
    DSEmp = new ui::DataSource(this);
    DSEmp->SetDataSet(&QEmp);

    Panel1 = new ui::Panel(this);
    Panel1->SetName("Panel1");
    Panel1->SetParent(this);
    Panel1->SetAlign(ui::Align::Client);
    LTitulo = TituloDoPrograma(this, Panel1, 14, 12, 10, 300, 28);
    DBGrid1 = new ui::DBGrid(this);
    DBGrid1->SetName("DBGrid1");
    DBGrid1->SetParent(Panel1);
    DBGrid1->SetBounds(12, 44, 436, 170);
    auto& col = DBGrid1->AddColumn("RAZAO_EMP", "Razão Social", 410);
    (void)col;
    DBGrid1->SetDataSource(DSEmp);
    BtnOk = new ui::Button(this);
    BtnOk->SetName("BtnOk");
    BtnOk->SetParent(Panel1);
    BtnOk->SetCaption("&Entrar");
    BtnOk->SetBounds(262, 226, 90, 30);
    BtnSair = new ui::Button(this);
    BtnSair->SetName("BtnSair");
    BtnSair->SetParent(Panel1);
    BtnSair->SetCaption("&Sair");
    BtnSair->SetBounds(358, 226, 90, 30);
    StatusBar1 = new ui::StatusBar(this);
    StatusBar1->SetParent(this);
    StatusBar1->SetAlign(ui::Align::Bottom);
    StatusBar1->SetSimpleText("Selecione a empresa desejada");

    BtnOk->OnClick = [this](ui::Component&) { BtnOkClick(); };
    DBGrid1->OnDblClick = [this](ui::Component&) { BtnOkClick(); };
    BtnSair->OnClick = [this](ui::Component&) { BtnSairClick(); };
    OnShow = [this](ui::Component&) {
        podeFechar_ = false;
        BuscaEmpresas();
    };
    OnKeyDown = [this](ui::Component&, ui::Word& key, ui::ShiftState) {
        if (key == ui::VK_ESCAPE) {
            key = 0;
            BtnSairClick();
        }
    };
    // Enter on the list chooses the company shown, as a double click does (the
    // focus first moving to "Entrar" asked for a second Enter).
    OnKeyPress = [this](ui::Component&, char32_t& key) {
        if (key == 13 && ActiveControl() == DBGrid1) {
            key = 0;
            BtnOkClick();
        }
    };
    OnCloseQuery = [this](ui::Component&, bool& pode) { pode = podeFechar_; };
    Criado();
}

TFrmSelEmp::~TFrmSelEmp() { DSEmp->SetDataSet(nullptr); }

void TFrmSelEmp::BuscaEmpresas() {
    empresas_ = EmpresasDoUsuario(dm_);
    QEmp.Close();
    QEmp.CreateDataSet();
    for (const auto& e : empresas_) {
        QEmp.Append();
        QEmp.FieldByName("COD_EMP").SetAsInteger(e.codigo);
        QEmp.FieldByName("RAZAO_EMP").SetAsString(e.razao);
        QEmp.Post();
    }
    QEmp.First();
    BtnOk->SetEnabled(!empresas_.empty());
    if (DBGrid1->CanFocus()) DBGrid1->SetFocus();
}

void TFrmSelEmp::BtnOkClick() {
    if (QEmp.IsEmpty()) return;
    const int cod = QEmp.FieldByName("COD_EMP").AsInteger();
    for (const auto& e : empresas_) {
        if (e.codigo != cod) continue;
        const std::string aviso = EscolheEmpresa(dm_, e);
        if (FrmMenu()) FrmMenu()->StatusBar1->SetPanelText(3, e.razao);
        if (!aviso.empty()) ui::ShowMessage(aviso);
        if (DMFiscal() && !DMFiscal()->ConfiguraNFe()) ui::ShowMessage("Erro ao buscar os parâmetros");
        break;
    }
    podeFechar_ = true;
    Close();
}

void TFrmSelEmp::BtnSairClick() {
    podeFechar_ = true;
    if (dm_.Conectado() && dm_.IBTransaction().InTransaction()) dm_.IBTransaction().Commit();
    if (Tag() == 0) EncerraPrograma();
    Close();
}

}  // namespace backoffice
