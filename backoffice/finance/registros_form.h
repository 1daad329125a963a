#pragma once
// The finance register and lookup forms, thin over the register engine:
// charge types, receivable and payable classifications, document types,
// banks, card administrators with their brands, cost centres, payment forms.
#include "backoffice/finance/janelas.h"
#include "backoffice/finance/registros.h"

#include <common/cadastro_na_escolha.h>
#include <common/campo_codigo.h>
#include <common/control_builder.h>
#include <common/table_register_forms.h>

#include <functional>
#include <memory>

#include <platform/db/query.h>
#include <platform/ui/dbctrls.h>
#include <platform/ui/extctrls.h>
#include <platform/ui/stdctrls.h>

#include <vector>

namespace backoffice::finance {

// The pieces the finance and sales register forms share.
std::unique_ptr<common::RegistroCadastro> RegistroDe(platform::db::Database& db, common::DefinicaoCadastro d);
common::TFrmConsTabela* ConsultaDe(ui::Component* owner, platform::db::Database& db, common::DefinicaoConsulta d,
                                   const char* titulo, std::vector<common::ColunaGrade> colunas);
// Only digits, Backspace and Enter are typed.
using common::SoDigitos;
// A receiver of the consult menu: the register `cria` makes, shown on the chosen code, freed on closing.
inline common::Receptor AbreNaEscolha(common::Banco banco,
                                      std::function<common::TFrmCadastroTabela*(platform::db::Database&)> cria) {
    return common::AbreCadastroNaEscolha(std::move(banco), std::move(cria));
}

// One description field over a code table.
using common::TFrmCadDescricao;

class TFrmCadTipoCobranca : public TFrmCadDescricao {
public:
    TFrmCadTipoCobranca(ui::Component* owner, platform::db::Database& db);
};
// The receivable classification, shared with the NF-e program's sale-type register.
using common::vendas::TFrmCadClassifContasReceber;
class TFrmCadTipoDoc : public TFrmCadDescricao {
public:
    TFrmCadTipoDoc(ui::Component* owner, platform::db::Database& db);
};
class TFrmCadClassifContasPagar : public TFrmCadDescricao {
public:
    TFrmCadClassifContasPagar(ui::Component* owner, platform::db::Database& db);
};

class TFrmCadBanco : public common::TFrmCadastroTabela {
public:
    TFrmCadBanco(ui::Component* owner, platform::db::Database& db);
    common::TEdit *EdtNome, *EdtLinhaEmi, *EdtColEmi, *EdtLinhaDoc, *EdtColDoc, *EdtLinhaVenc, *EdtColVenc,
        *EdtLinhaValor, *EdtColValor, *EdtLinhaInst, *EdtColInst, *EdtLinhaSac, *EdtColSac, *EdtLinhasFinal;
    ui::CheckBox* CheckParc;
    bool BtnGravarClick() override;
    common::Valores LeValores() const override;

protected:
    common::TFrmConsTabela* CriaConsulta() override;
};

class TFrmCadAdmCartaoCredito : public common::TFrmCadastroTabela {
public:
    TFrmCadAdmCartaoCredito(ui::Component* owner, platform::db::Database& db);
    ~TFrmCadAdmCartaoCredito() override;
    common::TEdit *EdtNome, *EdtCodTEF;
    common::TEdit *EdtCodBandeira = nullptr, *EdtNomeBandeira = nullptr, *EdtDiasCredito = nullptr,
                  *EdtDiasDebito = nullptr, *EdtCodTEFBandeira = nullptr;
    ui::CheckBox* CheckAtivo = nullptr;
    common::TComboBox* ComboTipoCartao = nullptr;
    common::TCurrencyEdit *EdtTaxaCredito = nullptr, *EdtTaxaDebito = nullptr;
    ui::Button *BtnGrava = nullptr, *BtnExclui = nullptr;
    ui::DBGrid* DBGrid1 = nullptr;
    bool novaBandeira = true;

