#pragma once
// The company register TFrmCadEmp ("Cadastro de Empresa", access code C001)
// and its lookup TFrmConsEmp ("Consulta de Empresa").
#include "backoffice/admin/consulta_lista.h"
#include "backoffice/base/contexto_forms.h"
#include "backoffice/admin/empresa_service.h"

#include <common/lookup_form.h>
#include <common/register_forms.h>
#include <common/table_register_forms.h>

#include <platform/db/memdataset.h>
#include <platform/ui/dialogs.h>
#include <platform/ui/edits.h>
#include <platform/ui/extctrls.h>

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace backoffice::admin {

class TFrmCadEmp : public common::TFrmCadastroTabela {
    ContextoForms cx_;  // the database and session it works on

public:
    TFrmCadEmp(platform::ui::Component* owner, const ContextoForms& cx);

    platform::ui::PageControl* Paginas;
    platform::ui::TabSheet *PagDados, *PagParametros, *PagContador, *PagImagem;
    common::TAlignedit*& cod_emp = codigo;
    common::TEdit *EdtNome, *EdtFant, *EdtEnd, *EdtNumero, *EdtBai, *EdtCid, *EdtTel, *EdtFax, *EdtInsc;
    common::TEdit *EdtInscMunicipal, *EdtResp, *EdtEtq, *EdtCaminhoValidador, *EdtPerfilEFD, *EdtCodigoMunicipio;
    common::TEdit *EdtTipoAtividadeEFD, *EdtNomeContador, *edtEmailContador, *EdtEndContador, *EdtNumeroContador;
    common::TEdit *EdtBairroContador, *EdtCodMunContador, *EdtCRCContador, *EdtTelContador, *EdtFaxContador;
    common::TMaskEdit *EdtCep, *EdtCNPJ, *EdtCepContador, *EdtCNPJContador, *EdtCPFContador;
    common::TComboBox *ComboEst, *ComboTipoEmp, *ComboTipoCarga, *edtVersaoEFD;
    platform::ui::CheckBox *CheckSitCli, *CheckCPF, *chkValidaCPF;
    platform::ui::Button *BConfigEFD, *BtnCaminhoValidador, *BtnConsCidade, *BtnFoto, *BtnLimpa;
    platform::ui::SpeedButton* sSpeedButton1;
    platform::ui::Image* Image;
    platform::ui::OpenDialog *OpenPicture, *OpenValidador;

    bool vAlterandoPorXML = false;

    void FormShow() override;
    void BtnAlterarClick() override;
    void BtnCancelarClick() override;
    void BtnConsultarClick() override;
    void Botoes(char acao) override;
    void EdtCNPJExit();
    // The company-data lookup of the CNPJ typed; confirmed, its data and the
    // municipality of its CEP fill the fields.
    void ConsultaCNPJ();
    // The municipality lookup (Tag 2): the chosen IBGE code to EdtCodigoMunicipio.
    void ConsultaMunicipio();
    // Fills the fields from the row of the code (a record shown, tag 1).
    void Preenche(int codigo);
    void Preenche(const common::Valores& v) override;
    common::Valores LeValores() const override;
    // The picture of a file; a file that cannot be loaded leaves none.
    void MostraFoto(const std::string& arquivo);
    void LimpaFoto();

protected:
    void Padroes() override;
    // The picture's file and the EFD version, once the name is there.
    common::Resultado AntesDeGravar(common::Valores& v) override;
};

class TFrmConsEmp : public TFrmConsLista {
public:
    TFrmConsEmp(platform::ui::Component* owner, const ContextoForms& cx);
    // The register that opened it (tag 0), filled with the choice.
    TFrmCadEmp* Cadastro = nullptr;
    // Tag 2 hands the choice to the form that asked (the user register, AoEscolher).

    void BtnOKClick() override;

private:
    void Entrega(int codigo, const std::string& nome) override;
    std::unique_ptr<EmpresaService> service_;
};

}  // namespace backoffice::admin
