#pragma once
// The customer register TFrmCadCli the back office and the NF-e program share,
// and the country and municipality lookups it opens. The windows that belong
// to one program (the class, agreement and seller registers, the revenue
// service's company data) are the opener's hooks.
#include "common/cadastro_cliente.h"

#include <common/campo_codigo.h>
#include <common/register_forms.h>
#include <common/table_register_forms.h>

#include <platform/db/memdataset.h>
#include <platform/db/query.h>
#include <platform/db/transaction.h>
#include <platform/ui/dbctrls.h>
#include <platform/ui/extctrls.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace common::clientes {

namespace ui = platform::ui;

// Who is signed in, for the settings the register reads.
struct ContextoCliente {
    int codEmp = 1;
    // The NF-e program's earlier form: no required marks nor ValidaDocumento,
    // the document checked on leaving, no seller, country or postal code,
    // the company data asked of the CNPJ component directly.
    VarianteCliente variante = VarianteCliente::Retaguarda;
};

// A company's or a person's data as a registry gives it (dates dd/mm/yyyy).
struct DadosCadastrais {
    std::string razao, fantasia, abertura, endereco, numero, complemento, bairro, cidade, uf, cep, telefone, ibge;
};

// The program's own windows the register opens; a hook left empty leaves its
// button doing nothing.
struct JanelasCadCli {
    std::function<void(ui::Component* dono)> cadastroClasse, cadastroConvenio;
    // The seller field's lookup and register ("FrmConsVend" under `tag`).
    std::function<void(DefinicaoCampoCodigo& campo, ui::Form* dono, int tag)> vendedor;
    // The data of the document typed (`cnpj`: a company's); nullopt when none came.
    std::function<std::optional<DadosCadastrais>(ui::Component* dono, bool cnpj, const std::string& documento)>
        consultaDocumento;
};

// On the register engine: the customer row saved, deleted (after the use
// check) and its rights asked by the engine; the pages, the document rules
// and the dependants are the form's own.
class TFrmCadCli : public common::TFrmCadastroTabela {
public:
    TFrmCadCli(ui::Component* owner, platform::db::Database& db, ContextoCliente ctx = {}, JanelasCadCli janelas = {});
    ~TFrmCadCli() override;

    common::TAlignedit* cod_cli;  // the engine's code, on the first page
    common::TComboBox *ComboFJ, *ComboEstRes, *ComboEstCom, *ComboEstCob, *ComboCredito, *ComboCivil;
    common::TEdit *EdtNome, *EdtFant, *EdtContato, *cod_cla, *EdtNomeCla, *EdtCodConvenio, *EdtNomeConvenio, *EdtDoc,
        *EdtPai, *EdtMae, *EdtAtraso, *EdtConjuge, *EdtProfConjuge, *EdtTrabConjuge, *EdtEndRes, *EdtNumRes, *EdtBaiRes,
        *EdtCidRes, *EdtTelRes, *EdtCelular, *EdtEmail, *EdtPR, *EdtIBGE, *edtCodPais, *edtPais, *EdtEndCom, *EdtNumCom,
        *EdtBaiCom, *EdtCidCom, *EdtTelCom, *EdtEmpresa, *EdtProfissao, *EdtEndCob, *EdtNumCob, *EdtBaiCob, *EdtCidCob,
        *EdtTelCob, *cod_dependente, *nome_dependente, *grau_parentesco, *edtCodVend, *edtVend;
    common::TMaskEdit *EdtCNPJ, *EdtNasc, *EdtCepRes, *EdtCepCom, *EdtCepCob, *EdtDataConsSPC, *EdtDataRegSPC,
        *EdtDataReabSPC, *EdtDataCadastro;
    common::TCurrencyEdit *EdtRenda, *EdtLimite, *EdtLimiteCheque, *EdtRendaConjuge;
    ui::CheckBox *CkImpSaldo, *CkControlarLimite;
    ui::RadioGroup *RDGAtivo, *RdgBloqueado;
    common::TMemo *MemoObsVenda, *MemoObs;
    ui::PageControl* Paginas;
    ui::TabSheet *TabDados, *TabEndereco, *TabComercial, *TabCobranca, *TabObs, *TabDependentes, *TabOutros;
    ui::ListBox* Lista_Dependentes;
    ui::Label *LNome, *LFant, *LCNPJ, *LDoc, *LContato;
    ui::Button *BtnConsCla, *BtnAddCla, *BtnConsConvenio, *BtnAddConvenio, *BuscaCnpj, *BtnConsCidade, *sSpeedButton2,
        *SpeedButton4, *SpeedButton1, *sSpeedButton1, *SpeedButton2, *SpeedButton3;
    std::unique_ptr<common::CampoCodigo> classe, convenio, vendedor, titular, pais;

    void FormShow() override;
    void BtnConsultarClick() override;
    void Botoes(char acao) override;

    void ComboFJChange();
    void ComboCivilChange();
    // The CPF/CNPJ rule with the company's settings; the message and the focus
    // back when refused.
    bool ValidaDocumento(const std::string& texto);
    bool VerificaCliente();
    void MudaCadastro(int codigo);
    void AtualizaGrid(int codigo);
    // Leaving the document while inserting: "CNPJ/CPF cadastrado" warns only.
    void EdtCNPJExit();
    // Leaving the name: a name already registered asks whether to go on.
    void EdtNomeExit();
    void LocalizarCepClick();
    void BuscaCnpjClick();
    void Lista_DependentesDblClick();
    void BtnConsCidadeClick();
    // The row into the controls by the load mapping.
    void Preenche(const common::Valores& v) override;
    common::Valores LeValores() const override;

protected:
    void Padroes() override;
    // The NF-e program's class and agreement, else the document rule; each
    // tells the user itself.
    common::Resultado AntesDeGravar(common::Valores& v) override;
    void AposGravar(bool gravou) override;

private:
    platform::db::Database& db_;
    ContextoCliente ctx_;
    JanelasCadCli janelas_;
    bool mostrando_ = false;  // FormShow's defaults leave the country empty
    bool FocoNaBarra() const;
    void Padroes(bool novo);
};

common::TFrmConsTabela* CriaTfrmConsultaPais(ui::Component* owner, platform::db::Database& db);
common::TFrmConsTabela* CriaTFrmConsMunicipios(ui::Component* owner, platform::db::Database& db);

}  // namespace common::clientes
