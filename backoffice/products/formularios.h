#pragma once
// The register and lookup forms of the code tables: two thin bases over
// TFrmCadastroNovo and TFrmConsNovo that wire the controls to the register
// and lookup classes, and the product-related forms built on them.
#include "backoffice/products/cadastro.h"
#include "backoffice/products/registros.h"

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

class TFrmConsTabela;

// A register form over one RegistroCadastro. Descendants add their inputs
// with the builders (each tied to a column), set the focus controls and the
// lookup their Consultar opens.
class TFrmCadastroTabela : public common::TFrmCadastroNovo {
public:
    TFrmCadastroTabela(ui::Component* owner, platform::db::Database& db, std::unique_ptr<RegistroCadastro> logica,
                       const std::string& nomeCodigo, bool codigoEditavel = false);

    common::TAlignedit* codigo;
    bool inserindo = false;

    RegistroCadastro& Logica() { return *logica_; }

    virtual void FormShow();
    void BtnNovoClick() override;
    void BtnAlterarClick() override;
    bool BtnGravarClick() override;
    void BtnCancelarClick() override;
    void BtnExcluirClick() override;
    void BtnConsultarClick() override;

    // The inputs as texts by column, and back.
    virtual Valores LeValores() const;
    virtual void Preenche(const Valores& v);
    // Fills the form with a chosen row and shows it saved (Tag 1).
    void Mostra(const Valores& v);
    // The row of the code, read and shown; false when there is none.
    bool MostraCodigo(int codigo);

protected:
    // New-record defaults, after the fields were cleared.
    virtual void Padroes() {}
    virtual std::vector<int> Pais() const { return {}; }
    // The lookup of Consultar (opened modally with Tag 0).
    virtual TFrmConsTabela* CriaConsulta() { return nullptr; }
    virtual void AposGravar(bool /*gravou*/) {}

    int y_ = 10;  // where the next input goes
    ui::Label* Rotulo(const std::string& texto, int y, int x = 10);
    common::TEdit* Texto(const std::string& coluna, const std::string& nome, const std::string& rotulo, int maximo,
                         bool maiusculas = true, int largura = 300);
    common::TMaskEdit* Mascara(const std::string& coluna, const std::string& nome, const std::string& rotulo,
                               const std::string& mascara, int largura = 140);
    common::TMemo* Memo(const std::string& coluna, const std::string& nome, const std::string& rotulo, int maximo,
                        int altura = 60);
    // Items shown and the codes stored for them.
    common::TComboBox* Lista(const std::string& coluna, const std::string& nome, const std::string& rotulo,
                             const std::vector<std::pair<std::string, std::string>>& itens, int largura = 160);
    ui::CheckBox* Marca(const std::string& coluna, const std::string& nome, const std::string& rotulo);
    common::TCurrencyEdit* Valor(const std::string& coluna, const std::string& nome, const std::string& rotulo,
                                 int decimais = 2);
    ui::RadioGroup* Radio(const std::string& coluna, const std::string& nome, const std::string& rotulo,
                          const std::vector<std::pair<std::string, std::string>>& itens);
    void Termina(int largura = 460);

    ui::Control* focoNovo_ = nullptr;
    ui::Control* focoAlterar_ = nullptr;

private:
    struct Ligacao {
        std::string coluna;
        ui::Control* controle;
        std::vector<std::pair<std::string, std::string>> itens;
    };
    std::vector<Ligacao> ligacoes_;
    std::unique_ptr<RegistroCadastro> logica_;
    bool codigoEditavel_;
    void Mensagem(const Resultado& r);
    ui::Control* ControleDe(const std::string& coluna) const;
};

struct ColunaGrade {
    std::string campo;
    std::string titulo;
    int largura = 80;
};

// A lookup form over one DefinicaoConsulta: the search by kind, the kind
// kept in its INI file, the hand-back by Tag through the receivers.
class TFrmConsTabela : public common::TFrmConsNovo {
public:
    TFrmConsTabela(ui::Component* owner, platform::db::Database& db, DefinicaoConsulta def, const std::string& titulo,
                   const std::vector<ColunaGrade>& colunas, Regra regra = {});
    ~TFrmConsTabela() override;

    void FormShow() override;
    void BtnOKClick();
    void BtnLocalizarClick();
    void FormClose();

    // Fixed filters of the search (a group lookup's section ...).
    std::map<std::string, platform::db::Value> filtros;
    platform::db::Query& Dados() { return q_; }
    const DefinicaoConsulta& Definicao() const { return def_; }

private:
    DefinicaoConsulta def_;
    Regra regra_;
    platform::db::Query q_;
    ui::DataSource* ds_;
};

// Registers Tag 0 of a lookup for a register while the lookup is open.
class ReceptorTemporario {
public:
    ReceptorTemporario(const std::string& consulta, int tag, Receptor r);
    ~ReceptorTemporario();

private:
    std::string consulta_;
    int tag_;
};

// ---- the product-related registers and lookups ----

class TFrmCadLab : public TFrmCadastroTabela {
public:
    TFrmCadLab(ui::Component* owner, platform::db::Database& db);
    common::TEdit* EdtNome;

protected:
    TFrmConsTabela* CriaConsulta() override;
};