    void ComboTipoCartaoChange();
    void BtnGravaClick();
    void BtnExcluiClick();
    void CarregaBandeira();  // the list's current row into the brand fields
    void LimpaBandeiras();
    // The brand panel is off while an administrator is entered or altered.
    void Botoes(char acao) override;
    // Right "E", refused while it has brands, "Confirma a Exclusão da Administradora?".
    void BtnExcluirClick() override;

protected:
    common::TFrmConsTabela* CriaConsulta() override;
    void Padroes() override;
    void AposGravar(bool gravou) override;
    // An administrator shown (its lookup's choice): its brands listed, the brand fields fresh.
    void Preenche(const common::Valores& v) override;

private:
    void Recarrega();
    // The brand list reads in a transaction of its own: the lookups' commits
    // of the default one do not close it under the user.
    platform::db::Transaction trBandeiras_;
    platform::db::Query bandeiras_;
    ui::DataSource* ds_;
};

class TFrmCadCentroCusto : public common::TFrmCadastroTabela {
public:
    TFrmCadCentroCusto(ui::Component* owner, platform::db::Database& db);
    common::TMaskEdit* EdtConta;
    common::TEdit* EdtDescricao;
    common::TComboBox *ComboReceitaDespesa, *ComboTipo, *ComboDebCred, *ComboOperacional;
    // Leaving "Conta": 2, 4 or 5 digits are refused with the focus back.
    bool EdtContaExit();

protected:
    void Padroes() override;
    void BtnConsultarClick() override;
};

class TFrmCadFormaPagamento : public common::TFrmCadastroTabela {
public:
    TFrmCadFormaPagamento(ui::Component* owner, platform::db::Database& db);
    // "Formas Pagamento" (the code, description, lists and flags) and
    // "Contas Corrente" (the six account groups).
    ui::PageControl* PageControl1;
    ui::TabSheet *TabFormas, *TabContas;
    common::TEdit* EdtDescricao;
    common::TComboBox *ComboTipo, *ComboTabelaPreco;
    ui::CheckBox *CheckTef, *CheckGaveta, *CheckPafEcf, *CheckContasReceber, *CheckContasPagar, *CheckDesconto;
    // One row per group of GruposContaForma(): the account code and name
    // (through a code field), and where the group has one, the cost centre's
    // number (mask 9.99.999), its hidden code and its description.
    struct LinhaConta {
        common::TEdit *conta, *nomeConta;
        std::unique_ptr<common::CampoCodigo> campoConta;
        common::TMaskEdit* centro = nullptr;
        common::TEdit *codigoCentro = nullptr, *descCentro = nullptr;
        ui::Button* botaoCentro = nullptr;  // the cost-centre lookup under the group's Tag
        std::unique_ptr<common::CampoCodigo> campoCentro;
    };
    std::vector<LinhaConta> contas;
    // Leaving a cost-centre number: blank clears; not found "Centro de custo
    // não cadastrado"; synthetic "Conta Sintética" keeping the code accepted
    // before; false with the focus back when refused.
    bool CentroExit(std::size_t grupo);
    common::Valores LeValores() const override;
    void Preenche(const common::Valores& v) override;
    void FormShow() override;
    // Each goes back to the first page where the register's flow asks it.
    void BtnNovoClick() override;
    void BtnAlterarClick() override;
    bool BtnGravarClick() override;
    void BtnCancelarClick() override;
    void BtnExcluirClick() override;

protected:
    common::TFrmConsTabela* CriaConsulta() override;

private:
    void PrimeiraPagina();
};

// The cost-centre lookup: its own three kinds, the number through the
// chart's mask, the synthetic centres refused to every caller but the register.
class TFrmConsCentroCusto : public common::TFrmConsNovo {
public:
    TFrmConsCentroCusto(ui::Component* owner, platform::db::Database& db);
    ~TFrmConsCentroCusto() override;
    ui::Label* LblCons;
    common::TMaskEdit* EdtConta;
    ui::Button*& BtnOk = BtnOK;
    void FormShow() override;
    void ComboConsChange();
    void BtnOkClick();
    void BtnLocalizarClick();
    platform::db::Query& Dados() { return q_; }

private:
    platform::db::Query q_;
    ui::DataSource* ds_;
};

// The lookups of the finance code tables, one creator over their definitions;
// the named creators are the names the menu and the other forms know.
enum class ConsultaFin {
    TipoCobranca,
    TipoDoc,
    ClassifContasPagar,
    Banco,
    AdmCartaoCredito,
    BandeiraCartao,
    FormasPagamento
};
common::TFrmConsTabela* CriaConsultaFinanceira(ConsultaFin qual, ui::Component* o, platform::db::Database& db);
template <ConsultaFin Qual>
common::TFrmConsTabela* CriaConsultaDe(ui::Component* o, platform::db::Database& db) {
    return CriaConsultaFinanceira(Qual, o, db);
}
inline constexpr auto CriaTFrmConsTipoCobranca = &CriaConsultaDe<ConsultaFin::TipoCobranca>;
using common::vendas::CriaTFrmConsClassifContasReceber;
inline constexpr auto CriaTFrmConsTipoDoc = &CriaConsultaDe<ConsultaFin::TipoDoc>;
inline constexpr auto CriaTFrmConsClassifContasPagar = &CriaConsultaDe<ConsultaFin::ClassifContasPagar>;
inline constexpr auto CriaTFrmConsBanco = &CriaConsultaDe<ConsultaFin::Banco>;
inline constexpr auto CriaTFrmConsAdmCartaoCredito = &CriaConsultaDe<ConsultaFin::AdmCartaoCredito>;
inline constexpr auto CriaTFrmConsBandeiraCartao = &CriaConsultaDe<ConsultaFin::BandeiraCartao>;
inline constexpr auto CriaTFrmConsFormasPagamento = &CriaConsultaDe<ConsultaFin::FormasPagamento>;

// The consult menu's Tags that open a register on the chosen row.
void RegistraReceptoresDoMenu(common::Banco banco);

}  // namespace backoffice::finance
