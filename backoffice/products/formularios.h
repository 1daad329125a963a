#pragma once
// The register and lookup forms of the code tables: two thin bases over
// TFrmCadastroNovo and TFrmConsNovo that wire the controls to the register
// and lookup classes, and the product-related forms built on them.
#include <common/consulta_produto_form.h>
#include <common/table_register_forms.h>
#include "backoffice/products/registros.h"

#include <common/campo_codigo.h>
#include <common/lookup_form.h>
#include <common/register_forms.h>

#include <platform/ui/dbctrls.h>
#include <platform/ui/edits.h>
#include <platform/ui/extctrls.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace backoffice::products {

namespace ui = platform::ui;

// ---- the product-related registers and lookups ----

// The lookups of the product-related code tables, all of one signature.
using CriaConsultaTabela = common::TFrmConsTabela*(ui::Component* owner, platform::db::Database& db);
CriaConsultaTabela CriaTFrmConsEmbalagens, CriaTFrmConsReceitas, CriaTFrmConsUnidadeMedida,
    CriaTFrmConsSetorEstoque, CriaTFrmConsFunc, CriaTFrmConsTipoProduto, CriaTFrmConsModelos;
using common::consultas::CriaTFrmConsLab;
using common::consultas::CriaTFrmConsSecao;
// Tag 3 hands CODIGO_MUNICIPIO and DESCRICAO (with UF in the row).
using common::fornecedores::CriaTFrmConsMunicipios;

// A code table's register whose lookup is one of those creators.
class TFrmCadComConsulta : public common::TFrmCadastroTabela {
protected:
    TFrmCadComConsulta(ui::Component* owner, platform::db::Database& db, std::unique_ptr<common::RegistroCadastro> logica,
                       const std::string& nomeCodigo, CriaConsultaTabela* consulta, bool codigoEditavel = false);
    common::TFrmConsTabela* CriaConsulta() override;

private:
    CriaConsultaTabela* consulta_;
};

// A register of a code and its name alone: the form's name and caption, the
// table's description, the key input's name, the name column with its
// length and width, and the lookup. The registers below that are only this
// differ by their definition.
struct DefinicaoCadastroNome {
    const char* nome;
    const char* titulo;
    common::DefinicaoCadastro (*cadastro)();
    const char* chave;
    const char* coluna;
    int maximo;
    int largura;
    CriaConsultaTabela* consulta;
};

class TFrmCadNome : public TFrmCadComConsulta {
public:
    TFrmCadNome(ui::Component* owner, platform::db::Database& db, const DefinicaoCadastroNome& d);
    common::TEdit* EdtNome;
};

// Each such register is its definition.
template <const DefinicaoCadastroNome& D>
class CadastroNome : public TFrmCadNome {
public:
    CadastroNome(ui::Component* owner, platform::db::Database& db) : TFrmCadNome(owner, db, D) {}
};

extern const DefinicaoCadastroNome kCadFabricante, kCadUnidadeMedida, kCadModelo;
using TFrmCadLab = CadastroNome<kCadFabricante>;
using TFrmCadUnidadeMedida = CadastroNome<kCadUnidadeMedida>;
using TFrmCadModelo = CadastroNome<kCadModelo>;

class TFrmCadReceitas : public TFrmCadComConsulta {
public:
    TFrmCadReceitas(ui::Component* owner, platform::db::Database& db);
    common::TMemo* MemoIngredientes;
};

class TFrmCadSetorEstoque : public TFrmCadComConsulta {
public:
    TFrmCadSetorEstoque(ui::Component* owner, platform::db::Database& db);
    common::TEdit *EdtNome, *EdtCodUsu, *EdtNomeUsu;
    common::TMaskEdit* EdtDataInicioEstoque;
    ui::Button* BtnConsUsu;  // "Consultar ", as F2 in the user code
    // Shows the user lookup modally under Tag 1; its choice comes back through
    // the "FrmConsUsu" receiver of Tag 1. Set by the program.
    std::function<void()> ConsultaUsuario;
    // Leaving the user code: the user's name, or "Usuário não cadastrado".
    void EdtCodUsuExit();
    void Preenche(const common::Valores& v) override;

protected:
    void Padroes() override;

private:
    std::unique_ptr<common::CampoCodigo> campoUsu_;
};