class TFrmCadReceitas : public TFrmCadastroTabela {
public:
    TFrmCadReceitas(ui::Component* owner, platform::db::Database& db);
    common::TMemo* MemoIngredientes;

protected:
    TFrmConsTabela* CriaConsulta() override;
};

class TFrmCadUnidadeMedida : public TFrmCadastroTabela {
public:
    TFrmCadUnidadeMedida(ui::Component* owner, platform::db::Database& db);
    common::TEdit* EdtNome;

protected:
    TFrmConsTabela* CriaConsulta() override;
};

class TFrmCadSetorEstoque : public TFrmCadastroTabela {
public:
    TFrmCadSetorEstoque(ui::Component* owner, platform::db::Database& db);
    common::TEdit *EdtNome, *EdtCodUsu, *EdtNomeUsu;
    common::TMaskEdit* EdtDataInicioEstoque;
    // Leaving the user code: the user's name, or "Usuário não cadastrado".
    void EdtCodUsuExit();
    void Preenche(const Valores& v) override;

protected:
    void Padroes() override;
    TFrmConsTabela* CriaConsulta() override;
};

class TFrmCadFunc : public TFrmCadastroTabela {
public:
    TFrmCadFunc(ui::Component* owner, platform::db::Database& db);
    common::TMaskEdit *EdtDataAdm, *EdtDataDem, *EdtCep, *EdtCPF, *EdtTel, *EdtCel;
    common::TEdit *EdtNome, *EdtEnd, *EdtBai, *EdtCid, *EdtDoc, *EdtObs;
    common::TComboBox* ComboEst;
    void EdtDataExit(common::TMaskEdit& e);
    void EdtCPFExit();
    void Preenche(const Valores& v) override;

protected:
    void Padroes() override;
    TFrmConsTabela* CriaConsulta() override;
};

class TFrmCadTipoProduto : public TFrmCadastroTabela {
public:
    TFrmCadTipoProduto(ui::Component* owner, platform::db::Database& db);
    common::TEdit *EdtNome, *edtCodEFD;
    ui::CheckBox* CheckServico;

protected:
    TFrmConsTabela* CriaConsulta() override;
};

class TFrmCadModelo : public TFrmCadastroTabela {
public:
    TFrmCadModelo(ui::Component* owner, platform::db::Database& db);
    common::TEdit* EdtNome;

protected:
    TFrmConsTabela* CriaConsulta() override;
};

// Packages of a product ("Cadastro de Embalagens").
class TFrmCadEmbalagem : public TFrmCadastroTabela {
public:
    TFrmCadEmbalagem(ui::Component* owner, platform::db::Database& db);
    common::TEdit *EdtNome, *EdtCodPro, *EdtNomePro, *EdtUnidade, *EdtCodBarra;
    common::TCurrencyEdit *EdtQuant, *edtValor;
    // "Produto não cadastrado" with the focus back when no product has the code.
    bool EdtCodProExit();
    // The bar-code clash with a product or another package, focus back.
    bool EdtCodBarraExit();
    Valores LeValores() const override;
    void Preenche(const Valores& v) override;

protected:
    TFrmConsTabela* CriaConsulta() override;
};

TFrmConsTabela* CriaTFrmConsEmbalagens(ui::Component* owner, platform::db::Database& db);
TFrmConsTabela* CriaTFrmConsLab(ui::Component* owner, platform::db::Database& db);
TFrmConsTabela* CriaTFrmConsReceitas(ui::Component* owner, platform::db::Database& db);
TFrmConsTabela* CriaTFrmConsUnidadeMedida(ui::Component* owner, platform::db::Database& db);
TFrmConsTabela* CriaTFrmConsSetorEstoque(ui::Component* owner, platform::db::Database& db);
TFrmConsTabela* CriaTFrmConsFunc(ui::Component* owner, platform::db::Database& db);
TFrmConsTabela* CriaTFrmConsTipoProduto(ui::Component* owner, platform::db::Database& db);
TFrmConsTabela* CriaTFrmConsModelos(ui::Component* owner, platform::db::Database& db);
TFrmConsTabela* CriaTFrmConsSecao(ui::Component* owner, platform::db::Database& db);
// Tag 3 hands CODIGO_MUNICIPIO and DESCRICAO (with UF in the row).
TFrmConsTabela* CriaTFrmConsMunicipios(ui::Component* owner, platform::db::Database& db);

// The menu's lookups that create their register (manufacturer Tag 3,
// recipe Tag 1, employee Tag 1) register these receivers.
void RegistraReceptoresDoMenu(Banco banco);

// The CEST choice for an NCM: "Localizar CEST para NCM".
class TfrmBuscaCest : public common::TForm {
public:
    TfrmBuscaCest(ui::Component* owner, platform::db::Database& db, const std::string& ncm);
    ~TfrmBuscaCest() override;
    ui::DBGrid* DBGrid1;
    ui::Button *BtnConfirmar, *BtnCancelar;
    std::string CEST;  // follows the current row
    void FormShow();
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
