// The finance and sales registers in the menu's form registry, with the
// receivers of the consult menu's lookups that open their register.
#include "backoffice/dm.h"
#include "backoffice/menu_registry.h"
#include "backoffice/nfe_setup.h"

#include <backoffice/finance/bancos_form.h>
#include <backoffice/finance/caixa_form.h>
#include <backoffice/finance/cheques_form.h>
#include <backoffice/finance/deposito_form.h>
#include <backoffice/finance/lanc_cc_form.h>
#include <backoffice/finance/pagar_form.h>
#include <backoffice/finance/receber_form.h>
#include <backoffice/finance/sacados_form.h>
#include <backoffice/finance/registros_form.h>
#include <backoffice/finance/rel_bancos.h>
#include <backoffice/products/forms_fornecedor.h>
#include <backoffice/purchases/livro.h>
#include <backoffice/sales/clientes_form.h>
#include <backoffice/sales/registros_form.h>
#include <backoffice/sales/vendedores_form.h>

namespace backoffice {

namespace {

// Bank accounts, the cash book and payables.
void RegistraFormsBancosPagar() {
    namespace f = finance;
    const common::Banco db = []() -> platform::db::Database& { return DM()->IBDatabase(); };
    auto emp = [] { return DM()->sessao.CodEmp; };
    auto janelas = [db] {
        return f::JanelasPagar{[db] { return new products::TFrmConsFor(nullptr, db()); },
                               [] {
                                   AberturaForm a;
                                   a.classe = "TFrmCadFor";
                                   a.modo = Modo::Modal;
                                   a.tag = 0;
                                   AbreForm(a);
                               }};
    };
    RegistraForm("TFrmCadConta", [db] { return new f::TFrmCadConta(nullptr, db()); });
    RegistraForm("TFrmConsConta", [db] { return f::CriaTFrmConsConta(nullptr, db()); });
    RegistraForm("TFrmExtratoCC", [db, emp] { return new f::TFrmExtratoCC(nullptr, db(), emp()); });
    RegistraForm("TFrmLancCC", [db, emp] { return new f::TFrmLancCC(nullptr, db(), emp()); });
    RegistraForm("TFrmSaldoCC", [db] { return new f::TFrmSaldoCC(nullptr, db()); });
    RegistraForm("TfrmAbreFecha_Caixa", [db, emp] { return new f::TfrmAbreFecha_Caixa(nullptr, db(), emp()); });
    RegistraForm("TFrm_LancaFluxo", [db, emp] { return new f::TFrm_LancaFluxo(nullptr, db(), emp(), {}, DM()->sessao.CodUsu); });
    RegistraForm("TFrmContasPagar",
                 [db, emp, janelas] { return new f::TFrmContasPagar(nullptr, db(), emp(), janelas()); });
    RegistraForm("TFrmContasPagarPag",
                 [db, emp, janelas] { return new f::TFrmContasPagarPag(nullptr, db(), emp(), janelas()); });
    auto ctx = [] { return reports::ContextoRelatorio{DM()->IBTransaction(), DM()->sessao.RazaoEmp}; };
    RegistraForm("TFrmRelExtratoCC", [db, emp, ctx] { return new f::TFrmRelExtratoCC(nullptr, db(), ctx(), emp()); });
    RegistraForm("TFrmConsCCChequesAberto", [db] { return new f::TFrmConsCCChequesAberto(nullptr, db()); });
    RegistraForm("TFrmRelCCAberto", [db, emp, ctx] { return new f::TFrmRelCCAberto(nullptr, db(), ctx(), emp()); });
    f::RegistraReceptoresBancos(db);
    // The purchase entry's "Finalizar" leads here (its right "I" on M005 already asked).
    purchases::DefineLancamentoContasPagar([db, emp](const purchases::PropostaContasPagar& p) {
        f::EntradaParaPagar e{p.codEnt, p.codFor, p.fornecedor, p.numero, p.emissao, p.entrada, p.valor};
        f::TFrmLancContasPagar l(nullptr, db(), emp(), e);
        l.ShowModal();
    });
}

}  // namespace

void RegistraFormsFinanceiro() {
    namespace f = finance;
    namespace v = sales;
    const common::Banco db = []() -> platform::db::Database& { return DM()->IBDatabase(); };
    RegistraForm("TFrmCadTipoCobranca", [db] { return new f::TFrmCadTipoCobranca(nullptr, db()); });
    RegistraForm("TFrmCadClassifContasReceber", [db] { return new f::TFrmCadClassifContasReceber(nullptr, db()); });
    RegistraForm("TFrmCadTipoDoc", [db] { return new f::TFrmCadTipoDoc(nullptr, db()); });
    RegistraForm("TFrmCadClassifContasPagar", [db] { return new f::TFrmCadClassifContasPagar(nullptr, db()); });
    RegistraForm("TFrmCadBanco", [db] { return new f::TFrmCadBanco(nullptr, db()); });
    RegistraForm("TFrmCadAdmCartaoCredito", [db] { return new f::TFrmCadAdmCartaoCredito(nullptr, db()); });
    RegistraForm("TFrmCadCentroCusto", [db] { return new f::TFrmCadCentroCusto(nullptr, db()); });
    RegistraForm("TFrmCadFormaPagamento", [db] { return new f::TFrmCadFormaPagamento(nullptr, db()); });
    RegistraForm("TFrmConsTipoCobranca", [db] { return f::CriaTFrmConsTipoCobranca(nullptr, db()); });
    RegistraForm("TFrmConsBanco", [db] { return f::CriaTFrmConsBanco(nullptr, db()); });
    RegistraForm("TFrmCadTipoVenda", [db] { return new v::TFrmCadTipoVenda(nullptr, db()); });
    RegistraForm("TFrmCadConvenio", [db] { return new v::TFrmCadConvenio(nullptr, db()); });
    RegistraForm("TFrmCadClassifCliente", [db] { return new v::TFrmCadClassifCliente(nullptr, db()); });
    RegistraForm("TFrmConsTipoVenda", [db] { return v::CriaTFrmConsTipoVenda(nullptr, db()); });
    RegistraForm("TFrmConsConvenio", [db] { return v::CriaTFrmConsConvenio(nullptr, db()); });
    RegistraForm("TFrmContasRecRec", [db] {
        return new f::TFrmContasRecRec(nullptr, db(), DM()->sessao.CodEmp, DM()->sessao.CodCaixa);
    });
    RegistraForm("TFrmLancContasReceber", [db] {
        return new f::TFrmLancContasReceber(nullptr, db(), DM()->sessao.CodEmp, DM()->sessao.CodCaixa);
    });
    RegistraForm("TFrmConsContasRec", [db] { return new f::TFrmConsContasRec(nullptr, db(), DM()->sessao.CodEmp); });
    RegistraForm("TFrmConsLancReceber", [db] { return new f::TFrmConsLancReceber(nullptr, db(), DM()->sessao.CodEmp); });
    RegistraForm("TFrmCadCheque", [db] {
        return new f::TFrmCadCheque(nullptr, db(), DM()->sessao.CodEmp, DM()->sessao.CodCaixa, DM()->sessao.CodUsu);
    });
    RegistraForm("TFrmDeposito", [db] {
        return new f::TFrmDeposito(nullptr, db(), DM()->sessao.CodEmp, DM()->sessao.CodCaixa);
    });
    RegistraForm("TfrmCadSacadoBoleto", [db] { return new f::TfrmCadSacadoBoleto(nullptr, db(), DM()->sessao.CodEmp); });
    RegistraForm("TfrmConsSacado", [db] { return f::CriaTfrmConsSacado(nullptr, db(), DM()->sessao.CodEmp); });
    f::RegistraReceptoresSacado(db, [] { return DM()->sessao.CodEmp; });
    // What the receivables open of the customer and cheque areas, as the menu opens them.
    auto abre = [](const char* classe, Modo modo, int tag) {
        AberturaForm a;
        a.classe = classe;
        a.modo = modo;
        a.tag = tag;
        a.item = CodigoDeAcesso(classe);
        AbreForm(a);
    };
    f::Ganchos().lancaCheque = [abre] { abre("TFrmCadCheque", Modo::Mostrado, 0); };
    f::Ganchos().novoCliente = [abre] { abre("TFrmCadCli", Modo::Modal, 0); };
    f::Ganchos().fichaCliente = [](int codCli) {
        AberturaForm a;
        a.classe = "TFrmCadCli";
        a.modo = Modo::Mostrado;
        a.tag = 1;
        a.item = CodigoDeAcesso(a.classe);
        if (auto* cad = dynamic_cast<v::TFrmCadCli*>(AbreForm(a))) cad->MudaCadastro(codCli);
    };
    // The customer lookup takes the opener's Tag from its code field.
    f::Ganchos().consultaCliente = [db]() -> platform::ui::Form* { return v::CriaTFrmConsCli(nullptr, db(), 0, DM()->sessao.CodEmp); };
    f::Ganchos().alteraSituacao = [db](int codCli) {
        return v::AlteraSituacaoCliente(nullptr, db(), DM()->sessao.CodEmp, DM()->sessao.CodUsu, codCli);
    };
    f::Ganchos().imprimeBoletos = [](int cedente, const std::function<std::string(boleto::TOrviBoleto&)>& preenche) {
        TDMFiscal* fiscal = DMFiscal();
        if (!fiscal || !fiscal->SetarCedente(cedente)) return;
        if (preenche(fiscal->Boleto).empty() && fiscal->Boleto.ListadeBoletos().Count() > 0) fiscal->Boleto.Imprimir();
    };
    f::RegistraReceptoresDoMenu(db);
    RegistraFormsBancosPagar();
    v::RegistraReceptoresDoMenu(db);
}

}  // namespace backoffice
