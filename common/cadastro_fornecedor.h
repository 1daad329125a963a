#pragma once
// The supplier register, shared by the back office and the NF-e program: the
// FORNECEDOR row with its document rule, the window and the municipality
// lookup it opens. The company-data lookup is the opener's (the NF-e program
// has none: no "Localizar", no F2 in the document).
#include <common/cadastro_cliente_form.h>
#include <common/table_register.h>
#include <common/table_register_forms.h>

#include <functional>
#include <optional>
#include <string>

namespace common::fornecedores {

namespace ui = platform::ui;

DefinicaoCadastro Fornecedor();

// The register checks the document again at save: "CNPJ Inválido" for a
// company ("J"), "CPF Inválido" for a person ("F").
class RegistroFornecedor : public RegistroCadastro {
public:
    explicit RegistroFornecedor(platform::db::Database& db) : RegistroCadastro(db, Fornecedor()) {}
    Resultado Verifica(const Valores& v) const override;
};
// "" when the document fits the kind, else the message.
std::string VerificaDocumento(const std::string& fj, const std::string& documento);

// The masks of a person's or a company's document.
inline constexpr const char* kMascaraCPF = "999.999.999-99;1;_";
inline constexpr const char* kMascaraCNPJ = "99.999.999/9999-99;1;_";

// The municipality lookup of the supplier and company registers ("FrmConsMunicipios", Tags 2 and 3).
DefinicaoConsulta ConsMunicipios();
TFrmConsTabela* CriaTFrmConsMunicipios(ui::Component* owner, platform::db::Database& db);

// The company data of the document typed (`cnpj`: a company's); nullopt when
// none came. Empty: the register shows no "Localizar".
using ConsultaDocumento =
    std::function<std::optional<clientes::DadosCadastrais>(ui::Component* dono, bool cnpj, const std::string& documento)>;

class TFrmCadFor : public TFrmCadastroTabela {
public:
    TFrmCadFor(ui::Component* owner, platform::db::Database& db, ConsultaDocumento consulta = {});
    TComboBox *ComboFJ, *ComboEst;
    TEdit *EdtNome, *EdtEnd, *EdtNum, *EdtBai, *EdtCid, *EdtTel, *EdtFax, *EdtInsc, *EdtContato, *EdtIBGE, *EdtEmail;
    TMaskEdit *EdtCep, *EdtCNPJ;
    ui::Label *LDocumento, *LInscricao;
    ui::SpeedButton* sSpeedButton1;  // "Localizar": a speed button, outside the tab order
    ui::Button* BtnConsCidade;

    // The labels and mask of the kind chosen.
    void ComboFJChange();
    // "CNPJ Inválido" / "CPF Inválido" with the focus back; true when valid.
    bool EdtCNPJExit();
    // The company data of the document, then the municipality of its CEP.
    void LocalizarClick();
    void BtnConsCidadeClick();
    void Preenche(const Valores& v) override;

protected:
    void Padroes() override;
    TFrmConsTabela* CriaConsulta() override { return nullptr; }

public:
    void BtnConsultarClick() override;

private:
    ConsultaDocumento consulta_;
};

}  // namespace common::fornecedores
