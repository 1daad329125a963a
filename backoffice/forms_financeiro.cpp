// The finance and sales registers in the menu's form registry, with the
// receivers of the consult menu's lookups that open their register.
#include "backoffice/dm.h"
#include "backoffice/menu_registry.h"
#include "backoffice/nfe_setup.h"

#include <backoffice/finance/cheques_form.h>
#include <backoffice/finance/receber_form.h>
#include <backoffice/finance/sacados_form.h>
#include <backoffice/finance/registros_form.h>
#include <backoffice/sales/registros_form.h>

namespace backoffice {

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
    f::Ganchos().fichaCliente = [abre](int) { abre("TFrmCadCli", Modo::Mostrado, 1); };
    f::Ganchos().imprimeBoletos = [](int cedente, const std::function<std::string(boleto::TOrviBoleto&)>& preenche) {
        TDMFiscal* fiscal = DMFiscal();
        if (!fiscal || !fiscal->SetarCedente(cedente)) return;
        if (preenche(fiscal->Boleto).empty() && fiscal->Boleto.ListadeBoletos().Count() > 0) fiscal->Boleto.Imprimir();
    };
    // Still to wire once the customer lookup and the release prompt are in: Ganchos().consultaCliente
    // (TFrmConsCli, Tag 7 / 4) and Ganchos().liberaSenha (TFrmSenhaLiberaVenda, Tag 5).
    f::RegistraReceptoresDoMenu(db);
    v::RegistraReceptoresDoMenu(db);
}

}  // namespace backoffice
