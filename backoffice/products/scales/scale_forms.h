#pragma once
// The windows of the scale load files: the generation over the products sold
// through scales, and the register and lookup of the scale sectors.
#include <backoffice/products/formularios.h>

#include <platform/ui/dialogs.h>
#include <platform/ui/extctrls.h>

#include <functional>
#include <string>

#include "backoffice/products/scales/carga_bal.h"

namespace backoffice::products::scales {

namespace ui = platform::ui;

// The products of the scales (PRODUTO_PESADO_PRO "P" or "U" with an existing
// sector), in code order, added to carga. keyedByBarCode is EMPRESA's
// TIPO_CARGA_BALANCA 1: a bar code longer than 6 characters is reported
// through `aviso` with the product's code and passed over. Database errors
// and bar codes that are no numbers propagate.
void CarregaProdutosBalanca(platform::db::Database& db, bool keyedByBarCode, TOrviCargaBal& carga,
                            const std::function<void(const std::string&)>& aviso);

// The combo's entries, in order, and the model of each.
struct ModeloBalanca {
    const char* nome;
    TOrviCargaBalModelo modelo;
};
const std::vector<ModeloBalanca>& ModelosBalanca();

class TFrmGeraBalanca : public common::TForm {
public:
    TFrmGeraBalanca(ui::Component* owner, platform::db::Database& db, int codEmp);
    common::TComboBox* ComboBalanca;
    common::TEdit* DirBalanca;
    ui::Button *BtnDir, *BtnOK, *BtnSair;
    ui::Label* lblStatus;
    ui::ProgressBar* pb1;

    void FormShow();
    void BtnDirClick();
    void GerarProdutos();  // "&OK"
    const TOrviCargaBal& Carga() const { return carga_; }

private:
    platform::db::Database& db_;
    int codEmp_;
    TOrviCargaBal carga_;
};

common::DefinicaoCadastro SetorBalanca();
common::DefinicaoConsulta ConsSetorBalanca();
common::TFrmConsTabela* CriaTFrmConsSetor(ui::Component* owner, platform::db::Database& db);

class TFrmCadSetor : public common::TFrmCadastroTabela {
public:
    TFrmCadSetor(ui::Component* owner, platform::db::Database& db);
    common::TEdit* EdtNome;

protected:
    common::TFrmConsTabela* CriaConsulta() override;
};

// The menu's sector lookup (Tag 1) opens the register on the chosen sector.
void RegistraReceptoresSetor(common::Banco banco);

}  // namespace backoffice::products::scales
