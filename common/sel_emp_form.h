#pragma once
// The company choice's window of the point of sale and the NF-e program: the
// signed-in user's companies in a grid with OK and Sair. What confirming and
// leaving do is each program's own.
#include "common/interposer.h"
#include "common/shell_steps.h"

#include <platform/db/memdataset.h>
#include <platform/ui/dbctrls.h>
#include <platform/ui/extctrls.h>
#include <platform/ui/stdctrls.h>

#include <functional>
#include <string>
#include <vector>

namespace common {

class TFrmSelEmpBase : public TForm {
public:
    explicit TFrmSelEmpBase(platform::ui::Component* owner);
    ~TFrmSelEmpBase() override;

    platform::ui::DBGrid* DBGrid1;
    platform::ui::Button *BtnOk, *BtnSair;
    platform::ui::StatusBar* StatusBar1;

protected:
    // The list replaced by these companies, the first current; OK only with one.
    void MostraEmpresas(const std::vector<Company>& empresas);
    bool SemEmpresa() const { return QEmp.IsEmpty(); }
    int CodigoEscolhido() { return QEmp.FieldByName("COD_EMP").AsInteger(); }
    std::string RazaoEscolhida() { return QEmp.FieldByName("RAZAO_EMP").AsString(); }

private:
    platform::db::MemDataSet QEmp;
    platform::ui::DataSource* ds_;
};

}  // namespace common
