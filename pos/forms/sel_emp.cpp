#include "pos/forms/sel_emp.h"

#include <platform/ui/application.h>
#include <platform/util/text.h>

namespace pos {

namespace ui = platform::ui;

TFrmSelEmp::TFrmSelEmp(ui::Component* owner, TDM& dm)
    : TForm(owner), dm_(dm), QEmp(dm.IBDatabaseServer(), dm.IBTransaction()) {
    SetName("FrmSelEmp");
    SetCaption("Selecionar Empresa");
    SetPosition(ui::Position::ScreenCenter);
    SetClientSize(420, 260);
    SetKeyPreview(true);
    QEmp.SetSQL(
        "SELECT U.COD_EMP, E.RAZAO_EMP FROM EMPRESA_USUARIO U INNER JOIN EMPRESA E ON (U.COD_EMP = E.COD_EMP) "
        "WHERE U.COD_USU = :CODUSU  ORDER BY U.COD_EMP");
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

void TFrmSelEmp::FormShow() {
    PodeFechar = false;
    platform::db::Transaction& t = dm_.IBTransaction();
    if (t.InTransaction()) t.Commit();
    t.StartTransaction();
    QEmp.Close();
    QEmp.ParamByName("CODUSU").SetAsInteger(dm_.sessao.CodUsu);
    QEmp.Open();
    BtnOk->SetEnabled(!QEmp.Eof() && !QEmp.FieldByName("COD_EMP").IsNull());
    QEmp.First();
    t.CommitRetaining();
    DBGrid1->SetFocus();
}

void TFrmSelEmp::BtnOkClick() {
    if (QEmp.Eof()) return;
    dm_.sessao.CodEmp = QEmp.FieldByName("COD_EMP").AsInteger();
    dm_.sessao.RazaoEmp = QEmp.FieldByName("RAZAO_EMP").AsString();
    PodeFechar = true;
    dm_.sessao.REST_TIPO =
        platform::util::Trim(dm_.RetornaStringTabela("REST_TIPO", "PARAMETROS", "COD_EMP", dm_.sessao.CodEmp, true));
    Close();
}

void TFrmSelEmp::BtnSairClick() {
    PodeFechar = true;
    platform::db::Transaction& t = dm_.IBTransaction();
    if (t.InTransaction()) t.Commit();
    QEmp.Close();
    ui::Application::Terminate();
    Close();
}

}  // namespace pos
