// The customer and seller forms in the menu's form registry, with the
// receivers of the consult menu's lookups that open their register.
#include "backoffice/dm.h"
#include "backoffice/menu_registry.h"

#include <backoffice/finance/lanc_cheques_form.h>
#include <backoffice/products/consulta_produto_form.h>
#include <backoffice/sales/clientes_form.h>
#include <backoffice/sales/comissoes_form.h>
#include <backoffice/sales/precos_cliente_form.h>
#include <backoffice/sales/regioes_form.h>
#include <backoffice/sales/registros_form.h>
#include <backoffice/sales/venda_fechamento_form.h>
#include <backoffice/sales/venda_form.h>
#include <backoffice/sales/vendedores_form.h>

#include <platform/sys/format.h>
#include <platform/util/text.h>

namespace backoffice {

void RegistraFormsClientes() {
    namespace v = sales;
    const common::Banco db = []() -> platform::db::Database& { return DM()->IBDatabase(); };
    const auto ctx = [] { return v::ContextoCliente{DM()->sessao.CodEmp}; };
    RegistraForm("TFrmCadCli", [db, ctx] { return new v::TFrmCadCli(nullptr, db(), ctx()); });
    RegistraForm("TFrmConsCli", [db] { return new v::TFrmConsCli(nullptr, db(), DM()->sessao.CodEmp); });
    RegistraForm("TFrmConsClassifCliente", [db] { return v::CriaTFrmConsClassifCliente(nullptr, db()); });
    RegistraForm("TFrmCadVend", [db] { return new v::TFrmCadVend(nullptr, db()); });
    RegistraForm("TfrmCadRegiao", [db] { return new v::TfrmCadRegiao(nullptr, db()); });
    RegistraForm("TfrmComissoesVendedores",
                 [db] { return new v::TfrmComissoesVendedores(nullptr, db(), DM()->sessao.CodEmp); });
    RegistraForm("TfrmRelComissoes", [db] { return new v::TfrmRelComissoes(nullptr, db(), DM()->sessao.CodEmp); });
    v::RegistraReceptoresClientes(db, ctx);
    // The back-office sale entry, with what it opens of the other modules.
    RegistraForm("TFrmVenda", [db] {
        const auto& s = DM()->sessao;
        return new v::TFrmVenda(nullptr, db(), {s.CodEmp, s.CodUsu, s.CodCaixa});
    });
    auto& g = v::GanchosDaVenda();
    g.consultaProduto = [](int tag) -> platform::ui::Form* {
        auto* f = new products::TFrmConsProd(nullptr, DM()->IBDatabase(), DM()->sessao.CodEmp);
        f->SetTag(tag);
        return f;
    };
    g.cadastroProduto = [] { AbreForm({"TFrmCadProduto", Modo::Modal, 0, "", Ajuste::Nenhum, "", "C007"}); };
    g.consultaVendas = [] { AbreForm({"TFrmConsVendas", Modo::Modal, 0, "", Ajuste::Nenhum, "", "C203"}); };
    // The closing's cheques of the sale and its customer; the invoice data through the registry (its
    // stand-in until built).
    v::TFrmFechaVenda::LancaCheques() = [db](v::TFrmFechaVenda& f) {
        v::TFrmVenda& venda = f.Venda();
        finance::VendaDosCheques dados{venda.Codigo(), platform::sys::StrToIntDef(platform::util::Trim(venda.EdtCodcli->Text()), 0),
                                       venda.EdtNomecli->Text()};
        finance::TFrmLancCheques l(nullptr, db(), DM()->sessao.CodEmp, DM()->sessao.CodUsu, dados);
        l.SetTag(2);
        l.ShowModal();
    };
    v::TFrmFechaVenda::GeraNF() = [](v::TFrmFechaVenda&) {
        AbreForm({"TFrmDadosNotaFiscal", Modo::Modal, 0, "", Ajuste::Nenhum, "Dados da Nota Fiscal", ""});
    };
    // The price table's product button: the product lookup under Tag 100.
    v::TFrmCadTabPreco::ConsultaProduto() = []() -> std::optional<int> {
        std::optional<int> escolhido;
        common::ReceptorTemporario r("FrmConsProd", 100, [&](const common::Escolha& e) {
            int n = 0;
            if (platform::sys::TryStrToInt(platform::util::Trim(e.codigo), n)) escolhido = n;
        });
        products::TFrmConsProd f(nullptr, DM()->IBDatabase(), DM()->sessao.CodEmp);
        f.SetTag(100);
        f.ShowModal();
        return escolhido;
    };
}

}  // namespace backoffice
