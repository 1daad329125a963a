/*
 * Builds the company selection window and fills its grid from an in-memory dataset. The
 * constructor binds grid, data source and QEmp once; MostraEmpresas then replaces the rows, and
 * the protected getters read the choice from the dataset's current row.
 */
#include "common/sel_emp_form.h"

namespace common {

namespace ui = platform::ui;

TFrmSelEmpBase::TFrmSelEmpBase(ui::Component* owner) : TForm(owner) {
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
}

// QEmp is a member and is destroyed before the TForm base, while ds_ belongs to the form as a
// component; unhooking it here keeps it from pointing at a dataset that is gone.
TFrmSelEmpBase::~TFrmSelEmpBase() { ds_->SetDataSet(nullptr); }

void TFrmSelEmpBase::MostraEmpresas(const std::vector<Company>& empresas) {
    // Closing and recreating the dataset drops the previous list, so repeated calls do not pile up
    // rows.
    QEmp.Close();
    QEmp.CreateDataSet();
    for (const auto& e : empresas) {
        QEmp.Append();
        QEmp.FieldByName("COD_EMP").SetAsInteger(e.code);
        QEmp.FieldByName("RAZAO_EMP").SetAsString(e.name);
        QEmp.Post();
    }
    // The appends leave the cursor on the last company.
    QEmp.First();
    BtnOk->SetEnabled(!QEmp.IsEmpty());
    if (DBGrid1->CanFocus()) DBGrid1->SetFocus();
}

}  // namespace common
