#include "pos/forms/sel_emp.h"

#include <common/shell_steps.h>

#include <platform/ui/application.h>
#include <platform/util/text.h>

namespace pos {

namespace ui = platform::ui;

TFrmSelEmp::TFrmSelEmp(ui::Component* owner, TDM& dm) : TForm(owner), dm_(dm) {
    SetName("FrmSelEmp");
    SetCaption("Selecionar Empresa");
    SetPosition(ui::Position::ScreenCenter);
    SetClientSize(420, 260);
    SetKeyPreview(true);
    QEmp.AddFieldDef("COD_EMP", platform::db::DataType::Integer);
    QEmp.AddFieldDef("RAZAO_EMP", platform::db::DataType::String, 60);
    ds_ = new ui::DataSource(this);
    ds_->SetDataSet(&QEmp);
    DBGrid1 = new ui::DBGrid(this);
    DBGrid1->SetParent(this);
    DBGrid1->SetName("DBGrid1");
    DBGrid1->SetBounds(8, 8, 404, 180);
    DBGrid1->AddColumn("COD_EMP", "Código", 60);
    DBGrid1->AddColumn("RAZAO_EMP", "Empresa", 320);
    DBGrid1->SetDataSource(ds_);
    BtnOk = new ui::Button(this);
    BtnOk->SetParent(this);
    BtnOk->SetName("BtnOk");
    BtnOk->SetCaption("&OK");
    BtnOk->SetBounds(226, 196, 90, 28);
    BtnSair = new ui::Button(this);
    BtnSair->SetParent(this);
    BtnSair->SetName("BtnSair");
    BtnSair->SetCaption("&Sair");
    BtnSair->SetBounds(322, 196, 90, 28);
    StatusBar1 = new ui::StatusBar(this);
    StatusBar1->SetParent(this);
    StatusBar1->SetName("StatusBar1");
    StatusBar1->SetAlign(ui::Align::Bottom);
    StatusBar1->SetSimpleText("Selecione a empresa desejada");

    BtnOk->OnClick = [this](ui::Component&) { BtnOkClick(); };
    BtnSair->OnClick = [this](ui::Component&) { BtnSairClick(); };
    OnKeyPress = [this](ui::Component&, char32_t& k) {
        if (k == U'\r') {
            k = 0;
            SelectNext(ActiveControl(), true, true);
        }
    };
    OnShow = [this](ui::Component&) { FormShow(); };
    OnCloseQuery = [this](ui::Component&, bool& pode) { pode = PodeFechar; };
    Criado();
}

TFrmSelEmp::~TFrmSelEmp() { ds_->SetDataSet(nullptr); }

void TFrmSelEmp::FormShow() {
    PodeFechar = false;
    QEmp.Close();
    QEmp.CreateDataSet();
    for (const auto& e : common::CompaniesOfUser(dm_.IBDatabaseServer(), dm_.sessao.CodUsu)) {
        QEmp.Append();
        QEmp.FieldByName("COD_EMP").SetAsInteger(e.code);
        QEmp.FieldByName("RAZAO_EMP").SetAsString(e.name);
        QEmp.Post();
    }
    QEmp.First();
    BtnOk->SetEnabled(!QEmp.IsEmpty());
    DBGrid1->SetFocus();
}

void TFrmSelEmp::BtnOkClick() {
    if (QEmp.IsEmpty()) return;
    dm_.sessao.CodEmp = QEmp.FieldByName("COD_EMP").AsInteger();
    dm_.sessao.RazaoEmp = QEmp.FieldByName("RAZAO_EMP").AsString();
    PodeFechar = true;
    dm_.sessao.REST_TIPO =
        platform::util::Trim(dm_.RetornaStringTabela("REST_TIPO", "PARAMETROS", "COD_EMP", dm_.sessao.CodEmp, true));
    Close();
}

void TFrmSelEmp::BtnSairClick() {
    PodeFechar = true;
    QEmp.Close();
    ui::Application::Terminate();
    Close();
}

}  // namespace pos
