// The stock, product and sales report forms and the register lists in the
// menu's form registry.
#include "backoffice/base/contexto_forms.h"
#include "backoffice/menu_registry.h"

#include <backoffice/products/consulta_produto_form.h>
#include <backoffice/stock/consultas_forms.h>
#include <backoffice/stock/historico_produto_forms.h>
#include <backoffice/stock/listas_forms.h>
#include <backoffice/stock/relatorios_forms.h>

namespace backoffice {

namespace {
// The consigned-stock summary takes the company the menu hands over.
class ResumoConsignadoDoMenu : public stock::TfrmResumoConsignado, public RecebeCodigoEmpresa {
public:
    using TfrmResumoConsignado::TfrmResumoConsignado;
    // The constructor of this form receives only the connection, so the company code arrives
    // through this call. It writes straight into the inherited COD_EMP field, and the extra
    // RecebeCodigoEmpresa base lets a caller that holds only that interface deliver the code.
    void DefineCodigoEmpresa(int codEmp) override { COD_EMP = codEmp; }
};
}  // namespace

// Registration builds no form. It stores factories under class names, and each factory runs when
// its form is opened. The lambdas copy cx instead of referring to the parameter, because they are
// called after this function has returned.
void RegistraFormsEstoque(const ContextoForms& cx) {
    namespace s = stock;
    // Evaluated at each opening, so connection, transaction, user and company are asked for then
    // and not at registration. The braces fill the context by position: connection, then the
    // report group (transaction, company name, user), then company code.
    const auto ctx = [cx] {
        auto& db = cx.Db();
        return s::ContextoRelEstoque{db, {db.DefaultTransaction(), cx.RazaoEmp(), cx.CodUsu()}, cx.CodEmp()};
    };
    // Adapts a factory that wants a report context to the registry's factory without arguments.
    // For "TFrmRelGiro", the registry keeps the inner lambda; opening the form calls ctx(), passes
    // the result to cria and returns the new form.
    auto registra = [ctx](const char* classe, auto cria) {
        RegistraForm(classe, [ctx, cria] { return cria(ctx()); });
    };
    registra("TFrmRelProdutosVendidos", [](s::ContextoRelEstoque c) { return new s::TFrmRelProdutosVendidos(nullptr, c); });
    registra("TFrmRelGiro", [](s::ContextoRelEstoque c) { return new s::TFrmRelGiro(nullptr, c); });
    registra("TFrmRelBal", [](s::ContextoRelEstoque c) { return new s::TFrmRelBal(nullptr, c); });
    registra("TFrmRelEstoque", [](s::ContextoRelEstoque c) { return new s::TFrmRelEstoque(nullptr, c); });
    registra("TFrmRelProd", [](s::ContextoRelEstoque c) {
        auto* f = new s::TFrmRelProd(nullptr, c);
        // The lookup is created on demand with the report as its owner. The lambda copies c
        // because it outlives this factory call.
        f->DefineConsultaProduto([f, c] { return new products::TFrmConsProd(f, c.db, c.codEmp); });
        return f;
    });
    registra("TFrmRelMargemLucro", [](s::ContextoRelEstoque c) { return new s::TFrmRelMargemLucro(nullptr, c); });
    registra("TFrmRelAbaixoMinimo", [](s::ContextoRelEstoque c) { return new s::TFrmRelAbaixoMinimo(nullptr, c); });
    registra("TFrmRelCusto", [](s::ContextoRelEstoque c) { return new s::TFrmRelCusto(nullptr, c); });
    registra("TFrmRelProdGRP", [](s::ContextoRelEstoque c) { return new s::TFrmRelProdGRP(nullptr, c); });
    registra("TFrmRelProduto", [](s::ContextoRelEstoque c) { return new s::TFrmRelProduto(nullptr, c); });
    registra("TFrmRelProdutosAlterados", [](s::ContextoRelEstoque c) { return new s::TFrmRelProdutosAlterados(nullptr, c); });
    registra("TFrmRelVendasCustoAcumulado",
             [](s::ContextoRelEstoque c) { return new s::TFrmRelVendasCustoAcumulado(nullptr, c); });
    registra("TFrmRelCurvaABC", [](s::ContextoRelEstoque c) {
        auto* f = new s::TFrmRelCurvaABC(nullptr, c);
        f->DefineConsultaProduto([f, c] { return new products::TFrmConsProd(f, c.db, c.codEmp); });
        return f;
    });
    registra("TFrmConsEstoque",
             [](s::ContextoRelEstoque c) { return new s::TFrmConsEstoque(nullptr, c.db, c.codEmp, c.rel.codUsu); });
    // The per-product history forms, each with the product lookup.
    auto historico = [registra](const char* classe, auto cria) {
        // Built on registra, with the lookup added before the form is handed out. cria must return
        // the concrete form type, since DefineConsultaProduto is called on whatever pointer type
        // it yields.
        registra(classe, [cria](s::ContextoRelEstoque c) {
            auto* f = cria(c);
            f->DefineConsultaProduto([f, c] { return new products::TFrmConsProd(f, c.db, c.codEmp); });
            return f;
        });
    };
    historico("TFrmConsEntradasProduto", [](s::ContextoRelEstoque c) { return new s::TFrmConsEntradasProduto(nullptr, c); });
    historico("TFrmConsProdVenda", [](s::ContextoRelEstoque c) { return new s::TFrmConsProdVenda(nullptr, c); });
    historico("TFrmExtratoEstoque", [](s::ContextoRelEstoque c) { return new s::TFrmExtratoEstoque(nullptr, c); });
    historico("TFrmRelEntradasProduto", [](s::ContextoRelEstoque c) { return new s::TFrmRelEntradasProduto(nullptr, c); });
    historico("TFrmRelVendasProduto", [](s::ContextoRelEstoque c) { return new s::TFrmRelVendasProduto(nullptr, c); });
    registra("TfrmResumoConsignado", [](s::ContextoRelEstoque c) { return new ResumoConsignadoDoMenu(nullptr, c.db); });
    for (const auto& l : s::ListasCadastro()) {
        // The stored factory keeps a pointer to the list's own element, so the list returned by
        // ListasCadastro must outlive the registry's factories. One form class serves all these
        // entries, and the element tells them apart.
        const s::ListaCadastro* lista = &l;
        registra(l.classe, [lista](s::ContextoRelEstoque c) { return new s::TFrmRelCadastro(nullptr, c.db, c.rel, *lista); });
    }
}

}  // namespace backoffice