class TFrmCadFunc : public TFrmCadComConsulta {
public:
    TFrmCadFunc(ui::Component* owner, platform::db::Database& db);
    common::TMaskEdit *EdtDataAdm, *EdtDataDem, *EdtCep, *EdtCPF, *EdtTel, *EdtCel;
    common::TEdit *EdtNome, *EdtEnd, *EdtBai, *EdtCid, *EdtDoc, *EdtObs;
    common::TComboBox* ComboEst;
    void EdtCPFExit();
    void Preenche(const common::Valores& v) override;

protected:
    void Padroes() override;
};

class TFrmCadTipoProduto : public TFrmCadComConsulta {
public:
    TFrmCadTipoProduto(ui::Component* owner, platform::db::Database& db);
    common::TEdit *EdtNome, *edtCodEFD;
    ui::CheckBox* CheckServico;
};

// Packages of a product ("Cadastro de Embalagens").
class TFrmCadEmbalagem : public TFrmCadComConsulta {
public:
    TFrmCadEmbalagem(ui::Component* owner, platform::db::Database& db);
    common::TEdit *EdtNome, *EdtCodPro, *EdtNomePro, *EdtUnidade, *EdtCodBarra;
    common::TCurrencyEdit *EdtQuant, *edtValor;
    ui::Button *BtnConsPro, *BtnAddPro;  // "Consultar Produto" (F2), "Cadastrar Produto" (F3)
    // Opens a form by class, modally (the program's registry): the product
    // lookup under Tag 30 and the product register.
    std::function<void(const std::string& classe, int tag)> AbreForm;
    // "Produto não cadastrado" with the focus back when no product has the code.
    bool EdtCodProExit();
    // The bar-code clash with a product or another package, focus back.
    bool EdtCodBarraExit();
    common::Valores LeValores() const override;
    void Preenche(const common::Valores& v) override;

private:
    std::unique_ptr<common::CampoCodigo> campoPro_;
};

// The menu's lookups that create their register (manufacturer Tag 3,
// recipe Tag 1, employee Tag 1) register these receivers.
void RegistraReceptoresDoMenu(common::Banco banco);

// The CEST choice for an NCM: "Localizar CEST para NCM", the lookup's grid
// (named DBGrid1) with no search over it.
class TfrmBuscaCest : public common::TFrmConsNovo {
public:
    TfrmBuscaCest(ui::Component* owner, platform::db::Database& db, const std::string& ncm);
    ~TfrmBuscaCest() override;
    ui::DBGrid* DBGrid1;  // the base's DBGrid
    ui::Button *BtnConfirmar, *BtnCancelar;
    std::string CEST;  // follows the current row
    void FormShow() override;
    void Atualiza();
    platform::db::Query& Dados() { return q_; }

    // The chosen CEST, "" when cancelled.
    static std::string BuscarCEST(platform::db::Database& db, const std::string& ncm);

private:
    // "Confirmar" follows the current row.
    struct Segue : platform::db::DataSetListener {
        explicit Segue(TfrmBuscaCest& f) : f_(f) {}
        void RecordMoved(platform::db::DataSet&) override { f_.Atualiza(); }
        void DataChanged(platform::db::DataSet&) override { f_.Atualiza(); }
        TfrmBuscaCest& f_;
    };
    std::string ncm_;
    platform::db::Transaction tr_;
    platform::db::Query q_;
    Segue segue_;
    ui::DataSource* ds_;
};

}  // namespace backoffice::products
